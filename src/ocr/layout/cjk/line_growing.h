#pragma once

#include "ocr/layout/cjk/cjk_page.h"

namespace pg::ocr::layout {

// Grows lines from left to right out of the characters of `heap`, each of one direction, and frees `heap`.
// The lines are left sorted from the top down.
void buildLines(const CjkPage& page, LayoutNode& heap);

// Frees the lines that are one component as wide or as high as the page.
void dropPageFrameLines(const CjkPage& page);

// A lone component that is long across its line is a line of the other direction.
void flipTallSingles(const CjkPage& page, const CjkSizeEstimate& estimate);

}  // namespace pg::ocr::layout
