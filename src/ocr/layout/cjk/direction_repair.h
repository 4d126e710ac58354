#pragma once

#include "ocr/layout/cjk/cjk_page.h"

namespace pg::ocr::layout {

// A character with few neighbours may have chosen the wrong direction. Turns short lines to the direction of their
// surroundings and merges them there. Answers whether anything changed.
bool repairMixedDirections(const CjkPage& page, const CjkSizeEstimate& estimate);

}  // namespace pg::ocr::layout
