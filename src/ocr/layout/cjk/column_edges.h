#pragma once

#include "ocr/layout/cjk/cjk_page.h"

namespace pg::ocr::layout {

// Where a stack of long lines has a common left or right edge, cuts the few lines that stick out beyond it: they have
// been joined to the text of the next column.
void splitColumnsByEdges(const CjkPage& page);

}  // namespace pg::ocr::layout
