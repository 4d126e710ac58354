#include "ocr/script/segment/word_gaps.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "ocr/script/segment/fixed_pitch.h"
#include "ocr/script/segment/number_gaps.h"

namespace pg::ocr::script {
namespace {

constexpr int kSpeckInkPerSquareOfHeight = 50;

// The stretches of columns between the glyphs' boxes.
struct GapList {
    std::vector<int> lengths;  // each modulo 256
    int sum = 0;
    int largest = 0;

    int count() const { return static_cast<int>(lengths.size()); }
};

GapList list_gaps(const GlyphLine& line) {
    constexpr int kMostGaps = 256;
    std::vector<bool> covered(line.box.width());
    for (const GlyphNode& glyph : line) {
        if (glyph.box.left < line.box.left || glyph.box.right > line.box.right) continue;
        for (int x = glyph.box.left; x < glyph.box.right; ++x) covered[x - line.box.left] = true;
    }
    GapList gaps;
    int length = 0;
    for (auto column = std::find(covered.begin(), covered.end(), true);
         column != covered.end() && gaps.count() < kMostGaps; ++column) {
        if (!*column) {
            ++length;
        } else if (length > 0) {
            gaps.lengths.push_back(length % 256);
            gaps.sum += length;
            gaps.largest = std::max(gaps.largest, length);
            length = 0;
        }
    }
    return gaps;
}

void forget_huge_gaps(GapList& gaps) {
    if (gaps.count() == 0) return;
    const int huge = 3 * (gaps.sum / gaps.count());
    for (int& length : gaps.lengths) {
        if (length <= huge) continue;
        gaps.sum -= length;
        length = 0;
    }
}

int mean_gap(const GapList& gaps, const GlyphLine& line, const GapRules& rules) {
    if (gaps.count() == 0) return 0;
    const bool are_few =
        gaps.count() < line.size() && line.size() >= 8 && line.box.width() / line.box.height() > 3 * gaps.count();
    return gaps.sum / (rules.spreads_few_gaps && are_few ? line.size() - 1 : gaps.count());
}

// A gap up to `lower` lies inside a word, and one beyond `upper` between words; those in between are doubtful.
struct Thresholds {
    int lower = 0;
    int upper = 0;
    int mean = 0;
};

struct GapGroup {
    int count = 0;
    int mean = 0;
};

GapGroup gaps_within(const GapList& gaps, int shortest, int longest) {
    int count = 0;
    int sum = 0;
    for (int length : gaps.lengths) {
        if (length < shortest || length > longest) continue;
        ++count;
        sum += length;
    }
    return {count, count > 0 ? sum / count : 0};
}

Thresholds find_thresholds(const RecognizerContext& context, const GapRules& rules) {
    const GlyphLine& line = context.line;
    const int width = context.size.width;
    GapList gaps = list_gaps(line);
    if (rules.ignores_huge_gaps) forget_huge_gaps(gaps);
    const int mean = mean_gap(gaps, line, rules);
    const int from_mean = (5 * mean + 1) / 3;
    const int estimate = 4 * from_mean < width ? width / 4 : from_mean;

    const bool mostly_overlap = line.size() >= 2 * gaps.count();
    if (context.measured_italic && (mostly_overlap || rules.any_italic_is_tight)) {
        const int lower = 5 * (estimate / 2) >= width ? estimate / 2 : (width + 2) / 5;
        return {lower, std::max(9 * lower / 8, lower + 1), mean};
    }

    const GapGroup small = gaps_within(gaps, 0, estimate);
    const GapGroup medium = gaps_within(gaps, estimate + 1, 3 * estimate);
    if (small.count == 0) return {estimate, estimate, mean};
    // All gaps alike, as on a short line: letters are never set further apart than a glyph is wide ("( 6 )").
    if (medium.count == 0) return {std::min(estimate, width), std::min(estimate, width), mean};

    const int letter_gap = small.mean + 1;
    const int midway = (letter_gap + medium.mean) / 2;
    const int lower = midway > 3 * letter_gap ? 3 * letter_gap : std::max({midway, letter_gap + 3, 3 * letter_gap / 2});
    const int word_gap = medium.count < 2 ? 3 * letter_gap : (letter_gap + 2 * medium.mean) / 3 + 1;
    const bool are_even = 5 * gaps.largest < 12 * mean && !mostly_overlap && width < 12 * mean;
    if (2 * word_gap < width && (!rules.is_english || are_even)) return {lower, width / 2, mean};
    return {lower, std::clamp(word_gap, 2 * letter_gap, 4 * letter_gap), mean};
}

// Walks the line, remembering the word so far.
class SpaceInserter {
public:
    explicit SpaceInserter(RecognizerContext& context)
        : context_(context),
          rules_(context.profile.traits().gaps),
          limits_(find_thresholds(context, rules_)),
          grid_(find_fixed_pitch(context.line, context.size)) {}

