/*
 * Joins and trims placed bitmaps, shifting between line coordinates and a bitmap's own by the left
 * and bottom edges of its box.
 */
#include "ocr/script/glyph/placed_ink.h"

namespace pg::ocr::script {

PlacedInk merge_glyph_pair(const GlyphBox& box_a, const GlyphBox& box_b, const GlyphBitmap& a, const GlyphBitmap& b) {
    const GlyphBox box = united(box_a, box_b);
    GlyphBitmap bitmap(box.width(), box.height());
    bitmap.add_ink(a, box_a.left - box.left, box_a.bottom - box.bottom);
    bitmap.add_ink(b, box_b.left - box.left, box_b.bottom - box.bottom);
    return {box, std::move(bitmap)};
}

PlacedInk trimmed(const PlacedInk& ink, const GlyphBox& area) {
    const GlyphBitmap part = ink.bitmap.cropped(area);
    const GlyphBox bounds = part.ink_bounds();
    // The bounds count from the corner of the cropped part, so the area's offset is added too:
    // box.left 100, area.left 5 and bounds.left 2 put the ink at 107.
    const int x = ink.box.left + area.left;
    const int y = ink.box.bottom + area.bottom;
    return {{x + bounds.left, y + bounds.top, x + bounds.right, y + bounds.bottom}, part.cropped(bounds)};
}

}  // namespace pg::ocr::script
