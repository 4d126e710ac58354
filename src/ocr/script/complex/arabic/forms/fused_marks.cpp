// In heavy or blurred print a dot runs into its letter, which then has no mark but is too tall, or too wide at the top.

#include <algorithm>
#include <optional>

#include "ocr/script/complex/arabic/forms/passes.h"
#include "ocr/script/complex/arabic/forms/readings.h"
#include "ocr/script/complex/arabic/segment/passes.h"

namespace pg::ocr::script::arabic {
namespace {

bool is_split_lam_alef(const GlyphNode& alef, const GlyphNode& lam, int stroke) {
    const ComplexGlyphNode& left = traits(alef);
    const ComplexGlyphNode& right = traits(lam);
    const bool is_slanted_alef = left.position == Position::Final && left.shape != Shape::Wide &&
                                 left.extent == Extent::Rises && left.columns_crossed && !left.rows_crossed;
    const bool is_lam = right.position == Position::Medial && right.shape == Shape::Stem &&
                        right.extent == Extent::Rises && !right.has_marks();
    // In heavy print the cut between them takes a third of the pen's width.
    const int most_apart = std::max(2, stroke / 3);
    return is_slanted_alef && is_lam && right.own_box.left - left.own_box.right <= most_apart &&
           alef.width() > lam.width();
}

// The form of dad or sheen that a bowl or a tooth makes with the loop after it, which the dots have fused with.
std::optional<char16_t> split_dad_or_sheen(const ArabicLine& line, const GlyphNode& first, const GlyphNode& loop) {
    const ArabicLineMeasures& measures = line.measures;
    const ComplexGlyphNode& left = traits(first);
    const ComplexGlyphNode& right = traits(loop);
    const int loop_height = loop.height() - measures.mark_height;
    if (left.has_marks() || right.has_marks() || left.pieces != kOnePiece || right.pieces != kOnePiece) return {};
    if (loop.box.left - first.box.right > 1 || !right.has_flat_loop) return {};
    if (10 * loop.width() < 12 * (loop_height - measures.stroke)) return {};

    const bool is_bowl = left.position == Position::Final && left.descender == Descender::Bowl &&
                         2 * std::max(first.width(), loop.width()) < 3 * std::min(first.width(), loop.width());
    const bool is_tooth = left.position == Position::Medial && left.shape == Shape::Ordinary &&
                          loop_height >= first.height() && 15 * first.width() < 10 * loop.width() &&
                          loop.width() < 8 * first.width();
    if (!is_bowl && !is_tooth) return {};

    int shoulder = loop.box.top;
    while (shoulder > loop.box.bottom && !line.has_ink(loop, loop.box.left + 1, shoulder)) --shoulder;
    const Letter& letter = shoulder < first.box.top + measures.mark_height / 2 ? kDad : kSheen;
    return is_bowl ? letter.isolated : letter.initial();
}

// A letter without marks, row by row.
class BareLetter {
public:
    BareLetter(const ArabicLine& line, const GlyphNode& letter)
        : line_(line),
          letter_(letter),
          glyph_(traits(letter)),
          measures_(line.measures),
          top_(letter.box.top),
          baseline_(glyph_.mean_baseline),
          dot_width_(measures_.mark_width),
          dot_height_(std::max(1, measures_.mark_height)) {}

    // The letter that it is with the mark; null when it has none.
    const Letter* with_fused_mark() const {
        if (joins_left(glyph_.position)) {
            if (is_raised_tooth()) return dotted_tooth();
            return has_dot_under_head() ? &kJeem : nullptr;
        }
        if (glyph_.shape == Shape::Stem && reads(letter_, u'l', u'|', kMeem.isolated, kAlef.ending(), kIndicOne))
            return has_hamza_below() ? &kAlefHamzaBelow : has_hamza_above() ? &kAlefHamzaAbove : nullptr;
        if (reads(letter_, kDal.ending()) && has_dot_on_dal()) return glyph_.descends() ? &kZain : &kThal;
        return nullptr;
    }

private:
    struct Row {
        int width = 0;
        int right = 0;
    };
    struct Widths {
        int narrowest = 1 << 30;
        int narrowest_row = 0;
        int widest = 0;
    };

