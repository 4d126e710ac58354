#pragma once

#include <optional>

#include "ocr/core/layout_node.h"

// Tests and distances between rectangles. Edges are inclusive: rectangles that share a row or column overlap, adjacent
// ones have a gap of 1, and only those with an empty row or column between them are apart.
namespace pg::ocr::layout {

// Columns are the same whichever way rows are counted, so these serve LayoutRect and LineBox alike.
template <typename Box>
concept HasColumns = requires(Box box) {
    box.left + box.right;
};

template <HasColumns Box>
constexpr int gapX(const Box& a, const Box& b) {
    return std::max(a.left, b.left) - std::min(a.right, b.right);
}
constexpr int gapY(const LayoutRect& a, const LayoutRect& b) {
    return std::max(a.bottom, b.bottom) - std::min(a.top, b.top);
}
constexpr int gapY(const LineBox& a, const LineBox& b) {
    return std::max(a.top, b.top) - std::min(a.bottom, b.bottom);
}

// 0 when adjacent; when apart, minus the number of empty columns or rows.
template <HasColumns Box>
constexpr int shared_columns(const Box& a, const Box& b) {
    return 1 - gapX(a, b);
}
template <HasColumns Box>
constexpr int shared_rows(const Box& a, const Box& b) {
    return 1 - gapY(a, b);
}
constexpr int overlapLength(const LayoutRect& a, const LayoutRect& b, bool vertical) {
    return vertical ? shared_rows(a, b) : shared_columns(a, b);
}

template <HasColumns Box>
constexpr bool overlapsX(const Box& a, const Box& b) {
    return a.left <= b.right && b.left <= a.right;
}
constexpr bool overlapsY(const LayoutRect& a, const LayoutRect& b) {
    return a.bottom <= b.top && b.bottom <= a.top;
}
constexpr bool overlapsY(const LineBox& a, const LineBox& b) {
    return a.top <= b.bottom && b.top <= a.bottom;
}
template <HasColumns Box>
constexpr bool intersects(const Box& a, const Box& b) {
    return overlapsX(a, b) && overlapsY(a, b);
}
template <HasColumns Box>
constexpr bool contains(const Box& outer, const Box& inner) {
    return united(outer, inner) == outer;
}

template <HasColumns Box>
constexpr std::int64_t area(const Box& box) {
    return std::int64_t{box.width()} * box.height();
}

enum class Overlap { Covered, Apart, Partial };

constexpr Overlap overlap_class(int shared, int whole, int percent) {
    if (shared < 0) return Overlap::Apart;
    return 100 * shared < percent * whole ? Overlap::Partial : Overlap::Covered;
}
// Covered when `a` shares at least `percent` of the columns, or rows, of `b`.
template <HasColumns Box>
constexpr Overlap overlapClassX(const Box& a, const Box& b, int percent) {
    return overlap_class(shared_columns(a, b), b.width(), percent);
}
template <HasColumns Box>
constexpr Overlap overlapClassY(const Box& a, const Box& b, int percent) {
    return overlap_class(shared_rows(a, b), b.height(), percent);
}
// Whether the shared rows are at least `percent` of the height of one of the two.
template <HasColumns Box>
constexpr bool share_rows_of_either(const Box& a, const Box& b, int percent) {
    return overlap_class(shared_rows(a, b), std::min(a.height(), b.height()), percent) == Overlap::Covered;
}

inline constexpr int kDefaultCoverPercent = 78;

// Covered when `a` holds `percent` (0 means the default) of the area of `b`, or, with `any_axis`, of its width or
// height.
Overlap coverClass(const LayoutRect& a, const LayoutRect& b, int percent, bool any_axis);

inline constexpr int kNotAligned = 999;

// The gap along the vertical or horizontal axis: -1 when they intersect, kNotAligned when they do not face each other.
int alignedGap(const LayoutRect& a, const LayoutRect& b, bool vertical);

// As united(), but an all-zero `sum` counts as nothing yet.
constexpr LayoutRect unionRect(const LayoutRect& sum, const LayoutRect& box) {
    return sum == LayoutRect{} ? box : united(sum, box);
}

std::optional<LayoutRect> intersectRect(const LayoutRect& a, const LayoutRect& b);

// A node's box on the page, whichever frame it is held in. Nodes of different directions are compared through it.
constexpr LayoutRect page_box(const LayoutNode& node, int page_height) {
    return node.vertical ? to_page_frame(node.box, page_height) : node.box;
}

}  // namespace pg::ocr::layout
