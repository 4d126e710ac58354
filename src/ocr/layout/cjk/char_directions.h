#pragma once

#include "ocr/layout/cjk/cjk_page.h"

namespace pg::ocr::layout {

// Sets `vertical` on each character of `line`, which holds all of the page's in the order of their bottom edges.
// Text is set closer along a line than across it; then each character's surroundings vote on it. No box is turned.
void decide_char_directions(const CjkPage& page, LayoutNode& line, const CjkSizeEstimate& estimate);

}  // namespace pg::ocr::layout
