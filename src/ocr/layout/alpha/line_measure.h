#pragma once

#include <array>

#include "ocr/layout/alpha/alpha_page.h"

namespace pg::ocr::layout {

// Heights are counted in bins of three pixels.
inline constexpr int kHeightBins = 100;
// A letter taller than this is huge: a line that holds more of them than of its commonest body height is not measured
// by its bodies. Print is laid out at its best up to this size.
inline constexpr int kHugeLetter = 100;  // pixels
using HeightHistogram = std::array<int, kHeightBins>;

enum class BodyBands { Keep, Correct };

// Sets coreHeight, ascent and descent from the members' body bands, and marks the line if it is oversized.
void measureLine(AlphaLine& line, int last_row, BodyBands bands);

// Measures every line, and takes the page's charHeight from the lines of at least five members.
void measure_lines(AlphaPage& page);

// Moves the members of `from` into `into`, measures that again, and removes `from`. The list stays in top-edge order.
void mergeLines(AlphaPage& page, AlphaLine& into, AlphaLine& from);

}  // namespace pg::ocr::layout
