/*
 * Classifies how far one box covers another, and measures their gap or common part, from the
 * inclusive-edge helpers of the header; nothing is kept between calls.
 */
#include "ocr/layout/layout_geometry.h"

namespace pg::ocr::layout {

Overlap coverClass(const LayoutRect& a, const LayoutRect& b, int percent, bool any_axis) {
    if (contains(a, b)) return Overlap::Covered;
    const std::int64_t columns = shared_columns(a, b);
    const std::int64_t rows = shared_rows(a, b);
    // Adjacent boxes share 0 columns or rows, so they pass: Partial by area, yet Covered with
    // `any_axis` when the other axis is shared enough.
    if (columns < 0 || rows < 0) return Overlap::Apart;
    const std::int64_t wanted = percent == 0 ? kDefaultCoverPercent : percent;
    if (100 * rows * columns >= wanted * b.height() * b.width()) return Overlap::Covered;
    if (any_axis && (100 * columns >= wanted * b.width() || 100 * rows >= wanted * b.height())) return Overlap::Covered;
    return Overlap::Partial;
}

int alignedGap(const LayoutRect& a, const LayoutRect& b, bool vertical) {
    if (intersects(a, b)) return -1;
    if (vertical) return overlapsX(a, b) ? gapY(a, b) : kNotAligned;
    return overlapsY(a, b) ? gapX(a, b) : kNotAligned;
}

std::optional<LayoutRect> intersectRect(const LayoutRect& a, const LayoutRect& b) {
    // A gap of 0 is one shared column or row, so the result may be one pixel wide.
    if (gapX(a, b) > 0 || gapY(a, b) > 0) return std::nullopt;
    return LayoutRect{std::max(a.left, b.left), std::min(a.top, b.top), std::min(a.right, b.right),
                      std::max(a.bottom, b.bottom)};
}

}  // namespace pg::ocr::layout
