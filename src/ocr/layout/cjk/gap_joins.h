#pragma once

#include "ocr/layout/cjk/cjk_page.h"

namespace pg::ocr::layout {

// The columns between two lines side by side, from the last of one to the first of the other.
struct Gap {
    int left, right;

    static Gap between(const LayoutRect& a, const LayoutRect& b) {
        return {std::min(a.right, b.right), std::max(a.left, b.left)};
    }
    int width() const { return right - left; }
    int part_within(int from, int to) const { return std::min(right, to) - std::max(left, from); }
};

// Whether two lines stand side by side, not too far apart, with their facing characters in the same rows.
// Sets the charSize of `b` to 0 when it is far too low for its line.
bool facingCharsAlign(const LayoutNode& a, LayoutNode& b);

// Whether two lines side by side have characters of one size, and enough rows in common, to be one line of text.
bool are_alike_in_row(const LayoutNode& a, const LayoutNode& b);

// Whether `line` runs past the gap, with characters like those of the two lines whose charSizes sum to `size_sum`.
bool lineSpansGap(const LayoutNode& line, const Gap& gap, int size_sum);

// Joins lines across a gap that is narrow, or that the text of the line above or below shows to be no column gap.
void joinAcrossGaps(const CjkPage& page);

}  // namespace pg::ocr::layout
