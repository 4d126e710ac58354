// The letters of a word hang from one line, so a narrow break in it can be a word gap, while a wide one can be a
// letter that has no head line on one side. The gaps between boxes are therefore weighed with what the glyphs read as.

#include <algorithm>

#include "ocr/core/mean.h"
#include "ocr/script/complex/devanagari/classes.h"
#include "ocr/script/complex/devanagari/rules/passes.h"
#include "ocr/script/complex/devanagari/rules/signs.h"
#include "ocr/script/glyph/ink_profiles.h"

namespace pg::ocr::script::devanagari {
namespace {

constexpr std::size_t kMostGaps = 256;
constexpr int kWideBreak = 5;
constexpr std::u16string_view kOpenTopped = u"थधभश";
constexpr std::u16string_view kNarrowStrokes = u"lI1()|";

// Rows count up from the bottom, so this searches the upper half. The first run of ink in a row
// has to cover 95 percent of the width: of 20 columns, 19 pass and 18 do not. A separate speck to
// the left of the bar makes its row fail.
bool has_full_width_bar(const GlyphBitmap& bitmap) {
    for (int y = bitmap.height() / 2; y < bitmap.height(); ++y) {
        const auto row = bitmap.row(y);
        const auto start = std::ranges::find(row, 1);
        if (100 * (std::find(start, row.end(), 0) - start) >= 95 * bitmap.width()) return true;
    }
    return false;
}

bool headline_reaches_left(const GlyphNode& glyph) {
    const std::u16string_view codes = codes_of(glyph);
    const char16_t first = codes[0];
    // The sign is stored after its consonant but drawn to the left of it, so its own bar faces the
    // gap, whatever the consonant looks like.
    if (codes.find(kSignI) != codes.npos) return true;
    if (is_one_of(first, u"उश")) return !codes.starts_with(u"श्\u200D") && has_full_width_bar(glyph.bitmap);
    // A reph takes up two codes and sits above the letter that follows, so the letter at index 2
    // decides.
    if (codes.starts_with(kReph) && codes.size() > 2) return !is_one_of(codes[2], kOpenTopped);
    return in_range(first, u'इ', u'ऐ') ||
           (is_consonant(first) && !is_one_of(first, kOpenTopped) && !codes.starts_with(u"क्ष"));
}

bool headline_reaches_right(const GlyphNode& glyph) {
    const std::u16string_view codes = codes_of(glyph);
    for (std::size_t i = codes.size(); i-- > 0;) {
        // An open-topped letter still has its stem on the right, unless the rest of the reading is
        // exactly the half form, which drops that stem.
        if (is_one_of(codes[i], kOpenTopped)) return codes.substr(i + 1) != kHalfForm;
        if (in_range(codes[i], u'ऄ', u'ह') || is_stem_sign(codes[i]) || is_one_of(codes[i], u"ऽॠॡ")) return true;
    }
    return false;
}

bool headlines_meet(const GlyphNode& left, const GlyphNode& right) {
    return headline_reaches_right(left) && headline_reaches_left(right);
}

// These reach under the next word, so their boxes may touch across a word gap.
bool joins_next_tightly(const GlyphNode& glyph) {
    const std::u16string_view codes = codes_of(glyph);
    return codes.ends_with(kVirama) || codes.starts_with(u'ए') || codes.find(kSignUu) != codes.npos;
}

// The least distance between the glyphs' ink, over the upper half of the rows that they share; -1 without such rows.
int gap_between(const GlyphNode& left, const GlyphNode& right) {
    const int rows = shared_rows(left.box, right.box);
    // With one shared row, rows / 2 would be 0, the loop would not run, and the start value of
    // both widths would pass for a distance.
    if (rows < 2) return -1;
    const InkProfile after = row_right_margins(left.bitmap);
    const InkProfile before = row_left_margins(right.bitmap);
    const int top = std::min(left.box.top, right.box.top);
    int least = left.width() + right.width();
    for (int y = top; y > top - rows / 2; --y)
        least = std::min(least, after[y - left.box.bottom] + before[y - right.box.bottom]);
    // The margins lie inside the boxes, and the step adds what lies between them. Ink at the
    // facing edges of touching boxes gives 0 + 0 + 1 = 1, which measure_headline_joins counts as
    // touching.
    return least + step_between(left, right);
}

// The last column of a glyph is left open, so neighbours that touch still give a gap of 1: glyphs
// in columns 0 to 9 and 10 to 19 leave column 9 uncovered. Columns are counted from line.box,
// which must already fit the glyphs.
std::vector<int> box_gaps(const GlyphLine& line) {
    std::vector<bool> covered(line.box.width());
    for (const GlyphNode& glyph : line)
        std::fill_n(covered.begin() + glyph.box.left - line.box.left, glyph.width() - 1, true);
    std::vector<int> gaps;
    for (auto at = std::find(covered.begin(), covered.end(), true); gaps.size() < kMostGaps;) {
        const auto start = std::find(at, covered.end(), false);
        at = std::find(start, covered.end(), true);
        if (at == covered.end()) break;
        gaps.push_back(static_cast<int>(at - start));
    }
    return gaps;
}

struct GapLimits {
    int word = 0;  // a wider gap may be a space
    int wide = 0;  // a wider gap is one
};

GapLimits gap_limits(const GlyphLine& line, int width, bool italic) {
    std::vector<int> gaps = box_gaps(line);
    const int count = static_cast<int>(gaps.size());
    int sum = 0;
    for (int& gap : gaps) {
        sum += gap;
        gap = static_cast<std::uint8_t>(gap);
    }
    std::ranges::sort(gaps);
    // One outstanding gap, such as that between two columns of text, would pull up the average.
    // With gaps of 3, 4 and 30 and a width of 30, 300 exceeds both 60 and 210, so the 30 is
    // dropped.
    if (count >= 3 && 10 * gaps.back() > std::max(15 * gaps[count - 2], 7 * width)) {
        sum -= gaps.back();
        gaps.pop_back();
    }
    // One and a half times the average gap, but at least a quarter of the width. Ten gaps that add
    // up to 95, at a width of 40, give 15 * 9 / 10 = 13 rather than 10.
    const int wide = std::max(count > 0 ? 15 * (sum / count) / 10 : 0, width / 4);
    // Slanted glyphs lean over one another and leave few gaps open, so these limits do without the
    // two groups below. With a width of 40 and wide at 13, half of 13 is under a fifth of the
    // width, so word becomes 42 / 5 = 8 and the upper limit 9.
    if (italic && line.size() >= 2 * std::ssize(gaps)) {
        const int word = 5 * (wide / 2) >= width ? wide / 2 : (width + 2) / 5;
        return {word, std::max(9 * word / 8, word + 1)};
    }

    Mean small;
    Mean middle;
    for (const int gap : gaps)
        if (gap <= 3 * wide) (gap <= wide ? small : middle).add(gap);
    // Without both a group of small gaps and one of larger gaps there is nothing to set a limit
    // between, so one value serves for both.
    if (small.count == 0 || middle.count == 0) return {wide, wide};
    const int letter_gap = small.value() + 1;
    const int between = (letter_gap + middle.value()) / 2;
    // Averages of 4 and 16 at a width of 40 give a letter gap of 5 and a midpoint of 10, so word
    // is 10 and the upper limit max(13, 20) = 20. A midpoint above half the width is cut to that
    // half.
    return {width < 2 * between ? width / 2 : std::max({between, letter_gap + 3, width / 10}),
            std::max((letter_gap + 2 * middle.value()) / 3 + 1, width / 2)};
}

// Digits and signs, which are set with wide gaps of their own.
bool is_loosely_set(const GlyphNode& glyph) {
    return is_ascii(glyph.character()) && (!glyph.is_letter() || glyph.reads_any(u"oOlI"));
}

// The limits and the state of the head line are measured over the whole line first, and then one
// pass from left to right inserts the spaces. The last three members describe the word in progress
// and start afresh with each space, so the tests depend on the glyphs being visited in order.
class SpaceFinder {
public:
    explicit SpaceFinder(RecognizerContext& context)
        : line_(context.line),
          width_(context.size.width),
          italic_(context.italic),
          limits_(gap_limits(line_, width_, italic_)) {
        measure_headline_joins();
    }

