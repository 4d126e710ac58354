// A half form touches the letter after it. These scans look for the neck between the two.

#include "ocr/script/complex/devanagari/segment/word_piece.h"

namespace pg::ocr::script::devanagari {
namespace {

// Columns are examined from left to right, with rows counted upwards. The stroke thickness is the
// unit for nearly every distance, and the scans read the outlines sampled by the constructor,
// while the checks that confirm a cut go back to the ink. In a cut at x, column x belongs to the
// right side.
class CutSearch {
public:
    CutSearch(const WordPiece& word, const GlyphBox& part)
        : word_(word), part_(part), stroke_(word.thickness()), floor_(word.body_floor(part)) {
        for (int x = part.left; x <= part.right; ++x) outline_.push_back(extent(x, floor_));
    }

    std::optional<int> find() const {
        if (const auto column = cut_before_long_stroke()) return column;
        // Each scan covers the whole part before the next is tried, so a neck further right wins
        // over an arch further left. With a stroke of 4 and a span of 40 the columns 8 to 30 are
        // tried. The neck scan alone goes without the stem check.
        for (const auto scan : {&CutSearch::neck, &CutSearch::arch, &CutSearch::notch}) {
            for (int j = 2 * stroke_; j <= span_x(part_) - 5 * stroke_ / 2; ++j) {
                const auto index = (this->*scan)(j);
                if (index && confirms(*index, scan != &CutSearch::neck)) return part_.left + *index;
            }
        }
        return std::nullopt;
    }

private:
    // A column without ink is given as a point at the top of the part, so in the lower outline a
    // hole looks like a very high rise.
    ColumnInk extent(int x, int floor) const {
        const auto ink = word_.line.ink_within(word_.piece, {x, part_.top, x, floor});
        return ink ? ColumnInk{ink->top, ink->bottom} : ColumnInk{part_.top, part_.top};
    }
    int top(int j) const { return outline_[std::clamp(j, 0, span_x(part_))].top; }
    int bottom(int j) const { return outline_[std::clamp(j, 0, span_x(part_))].bottom; }

    // A stroke that starts low, a thin link, and then a long stroke again.
    std::optional<int> cut_before_long_stroke() const {
        enum class Seen { Nothing, LongStroke, Link } seen = Seen::Nothing;
        const int half = stroke_ / 2;
        int previous_low = part_.top;
        for (int x = part_.left; x + 2 * stroke_ + 1 + half <= part_.right; ++x) {
            // Two inked rows in succession are needed at either end, so a single stray pixel does
            // not lengthen the column. If there is no such pair, low runs past high and the state
            // is reset.
            int low = floor_;
            int high = part_.top;
            while (low < part_.top && !(word_.holds(x, low) && word_.holds(x, low + 1))) ++low;
            while (high > floor_ && !(word_.holds(x, high) && word_.holds(x, high - 1))) --high;
            const bool is_long = stroke_ + half + low < high;
            if (high < low) {
                seen = Seen::Nothing;
            } else if (seen == Seen::Link && is_long) {
                // While this test fails the state remains Link, so the next long column is tried
                // too. If the test passes but the cut is refused, a new long stroke and a new link
                // have to be seen first.
                if (previous_low > floor_ + half && may_end_link(x)) {
                    if (cut_keeps_stems(x, stroke_) && cut_sides_match(x, stroke_)) return x;
                    seen = Seen::Nothing;
                }
            } else if (is_long) {
                seen = Seen::LongStroke;
            } else if (seen == Seen::LongStroke) {
                seen = Seen::Link;
            }
            previous_low = low;
        }
        return std::nullopt;
    }

    bool may_end_link(int x) const {
        const bool is_raised = !word_.line.ink_within(word_.piece, {x - 1, floor_ + stroke_ / 2, x - 1, part_.bottom});
        // The cut may lie at most 9/14 of the way across: in a part from 0 to 28, column 18 gives
        // 90 <= 90 and passes, while column 19 gives 95 against 81.
        return is_raised && 5 * (x - part_.left) <= 9 * (part_.right - x) && x > part_.left + 2 * stroke_ &&
               cut_clears_band(x, stroke_ / 2) && top_row_has_ink(x);
    }

    // Walks one stroke outwards on both sides. The outline may climb by one row for roughness, but
    // it has to drop by more than two rows somewhere and be lower than the centre at both ends.
    bool lower_outline_peaks(int j) const {
        int lowest = bottom(j);
        for (int k = 0; k < stroke_; ++k) {
            const int right = bottom(j + k + 1);
            const int left = bottom(j - k - 1);
            if (right > std::min(bottom(j + k), bottom(j)) + 1 || left > std::min(bottom(j - k), bottom(j)) + 1 ||
                std::abs(right - bottom(j + k)) > 2 * stroke_)
                return false;
            lowest = std::min({lowest, left, right});
        }
        return lowest + 2 < bottom(j) && std::max(bottom(j - stroke_), bottom(j + stroke_)) < bottom(j);
    }

    bool upper_outline_dips(int j, int slack) const {
        for (int k = 0; k < stroke_; ++k)
            if (std::max(top(j + k), top(j)) > top(j + k + 1) + slack ||
                std::max(top(j - k), top(j)) > top(j - k - 1) + slack)
                return false;
        return top(j) < std::min(top(j - stroke_), top(j + stroke_));
    }

    // The largest step of an outline over `count` columns from `j` in one direction.
    int largest_step(int (CutSearch::*outline)(int) const, int j, int direction, int count) const {
        int largest = 0;
        for (; count > 0; --count, j += direction)
            largest = std::max(largest, std::abs((this->*outline)(j + direction) - (this->*outline)(j)));
        return largest;
    }

