#pragma once

#include "ocr/layout/alpha/alpha_page.h"

namespace pg::ocr::layout {

// Where columns stand close and their lines share baselines, a line of one and a line of the next may have been taken
// for one line across the gutter. A gutter is a strip of paper that runs down beside many lines; a line that spans one
// is cut there in two.
void split_lines_at_gutters(AlphaPage& page);

}  // namespace pg::ocr::layout