    void run() {
        int reach = line_.first()->box.right;
        for (GlyphNode* glyph = line_.first(); glyph; glyph = glyph->next) {
            // The gap runs from the furthest right edge so far, not from the previous box, which
            // may end under a longer one before it. If no space can be added the pass ends, and
            // the spaces already inserted stay.
            if (glyph->prev && has_space_before(*glyph, std::max(0, glyph->box.left - reach)) && !insert_before(*glyph))
                return;
            reach = std::max(reach, glyph->box.right);
            ++in_word_;
            loosely_set_ += is_loosely_set(*glyph);
        }
    }

private:
    void measure_headline_joins() {
        bool measured = false;
        bool touching = false;
        for (const GlyphNode& glyph : line_) {
            if (!is_devanagari_letter(&glyph) || !is_devanagari_letter(glyph.next) ||
                step_between(glyph, *glyph.next) > limits_.word || !headlines_meet(glyph, *glyph.next))
                continue;
            const int gap = gap_between(glyph, *glyph.next);
            measured = true;
            touching |= gap <= 1;
            if (gap >= kWideBreak) breaks_.add(gap);
        }
        // The head line is distrusted only if pairs were measured and none of them touched;
        // headline_break then answers -1 throughout. A line with no pair to measure is taken as
        // sound.
        joined_ = touching || !measured;
    }

