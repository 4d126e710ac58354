#pragma once

// Small facts about a character's own image that the answer rules of several sets ask for.

#include <vector>

#include "ocr/cjk/classifier/char_bitmap.h"
#include "ocr/core/run_labeller.h"

namespace pg::ocr::cjk {

int ink_runs_in_row(const CjkCharBitmap& image, int y);
int ink_runs_in_column(const CjkCharBitmap& image, int x);
int ink_in_row(const CjkCharBitmap& image, int y);
int ink_in_column(const CjkCharBitmap& image, int x);

// The connected pieces of ink, from the top, that do not fit in a square of `speck_size` pixels.
std::vector<InkComponent> pieces_larger_than(const CjkCharBitmap& image, int speck_size);

// The widest run of blank columns that has ink to its right.
int widest_column_gap(const CjkCharBitmap& image);

// A blank row in the middle half, as between the dots of a colon.
bool has_colon_gap(const CjkCharBitmap& image);
// A blank row where the dot of an "i" parts from its stem.
bool has_dot_gap(const CjkCharBitmap& image);

}  // namespace pg::ocr::cjk
