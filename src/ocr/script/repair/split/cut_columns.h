#pragma once

#include <vector>

#include "ocr/script/glyph/glyph_bitmap.h"

// Where a glyph might be cut, judged from its ink alone. Columns count from the bitmap's left edge, in rising order.
namespace pg::ocr::script {

// The likeliest joints between touching letters: where a stem meets a thin stroke, and the thinnest column of each
// bridge. They keep `margin` from both edges, and a quarter of `typical_width` from each other.
std::vector<int> find_cut_columns(const GlyphBitmap& bitmap, int typical_width, int margin);

// All columns with less ink than is usual in the glyph, sampled about sixteen times a typical width.
std::vector<int> thin_columns(const GlyphBitmap& bitmap, int typical_width, int margin);

}  // namespace pg::ocr::script