    bool is_tall(const GlyphNode& glyph) const { return 3 * glyph.height() > 2 * width_; }
    bool is_danda_after_word(const GlyphNode& glyph) const {
        return glyph.reads_any(kBars) && is_tall(glyph) && is_devanagari(node_before(glyph.prev));
    }
    bool is_danda_on_word(const GlyphNode& glyph) const {
        const bool is_bar =
            (glyph.reads_any(kBars) && is_tall(glyph)) || (glyph.reads(u'\\') && 3 * glyph.width() < glyph.height());
        return is_bar && is_devanagari(glyph.prev);
    }

    // The break in the head line before the glyph; -1 where that says nothing.
    int headline_break(const GlyphNode& glyph, int gap) const {
        const GlyphNode& before = *glyph.prev;
        const auto touch = [](const GlyphNode* left, const GlyphNode* right) {
            return step_between(*left, *right) == 1;
        };
        const bool left_hangs = is_devanagari_letter(&before) || is_danda_after_word(before) ||
                                (before.reads_any(u"6T") && is_devanagari(before.prev) && touch(before.prev, &before));
        const bool right_hangs = is_devanagari_letter(&glyph) || is_danda_on_word(glyph) ||
                                 (glyph.reads_any(u"3T") && is_devanagari(glyph.next) && touch(&glyph, glyph.next));
        if (!joined_ || gap > limits_.word || !left_hangs || !right_hangs ||
            (is_danda_after_word(before) && is_danda_on_word(glyph)) ||
            10 * std::min(before.height(), glyph.height()) <= 6 * width_ ||
            shared_rows(before.box, glyph.box) <= width_ / 2)
            return -1;
        // Boxes that touch or overlap rule out a word gap, except after a glyph that reaches under
        // its neighbour, where the ink itself has to be measured.
        return step_between(before, glyph) <= 1 && !joins_next_tightly(before) ? -1 : gap_between(before, glyph);
    }

    bool is_wide_break(const GlyphNode& glyph, int gap, int bar_gap) const {
        if (breaks_.count == 0 || bar_gap < kWideBreak) return false;
        // Where both head lines should meet, a break of kWideBreak is enough. Other pairs are open
        // by nature, so the break must also come near the usual one: against an average of 10, a
        // break of 8 passes and 7 does not.
        return headlines_meet(*glyph.prev, glyph) ||
               (gap > 4 && width_ < 10 * gap && 10 * bar_gap > 7 * breaks_.value() &&
                (!space_ || !is_danda_on_word(glyph) || 10 * bar_gap >= 8 * space_->width()));
    }

    bool is_double_quote(const GlyphNode& glyph, int gap) const {
        const GlyphNode& before = *glyph.prev;
        if (!before.reads_any(u",‘’") || !glyph.reads_any(u",‘’") ||
            std::max(before.height(), glyph.height()) >= width_ / 2 || gap >= glyph.height() ||
            shared_rows(before.box, glyph.box) <= glyph.height() / 2)
            return false;
        const GlyphNode* letter = nearest_of_height(glyph, width_ / 2, std::numeric_limits<int>::max());
        return letter && sits_high_beside(glyph, *letter);
    }

