#pragma once

#include "ocr/layout/alpha/alpha_page.h"

namespace pg::ocr::layout {

// Removes the lines that are too low, too narrow or too lonely to be text. A page's only line always stays, and so
// does a lone letter that a wide space cut from the line it stands on.
void filterLines(AlphaPage& page);

}  // namespace pg::ocr::layout
