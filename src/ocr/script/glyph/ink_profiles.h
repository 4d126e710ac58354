#pragma once

#include <vector>

#include "ocr/script/glyph/glyph_bitmap.h"

namespace pg::ocr::script {

// One measure a column, from the left, or one a row, from the bottom.
using InkProfile = std::vector<int>;

// Paper above the highest ink of each column; the bitmap's height for an empty column.
InkProfile column_top_margins(const GlyphBitmap& bitmap);
// Paper below the lowest ink of each column; the bitmap's height for an empty column.
InkProfile column_bottom_margins(const GlyphBitmap& bitmap);
// Paper left of the first ink, and right of the last ink, of each row; the bitmap's width for an empty row.
InkProfile row_left_margins(const GlyphBitmap& bitmap);
InkProfile row_right_margins(const GlyphBitmap& bitmap);

InkProfile row_ink_counts(const GlyphBitmap& bitmap);
InkProfile column_ink_counts(const GlyphBitmap& bitmap);

// From the first ink to the last, both counted; 0 where there is none.
InkProfile row_ink_spans(const GlyphBitmap& bitmap);
InkProfile column_ink_spans(const GlyphBitmap& bitmap);

struct ColumnExtent {
    int span = 0;
    int highest = 0;
    int lowest = 0;
};
// An empty column has span 0 and reaches over the whole height.
std::vector<ColumnExtent> column_ink_extents(const GlyphBitmap& bitmap);

// How many separate stretches of ink a row crosses.
int row_ink_runs(const GlyphBitmap& bitmap, int y);

}  // namespace pg::ocr::script