    bool is_narrow_stroke(const GlyphNode& glyph) const {
        const bool is_stroke = glyph.reads_any(kNarrowStrokes) ||
                               (glyph.reads_any(italic_ ? u"7J" : u"7") && 3 * glyph.width() < glyph.height());
        return is_stroke && glyph.width() < 8 * width_ / 10 && glyph.height() > 8 * width_ / 10;
    }

    // A narrow stroke in a number has wide gaps around it.
    bool binds_across(const GlyphNode& stroke, const GlyphNode& other, int poor, int gap) const {
        // A badly matched neighbour is taken for a digit if at least half of the word so far,
        // rounded up, is loosely set: 3 glyphs out of 5.
        const bool in_number = is_loosely_set(other) || (other.distance() > poor && loosely_set_ >= (in_word_ + 1) / 2);
        return is_narrow_stroke(stroke) && in_number && !(other.is_capital() && limits_.word + limits_.wide < 2 * gap);
    }

    bool has_space_before(const GlyphNode& glyph, int gap) const {
        const GlyphNode& before = *glyph.prev;
        const int bar_gap = headline_break(glyph, gap);
        const bool is_wide = is_wide_break(glyph, gap, bar_gap);
        if ((std::max(gap, bar_gap) <= limits_.word && !is_wide) || is_double_quote(glyph, gap)) return false;
        // One of these signs is enough without a look at the glyphs. At a width of 40 a head line
        // break of 6 decides, since 48 exceeds 40, while one of 5 does not.
        if (gap > limits_.wide || is_wide || width_ < 8 * bar_gap) return true;
        if (is_space(before.prev) && is_devanagari(&glyph) && may_be_danda(before)) return true;

        // A single glyph after a space ends a word if the new gap is wider than that space, or if
        // it is Devanagari or a danda. The space is read only once is_alone has shown that there
        // is one.
        const bool may_end_word =
            !is_alone(before) || space_->width() < gap || is_devanagari(&before) || is_danda_after_word(before);
        const bool may_start_word = glyph.next || is_devanagari(&glyph) || is_danda_on_word(glyph);
        return may_end_word && may_start_word && !binds_across(before, glyph, kPoorMatch, gap) &&
               !binds_across(glyph, before, 2100, gap) && !is_raised_pair(before, glyph, width_);
    }

    bool is_alone(const GlyphNode& glyph) const { return space_ && glyph.prev == space_; }
    bool may_be_danda(const GlyphNode& glyph) const {
        return is_ascii_digit(glyph.character()) || glyph.reads(u'\\') || is_danda_after_word(glyph);
    }

    bool insert_before(GlyphNode& glyph) {
        const GlyphNode& before = *glyph.prev;
        // Overlapping boxes would turn the space inside out, so the two edges are put in order: a
        // glyph that ends at 50 before one that starts at 48 gives a space from 47 to 51.
        const auto [left, right] = std::minmax({before.box.right + 1, glyph.box.left - 1});
        GlyphNode* space = line_.add_space_before(glyph);
        if (!space) return false;
        space->box = {left, glyph.box.top, right, glyph.box.bottom};
        const bool stands_alone = is_tall(before) && (is_devanagari(&before) || may_be_danda(before));
        // A lone glyph between two spaces goes back to the word before it, unless the earlier
        // space is wide or the glyph can stand by itself. This must come before space_ is
        // replaced, because is_alone and the width refer to the old space.
        if (is_alone(before) && space_->width() <= limits_.wide && !stands_alone) line_.freeChar(space_);
        space_ = space;
        in_word_ = loosely_set_ = 0;
        return true;
    }

    GlyphLine& line_;
    const int width_;
    const bool italic_;
    const GapLimits limits_;
    bool joined_ = false;  // the head line is sound enough for its breaks to count
    Mean breaks_;          // the wide ones

    GlyphNode* space_ = nullptr;  // the last one inserted
    int in_word_ = 0;             // glyphs since then
    int loosely_set_ = 0;
};

}  // namespace

void insert_word_spaces(RecognizerContext& context) {
    // The constructor already measures the gaps by line.box, so the box has to be fitted before
    // the SpaceFinder is made.
    context.line.fit_box();
    SpaceFinder(context).run();
}

}  // namespace pg::ocr::script::devanagari
