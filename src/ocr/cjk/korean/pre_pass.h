#pragma once

#include <vector>

#include "ocr/cjk/line/line_image.h"

namespace pg::ocr::cjk {

// A taller picture is a page, whose lines the layout has already parted cleanly.
inline constexpr int kTallestBand = 150;

// A band that the camera cuts out catches underlines and the tops of the next line. Raises the bottom of each segment
// above such ink, and drops the specks that lie below the line.
void trim_ink_below_the_line(const LineImage& image, std::vector<LayoutRect>& segments);

}  // namespace pg::ocr::cjk