    Row row(int y) const {
        int left = letter_.box.left;
        int right = letter_.box.right;
        while (left <= right && !line_.has_ink(letter_, left, y)) ++left;
        while (left <= right && !line_.has_ink(letter_, right, y)) --right;
        return {right - left + 1, right};
    }

    // Of the rows from `from` down to the one above `floor`.
    Widths widths(int from, int floor) const {
        Widths found;
        for (int y = from; y > floor; --y) {
            const int width = row(y).width;
            if (width < found.narrowest) found = {width, y, found.widest};
            found.widest = std::max(found.widest, width);
        }
        return found;
    }

    int height_above_stroke() const { return top_ - std::max(baseline_, measures_.stroke + letter_.box.bottom); }

    bool has_hamza_below() const {
        const int drop = baseline_ - measures_.stroke - letter_.box.bottom;
        return 10 * drop >= 9 * dot_height_ && drop <= 2 * dot_height_ &&
               3 * baseline_ / 2 - letter_.box.bottom < top_ - baseline_;
    }

    bool has_hamza_above() const {
        const int foot = 2 * measures_.stroke + letter_.box.bottom;
        if (height_above_stroke() <= measures_.letter_height - measures_.stroke || top_ <= foot) return false;
        const int neck = std::max(foot, top_ - letter_.height() / 4 - 1);
        return widths(top_, neck).widest > widths(neck, foot).widest + 2;
    }

    bool has_dot_on_dal() const {
        if (glyph_.shape == Shape::Wide || glyph_.rows_crossed) return false;
        if (10 * letter_.height() <= 10 * measures_.letter_height - 9 * dot_height_) return false;
        const Widths head =
            widths(top_ - dot_height_ / 2, std::max(measures_.stroke + baseline_, top_ - 2 * dot_height_));
        if (head.narrowest >= dot_width_ || 7 * head.widest < 10 * head.narrowest) return false;
        // A fused dot hangs from its neck, no more than a dot and a half under the top; some faces draw the dal's own
        // head tall and its stem a little thinner below it, but a neck as thick as the pen is the stem's, unless the
        // letter stands as tall as an alef, which no dal does.
        const bool neck_under_dot = 2 * (top_ - head.narrowest_row) <= 3 * dot_height_;
        const bool neck_thinner_than_pen = 10 * head.narrowest <= 8 * measures_.stroke;
        return neck_under_dot && (neck_thinner_than_pen || letter_.height() >= measures_.letter_height);
    }

    // A hah that joins on the left sits on its joining stroke; the dot of a jeem, run into the stroke, hangs under it.
    // The classifier may then take the head for a meem's loop, with the hah its next reading.
    bool has_dot_under_head() const {
        const bool hah_or_meem =
            reads(letter_, kHah.joining()) || (reads(letter_, kMeem.joining()) && letter_.candidates.count() > 1 &&
                                               is_among_forms(letter_.candidates[1].cls.character, kHah.joining()));
        if (!hah_or_meem) return false;
        const int floor = baseline_ - measures_.stroke;
        const int drop = floor - letter_.box.bottom;
        if (2 * drop < dot_height_ || drop > 2 * dot_height_) return false;
        const Widths hanging = widths(letter_.box.bottom + 2 * dot_height_ / 3, letter_.box.bottom - 1);
        return 2 * hanging.widest <= 3 * dot_width_;
    }

    bool is_raised_tooth() const {
        const bool is_short_lam = reads(letter_, kLam.joining()) && 10 * letter_.height() < 9 * measures_.letter_height;
        const bool may_be_tooth = reads(letter_, kHah.joining(), kYehHamza.joining(), kTeh.joining(), kNoon.joining());
        const bool is_raised =
            10 * height_above_stroke() > 10 * (measures_.letter_height - measures_.stroke) - 12 * dot_height_;
        return (is_short_lam || may_be_tooth) && glyph_.shape != Shape::Wide &&
               (is_raised || glyph_.shape == Shape::Stem);
    }

