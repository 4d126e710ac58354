#pragma once

#include "ocr/layout/analysis/region.h"
#include "ocr/layout/page_layout.h"

// The first stage of the page analysis. `size` is always the page's typical character size.
namespace pg::ocr::layout {

// Turns the lines that the layout left in the page's pool into the page's regions.
void GetGroup(Page& page, LayoutDirection direction, Language language);

// Its passes, in their order.

// Text whose direction the layout guessed wrongly.
void fixShortLineRegions(Page& page);
void fixByGapProfile(Page& page, int size);
void absorbCrossingLines(Page& page);

// Regions that belong together.
void joinFlatRegionLines(Page& page, int size);
void absorbContainedRegions(Page& page, int size);
bool joinNeighbourRegions(Page& page, int size);  // whether any were joined

// Regions that hold several columns or paragraphs.
void splitRegions(Page& page, int size);

void mergeSameRowLines(NodePool& pool, Region& region);

// Drops pictures and noise, and all but the largest regions.
void classifyRegions(Page& page, Language language, int size);

}  // namespace pg::ocr::layout
