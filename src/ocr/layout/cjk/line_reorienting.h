#pragma once

#include "ocr/layout/cjk/cjk_page.h"

namespace pg::ocr::layout {

// Takes a line into the frame of the given direction, with its characters sorted anew.
void turn_line(LayoutNode& line, bool vertical, int page_height);

// The node's box as a line of the given direction would see it.
LayoutRect box_in_frame(const LayoutNode& node, bool vertical, int page_height);

// Short lines that follow one another along a long line become one line of its direction. `size` and `vertical_size`
// are the character sizes of the page and of its vertical text. Answers whether any were merged.
bool reorient_short_lines(const CjkPage& page, int size, int vertical_size);

}  // namespace pg::ocr::layout
