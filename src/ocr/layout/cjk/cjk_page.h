#pragma once

#include <vector>

#include "ocr/core/node_pool.h"
#include "ocr/layout/layout_geometry.h"

// What the passes of the CJK layout share. They work on the layout tree itself, which has one block throughout.
// Vertical lines are held in the vertical frame, so every line runs from left to right, and its characters are
// listed by left edge. A line whose charSize has been set to 0 is left out of the merging passes.
namespace pg::ocr::layout {

// Measured only when the direction of the text has to be found; otherwise all 0.
struct CjkSizeEstimate {
    int width = 0;
    int height = 0;
    int tallest = 0;

    int size() const { return std::max(width, height); }
};

struct CjkPage {
    NodePool& pool;
    LayoutNode& block;
    int width;
    int height;
    bool mixed_directions = false;  // horizontal and vertical lines may both occur

    // The page as a line of the given direction sees it.
    int frame_width(bool vertical) const { return vertical ? height : width; }
    int frame_height(bool vertical) const { return vertical ? width : height; }
    // A camera band is too small for rules about pictures and page frames.
    bool is_whole_page() const { return width >= 640 && height >= 200; }

    Siblings<LayoutNode> lines() const { return children(block); }
};

constexpr int longer_side(const LayoutRect& box) {
    return std::max(box.width(), box.height());
}
constexpr int shorter_side(const LayoutRect& box) {
    return std::min(box.width(), box.height());
}
constexpr int centre_x(const LayoutRect& box) {
    return (box.left + box.right) / 2;
}
constexpr int centre_y(const LayoutRect& box) {
    return (box.top + box.bottom) / 2;
}

// Whether the larger of the two is at most `tenths` tenths of the smaller.
constexpr bool within_ratio(int a, int b, int tenths) {
    return 10 * std::max(a, b) <= tenths * std::min(a, b);
}

inline bool has_one_char(const LayoutNode& line) {
    return line.firstChild && !line.firstChild->next;
}
inline bool has_at_most(const LayoutNode& line, int characters) {
    const LayoutNode* beyond = line.firstChild;
    for (int i = 0; i < characters && beyond; ++i) beyond = beyond->next;
    return beyond == nullptr;
}

std::vector<LayoutNode*> child_list(LayoutNode& node);

// Makes one character of each two neighbours that overlap by more than a column.
void mergeOverlappingNeighbours(NodePool& pool, LayoutNode& line);

// Moves the characters of `from` into `into`, frees `from`, and fits the box of `into`.
void merge_line(NodePool& pool, LayoutNode& from, LayoutNode& into);

void renew_char_size(LayoutNode& line);
void renew_char_sizes(const CjkPage& page);

int meanCharHeight(const LayoutNode& line);

// The commonest height of the longer lines; at least 24.
int typicalLineHeight(const LayoutNode& block);

// Stable, lowest first, by the children's boxes on the page.
void sortChildrenByBottom(LayoutNode& node, int page_height);

}  // namespace pg::ocr::layout