    // Both outlines draw in.
    std::optional<int> neck(int peak) const {
        if (!lower_outline_peaks(peak)) return std::nullopt;
        // The two outlines seldom draw in at the same column, so the upper dip is sought up to one
        // stroke either side of the lower peak, and the cut goes through the dip.
        for (int j = peak - stroke_; j <= peak + stroke_; ++j) {
            if (upper_outline_dips(j, 2) && largest_step(&CutSearch::bottom, j, -1, stroke_) <= stroke_ &&
                largest_step(&CutSearch::top, j, -1, stroke_) <= 2 * stroke_ &&
                std::max(top(j - 1), top(j + 1)) - top(j) < stroke_)
                return j;
        }
        return std::nullopt;
    }

    // The lower outline draws in, under a smooth upper one.
    std::optional<int> arch(int j) const {
        if (!lower_outline_peaks(j)) return std::nullopt;
        const int reach = stroke_ - 1;
        if (std::max({largest_step(&CutSearch::bottom, j, -1, reach), largest_step(&CutSearch::top, j, -1, reach),
                      largest_step(&CutSearch::top, j, 1, reach)}) >= stroke_)
            return std::nullopt;
        // Ink that reaches the top of the part leaves no arch to cut under, and an empty column is
        // refused here as well, since extent gives it that same top.
        for (int near = j - reach; near <= j + reach; ++near)
            if (top(near) == part_.top) return std::nullopt;
        // A tall column that stands almost on the floor is a stroke of the letter itself, not a
        // link between two letters.
        const bool is_stroke = top(j) - bottom(j) > word_.line.body_height / 2 && bottom(j) - floor_ <= stroke_;
        return is_stroke ? std::nullopt : std::optional(j);
    }

    // The upper outline draws in where the lower one has risen and is about to fall.
    std::optional<int> notch(int j) const {
        if (!upper_outline_dips(j, 1) || largest_step(&CutSearch::top, j, -1, stroke_) >= stroke_ ||
            bottom(j) <= bottom(j - stroke_) + 1)
            return std::nullopt;
        // The fall has to come between one and two strokes to the right; without it the lower
        // outline is merely rising, and the dip above does not mark a join.
        for (int after = j + stroke_; after < j + 2 * stroke_; ++after)
            if (bottom(after) < bottom(j)) return j;
        return std::nullopt;
    }

    // Whichever scan proposed it, the cut may lie at most two thirds of the way across: with a
    // width of 30, index 20 passes and 21 does not.
    bool confirms(int index, bool mind_stems) const {
        const int x = part_.left + index;
        return index > 0 && top_row_has_ink(x) && 2 * (part_.width() - index) >= index && cut_clears_band(x, stroke_) &&
               (!mind_stems || cut_keeps_stems(x, 0)) && cut_sides_match(x, 3 * stroke_ / 2);
    }

    bool top_row_has_ink(int x) const { return word_.line.row_holds(word_.piece, part_.top, x, part_.right - 1); }

    // No stem stands close to the cut on either side.
    bool cut_clears_band(int x, int reach) const {
        const SegmentLine& line = word_.line;
        const Segment& piece = word_.piece;
        const auto under_bar = [&](int left, int right, int depth) {
            return std::max(part_.bottom, (piece.headline_row(left) + piece.headline_row(right)) / 2 - depth);
        };
        // On the left the climb may use all the columns of the band together, so a slanting stem
        // is found too. On the right each column is climbed by itself, over a band twice as wide.
        if (line.climb(piece, x - reach, x - 1, under_bar(x - reach, x - 1, 4 * line.body_height / 5), part_.top) ==
            part_.top)
            return false;
        const int low = under_bar(x, x + 2 * reach - 1, 10 * line.body_height / 11);
        const int high = std::min(piece.box.top, part_.top + stroke_ / 2);
        for (int column = x; column < x + 2 * reach; ++column)
            if (line.climb(piece, column, column, low, high - 1) == high - 1) return false;
        return true;
    }

    // Refuses a cut through a stroke that merely rises to the right.
    bool cut_sides_match(int x, int offset) const {
        const ColumnInk left = extent(x - offset, part_.bottom);
        const ColumnInk centre = extent(x, part_.bottom);
        const ColumnInk right = extent(x + offset, part_.bottom);
        return !(left.bottom + stroke_ < centre.bottom && right.bottom - centre.bottom > stroke_ / 2 &&
                 centre.top <= left.top && right.top < centre.top + 2 * stroke_);
    }

    // Refuses a cut between a letter and its own stem.
    bool cut_keeps_stems(int x, int margin) const {
        const int low = part_.top - std::min(word_.line.body_height, span_y(part_));
        const int high = part_.top + stroke_ - 1;
        int stem_columns = 0;
        // Counts the columns that are inked without a break up to the top, from the cut to halfway
        // to the right edge. With a stroke of 4, two such columns are allowed and a third means a
        // stem.
        for (int column = x; column <= (part_.right + x) / 2 - margin; ++column)
            stem_columns += word_.line.climb(word_.piece, column, column, low, high) == high;
        return stem_columns <= stroke_ / 2;
    }

    const WordPiece& word_;
    const GlyphBox part_;
    const int stroke_;
    const int floor_;
    std::vector<ColumnInk> outline_;  // of the body
};

}  // namespace

std::optional<int> find_part_cut(const WordPiece& word, const GlyphBox& part) {
    return CutSearch(word, part).find();
}

}  // namespace pg::ocr::script::devanagari