    void run() {
        context_.typicalWordGap = limits_.lower;
        int rightmost = std::numeric_limits<int>::min();
        for (GlyphNode& glyph : context_.line) {
            // A speck of dirt in a word gap would halve it: the gap is measured past the speck, which stays with the
            // word before it.
            if (rules_.looks_past_specks && glyph.prev && is_speck(glyph)) continue;
            word_.add(glyph);
            // The first glyph has nothing before it, and no gap to measure.
            const int gap = glyph.prev ? std::max(0, glyph.box.left - rightmost) : 0;
            const bool is_word_gap = glyph.prev && is_space(*glyph.prev, glyph, gap);
            if (is_word_gap && !insert_before(glyph, gap)) return;
            rightmost = std::max(rightmost, glyph.box.right);
        }
    }

private:
    bool is_space(const GlyphNode& left, const GlyphNode& right, int gap) const {
        if (gap <= limits_.lower || is_near_gap(left, gap)) return false;
        // On a fixed pitch, the white beside a narrow letter is that of its cell; a space is a cell of its own.
        if (grid_ && grid_->side_by_side(left.box, right.box)) return false;
        if (gap > limits_.upper) return true;

        const bool follows_word = word_.glyphs > 1 || (last_space_ && last_space_->width() < gap);
        const bool starts_word = right.next || (rules_.last_glyph_may_be_word && 5 * gap >= 14 * limits_.mean);
        if (!follows_word || !starts_word) return false;
        if (is_white_beside_a_stroke(context_, left, right, {gap, limits_.lower, limits_.upper, rules_.is_english},
                                     word_))
            return false;

        const int width = context_.size.width;
        const bool is_large_print = rules_.is_english && width >= 40;
        return !is_large_print || (12 * gap >= 7 * limits_.upper && (gap >= width / 2 || left.prev));
    }

    // Ink under a fiftieth of the square of the line's height, smaller than the stops of its print, with paper at
    // least as wide as itself on either side, as a piece broken off a letter has not.
    bool is_speck(const GlyphNode& glyph) const {
        const int height = context_.size.height;
        if (glyph.blank || !glyph.next || kSpeckInkPerSquareOfHeight * glyph.pixelCount >= height * height)
            return false;
        return glyph.box.left - glyph.prev->box.right > glyph.width() &&
               glyph.next->box.left - glyph.box.right > glyph.width();
    }

    bool is_near_gap(const GlyphNode& left, int gap) const {
        return rules_.large_print_has_near_gaps && !context_.measured_italic && context_.line.box.height() >= 50 &&
               gap <= 14 && 3 * gap < left.width() && gap < limits_.upper;
    }

    bool insert_before(GlyphNode& glyph, int gap) {
        const GlyphNode* lone = word_.glyphs <= 1 ? glyph.prev : nullptr;
        GlyphNode* space = context_.line.add_space_before(glyph);
        if (!space) return false;
        // Of two gaps around a lone mark, such as a comma, a doubtful first one gives way; a lone letter is a word
        // of its own. The space's box is a column narrower than its gap, so it is the gap that tells whether the
        // first one was doubtful.
        if (lone && !lone->is_letter() && last_space_ && last_space_gap_ <= limits_.upper)
            context_.line.freeChar(last_space_);
        last_space_ = space;
        last_space_gap_ = gap;
        word_ = {};
        return true;
    }

    RecognizerContext& context_;
    GapRules rules_;
    Thresholds limits_;
    std::optional<PitchGrid> grid_;  // of type set on a fixed pitch
    GlyphNode* last_space_ = nullptr;
    int last_space_gap_ = 0;
    WordBeforeGap word_;
};

}  // namespace

void insert_spaces(RecognizerContext& context) {
    SpaceInserter(context).run();
}

void reinsert_spaces(RecognizerContext& context) {
    context.line.free_if([](const GlyphNode& glyph) { return glyph.blank; });
    insert_spaces(context);
}

}  // namespace pg::ocr::script
