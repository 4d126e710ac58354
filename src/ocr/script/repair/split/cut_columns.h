#pragma once

#include <vector>

#include "ocr/script/glyph/glyph_bitmap.h"

// Where a glyph might be cut, judged from its ink alone. Columns count from the bitmap's left edge, in rising order.
namespace pg::ocr::script {

// A likely joint between touching letters, and how far the thin columns after it reach, where the letters may part
// instead: the thinnest column of a bridge between two serifs can still hold the tip of the first.
struct Joint {
    int column = 0;
    int bridge_end = 0;  // the last of those thin columns, within an eighth of a typical width

    friend bool operator==(const Joint&, const Joint&) = default;
};

// The likeliest joints between touching letters: where a stem meets a thin stroke, and the thinnest column of each
// bridge. They keep `margin` from both edges, and a quarter of `typical_width` from each other.
std::vector<Joint> find_cut_columns(const GlyphBitmap& bitmap, int typical_width, int margin);

// All columns with less ink than is usual in the glyph, sampled about sixteen times a typical width.
std::vector<int> thin_columns(const GlyphBitmap& bitmap, int typical_width, int margin);

}  // namespace pg::ocr::script
