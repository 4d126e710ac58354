#pragma once

#include <vector>

#include "ocr/core/dib_image.h"

namespace pg::ocr {

// The value that has `tenths` tenths of the values before it when they are sorted largest first; 0 when there are none.
int value_from_largest(std::vector<int> values, int tenths);

// Cuts `box` into roughly square upright slices, at least four, and answers the height of the ink in each.
std::vector<int> slice_ink_heights(const DibImage& binary, const LayoutRect& box);

// Whether the ink in a long, flat box looks like text that a line has joined up, rather than like a bare rule.
bool has_text_profile(const DibImage& binary, const LayoutRect& box, int typical_height);

}  // namespace pg::ocr
