#pragma once

#include "ocr/layout/alpha/alpha_page.h"

namespace pg::ocr::layout {

// Chains the components into lines. Each free component seeds a line, which grows to the right through a window
// beside its end, carrying the body band from one component to the next so that it follows sloping print.
// Arabic and Hindi lines first look to both sides of the seed, and measure slopes between facing edges.
void groupLines(AlphaPage& page);

}  // namespace pg::ocr::layout
