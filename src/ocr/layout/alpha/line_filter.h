#pragma once

#include "ocr/layout/alpha/alpha_page.h"

namespace pg::ocr::layout {

// Removes the lines that are too low, too narrow or too lonely to be text. A page's only line always stays.
void filterLines(AlphaPage& page);

}  // namespace pg::ocr::layout
