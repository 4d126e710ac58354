#pragma once

#include "ocr/script/glyph/glyph_bitmap.h"

namespace pg::ocr::script {

// Ink with its place in the line.
struct PlacedInk {
    GlyphBox box;
    GlyphBitmap bitmap;
};

// The ink under `area`, which is given in the bitmap's own coordinates, in its tight box.
PlacedInk trimmed(const PlacedInk& ink, const GlyphBox& area);

// The ink of both, in the union of their boxes.
PlacedInk merge_glyph_pair(const GlyphBox& box_a, const GlyphBox& box_b, const GlyphBitmap& a, const GlyphBitmap& b);

}  // namespace pg::ocr::script