    const Letter* dotted_tooth() const {
        int foot_width = 0;
        int foot_right = glyph_.own_box.right;
        const int foot = baseline_ + dot_height_ / 2;
        for (int y = foot; y < std::min(top_, foot + 3); ++y) {
            foot_width += row(y).width;
            foot_right = std::min(foot_right, row(y).right);
        }
        foot_width = foot_width / 3 + (glyph_.shape == Shape::Stem ? 1 : 0);

        const int floor = std::max(dot_height_ + baseline_, top_ - 3 * dot_height_);
        const Widths head = widths(top_ - dot_height_ / 3, floor);
        if (head.narrowest >= dot_width_ || foot_width < head.narrowest) return nullptr;
        const int head_height = top_ - head.narrowest_row;
        const bool is_hamza =
            dot_height_ < head_height && dot_width_ < head.widest && 12 * foot_width < 10 * head.widest;

        if (reads(letter_, kLam.joining())) {
            int overhang = 0;
            for (int y = top_; y > std::max(floor, top_ - dot_height_); --y) overhang += foot_right - row(y).right;
            const int lean = (dot_height_ + 2 * overhang) / (2 * dot_height_);
            if (10 * lean <= 4 * std::min(dot_height_, measures_.stroke)) return nullptr;
            return is_hamza ? &kYehHamza : &kNoon;
        }
        if (10 * head_height < 14 * dot_height_)
            return 10 * head.widest >= 13 * dot_width_ ? &kTeh : is_hamza ? &kYehHamza : &kNoon;
        return 10 * head.widest >= 14 * dot_width_ ? &kTheh : is_hamza ? &kYehHamza : nullptr;
    }

    const ArabicLine& line_;
    const GlyphNode& letter_;
    const ComplexGlyphNode& glyph_;
    const ArabicLineMeasures& measures_;
    const int top_;
    const int baseline_;
    const int dot_width_;
    const int dot_height_;
};

}  // namespace

void choose_lam_alef_forms(ArabicLine& line) {
    for (GlyphNode& letter : line.glyphs) {
        if (letter.blank || is_missing_or_blank(letter.next)) continue;
        ComplexGlyphNode& glyph = traits(letter);
        std::optional<char16_t> form;
        if (!is_split_lam_alef(letter, *letter.next, line.measures.stroke))
            form = split_dad_or_sheen(line, letter, *letter.next);
        else if (glyph.mark_count == 1)
            form = (glyph.side == MarkSide::Below ? kLamAlefHamzaBelow : kLamAlefHamzaAbove).final();
        else
            form = kLamAlef.final();
        if (!form) continue;
        merge_letters(line, letter, *letter.next);
        glyph.pieces = kOnePiece;
        settle_as(letter, *form);
    }
}

namespace {

// The hamza over a lam-alef's slanted alef can run into the top of the lam's stem on its left, which then reads as a
// kaf's flag: ink of the letter that hangs over the lam-alef, higher than it.
bool has_hamza_of_lam_alef(const ArabicLine& line, const GlyphNode& letter) {
    const GlyphNode* lam_alef = letter.next;
    if (!reads(letter, kKaf.joining()) || traits(letter).has_marks() || !lam_alef || !is_letter(*lam_alef) ||
        !reads(*lam_alef, kLamAlef.ending()) || traits(*lam_alef).has_marks() || letter.box.top <= lam_alef->box.top)
        return false;
    for (int y = lam_alef->box.top + 1; y <= letter.box.top; ++y)
        for (int x = lam_alef->box.left; x <= letter.box.right; ++x)
            if (line.has_ink(letter, x, y)) return true;
    return false;
}

}  // namespace

void fix_forms_by_height(ArabicLine& line) {
    for (GlyphNode* letter : line.letters()) {
        if (!has_hamza_of_lam_alef(line, *letter)) continue;
        settle_as(*letter, kLam.in(traits(*letter).position));
        settle_as(*letter->next, kLamAlefHamzaAbove.in(traits(*letter->next).position));
    }
    for (GlyphNode* letter : line.letters()) {
        if (traits(*letter).has_marks()) continue;
        if (const Letter* dotted = BareLetter(line, *letter).with_fused_mark())
            settle_as(*letter, dotted->in(traits(*letter).position));
    }
}

}  // namespace pg::ocr::script::arabic
