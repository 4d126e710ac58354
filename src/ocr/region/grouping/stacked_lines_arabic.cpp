// Arabic words sit at different heights, so lines are first compared by their boxes.

#include <algorithm>

#include "ocr/region/grouping/stacked_lines.h"

namespace pg::ocr::region {
namespace {

// From 26 pieces on, y may have up to four fewer pieces than x. Below that it needs more pieces
// than x or at least two thirds of its width. In either case it must also be at least as wide, or
// cover at least as much area.
bool is_the_main_line(const LineStats& y, const LineStats& x) {
    const bool substantial =
        y.count > 25 ? x.count < y.count + 5 : x.count < y.count || 3 * y.box.width() >= 2 * x.box.width();
    return substantial &&
           (y.box.width() >= x.box.width() || y.box.width() * y.box.height() >= x.box.width() * x.box.height());
}

// The two roles are not alike: slant is looked for in the main line only, and the other line's
// pieces are matched against it.
class ArabicPair {
public:
    // `size` is the larger of the two lines' character heights.
    ArabicPair(const LineStats& main, const LineStats& other, int size) : main_(main), other_(other), larger_(size) {}

    // The order matters: a line of marks is accepted before sizes are compared, since marks are
    // much smaller than letters, and the piece count is the last resort once the boxes settle
    // nothing.
    bool belong_together() const {
        if (one_is_the_other_s_marks()) return true;
        // Boxes stacked too far apart are refused: with a taller box of 40, a joint span of 61 is
        // too much, as 120 is less than 122.
        if ((larger_ > 100 && 2 * smaller_ < larger_) || 3 * taller_box_ < 2 * joint_.span_y()) return false;
        if (overlap_as_one_line()) return true;
        const int fewer = std::min(main_.count, other_.count);
        // Lines side by side, sharing at most one column, need only common rows. Characters of 15
        // pixels or less must come in lines of at least three pieces.
        if (smaller_ < 2 * rows_ && columns_ <= 1 && (smaller_ > 15 || fewer > 2)) return true;
        // Half is enough here. The matches are those of the other line, even when it is the one
        // with more pieces.
        return 2 * count_stacked_matches(other_.pieces, main_.line, larger_, ScriptClass::Arabic, false) >= fewer;
    }

private:
    // In tenths: the ratio allowed between the characters' heights, or else between the boxes'.
    bool heights_within(int of_characters, int of_boxes) const {
        // At 13, characters of 30 and 39 pass, but 30 and 40 do not unless the boxes are alike.
        return of_characters * smaller_ >= 10 * larger_ || of_boxes * lower_box_ >= 10 * taller_box_;
    }

    bool one_is_the_other_s_marks() const {
        // The lower box must lie wholly within the rows of the taller, and characters within a
        // fifth of each other's height are not letters and marks.
        if (rows_ != lower_box_ || 5 * larger_ < 6 * smaller_) return false;
        if (columns_ < narrower_box_) return columns_ > 0 && 3 * smaller_ >= larger_ && 5 * rows_ < 2 * narrower_box_;
        // As the lower box lies within the taller, these are its own edges. It must come within
        // three rows of the middle, or lie below it and be more than half as high as the larger
        // characters.
        const int middle = joint_.bottom + taller_box_ / 2;
        const int top = std::min(main_.box.top, other_.box.top), bottom = std::max(main_.box.bottom, other_.box.bottom);
        return 3 * smaller_ >= 2 * larger_ &&
               ((middle - 3 < top && bottom < middle + 3) || (larger_ < 2 * rows_ && top < middle));
    }

    bool overlap_as_one_line() const {
        const bool half_shared = 2 * rows_ >= lower_box_;
        const bool alike = half_shared && columns_ > 0 && heights_within(13, 13);
        if (const Piece* last_word = slanted_end()) {
            // The box of a slanted line says little; its part next to the other line must be level with that.
            const Piece* near = part_next_to_other(*last_word);
            // Without a part to compare with, a slanted line is refused here, and the looser tests
            // below are never reached.
            if (!near || other_.box.bottom >= near->top || near->bottom >= other_.box.top) return false;
            return alike || (half_shared && heights_within(16, 16) && narrower_box_ < 2 * columns_);
        }
        if (alike || (10 * rows_ >= 8 * lower_box_ && columns_ > 0 && heights_within(15, 17))) return true;

        const int own_height = other_.box.height();
        // Catches another line that hangs lower. With a box 30 high, 11 shared rows will do if
        // under half of the narrower box's columns are shared; from 16 rows the columns no longer
        // matter.
        return columns_ > 0 && rows_ > (own_height > 5 ? own_height / 3 : 2) && 3 * smaller_ >= larger_ &&
               other_.box.top < main_.box.top && std::min(main_.count, other_.count) > 1 &&
               (2 * columns_ < narrower_box_ || own_height < 2 * rows_);
    }

    // The main line's last word, when that is not level with its first.
    const Piece* slanted_end() const {
        const Piece *first = nullptr, *last = nullptr;
        for (const Piece& piece : main_.pieces) {
            if (piece.width() <= std::max(smaller_ / 2, 15)) continue;
            if (!first) first = &piece;
            if (&piece != &main_.pieces.back() && (!last || piece.right > last->right)) last = &piece;
        }
        // A single wide word is both first and last, so it cannot count as slanted.
        return last && (centre_y(*last) < first->bottom || centre_y(*first) < last->bottom) ? last : nullptr;
    }

    const Piece* part_next_to_other(const Piece& last_word) const {
        const int middle = centre_x(main_.box);
        // When the other line keeps to one half of the main line, the first piece or the last word
        // is the part beside it.
        if (other_.box.left >= middle || other_.box.right <= middle)
            return other_.box.right - middle < middle - other_.box.left ? &main_.pieces.front() : &last_word;

        int nearest = main_.box.width();
        for (const Piece& piece : main_.pieces) {
            if (2 * piece.height() > 3 * larger_) continue;
            const int distance = piece.right < middle ? middle - piece.right : std::abs(piece.left - middle);
            // The pieces come nearer to the middle and then move away; the walk stops at the first
            // that is farther off than the one before it.
            if (distance > nearest) return &piece;
            nearest = distance;
        }
        return nullptr;
    }

    const LineStats& main_;
    const LineStats& other_;
    // These initialisers read main_ and other_, so those two must stay declared before them.
    const LayoutRect joint_ = united(main_.box, other_.box);
    const int rows_ = std::max(0, 1 - gap_y(main_.box, other_.box));  // shared
    const int columns_ = std::max(0, 1 - gap_x(main_.box, other_.box));
    const int lower_box_ = lesser_height(main_.box, other_.box);
    const int taller_box_ = std::max(main_.box.height(), other_.box.height());
    const int narrower_box_ = std::min(main_.box.width(), other_.box.width());
    const int smaller_ = std::min(main_.height, other_.height);
    const int larger_;
};

}  // namespace

// y is tried as the main line first, and x takes the role whenever y does not qualify.
bool arabic_lines_stacked(const Band&, const LineStats& x, const LineStats& y, int size) {
    return (is_the_main_line(y, x) ? ArabicPair(y, x, size) : ArabicPair(x, y, size)).belong_together();
}

}  // namespace pg::ocr::region
