#pragma once

#include "ocr/layout/analysis/page_analysis.h"
#include "ocr/layout/analysis/region.h"

namespace pg::ocr::layout {

// Where the boxes of two regions overlap, tells each record what in its box is the other's text.
// The regions must all be in the page's frame, and the records in their order.
void DaBuildMasks(const Regions& regions, DaResult& records);

}  // namespace pg::ocr::layout
