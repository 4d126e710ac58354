#pragma once

#include "ocr/layout/cjk/cjk_page.h"

namespace pg::ocr::layout {

// Merges lines that continue one another in the same rows. A line that crosses two stacked lines, as a headline's
// character beside body text does, is joined to neither. `line_size` is the page's usual line height.
void mergeCrossingLines(const CjkPage& page, int line_size);

}  // namespace pg::ocr::layout
