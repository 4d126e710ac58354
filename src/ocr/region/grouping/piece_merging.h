#pragma once

#include "ocr/region/band.h"

namespace pg::ocr::region {

// One round of joining the pieces of a character that stand close over each other. They must be sorted by left edge.
// Answers whether any were joined.
bool premergeStacked(Pieces& pieces);
// Joins only dots and other marks to their letters.
bool premergeStackedArabic(Pieces& pieces);

}  // namespace pg::ocr::region
