#pragma once

#include <cstdint>
#include <optional>

#include "ocr/core/layout_rect.h"
#include "ocr/core/requests.h"
#include "ocr/engine/line/line_chooser.h"

// The part of a picture that a point request reads.
//
// The word at a point lies within a few lines of it, but the layout works on every piece of ink that it is given, and
// its passes compare lines with lines: on a picture of texture, such as noise or a checkerboard, whose specks make
// nearly a line each, its work grows much faster than the picture. On a picture of up to kPointWindowPixels the layout
// keeps no more than its least number of components (12,000); a larger picture is read in a window of that many
// pixels around the point, and a doubled reading in a quarter of that, so that the doubled image is no larger.
namespace pg::ocr {

inline constexpr std::int64_t kPointWindowPixels = 2'400'000;
// A window is no thinner across its lines than this, at the picture's size: it holds several lines of the largest
// print that is read at its own size, and their neighbours above and below.
inline constexpr int kLeastWindowThickness = 600;

// The window, in the picture's pixels, for a picture of `width` × `height` and a point in it (one outside is taken at
// the nearest edge); none when the whole picture is read. Along its lines the window runs as far as its pixels allow,
// the whole picture where that is narrow enough, across them no less than kLeastWindowThickness rows (half that when
// doubled), and where the layout decides the lines' direction it is square. It lies wholly in the picture, centred on
// the point as far as the picture allows.
std::optional<LineBox> point_window(int width, int height, Point point, bool doubled, TextDirection direction);

}  // namespace pg::ocr
