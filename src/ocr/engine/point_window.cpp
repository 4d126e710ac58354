/*
 * Chooses the rectangle of a large picture that a point request reads, or none when the picture is
 * small enough to read whole. The window is sized as a length along the lines and a thickness
 * across them, and only then turned into columns and rows around the point.
 */
#include "ocr/engine/point_window.h"

#include <algorithm>
#include <cmath>

namespace pg::ocr {
namespace {

// The first of `length` places along a side of `side`, centred on `at` as far as the side allows.
int first_of_centred(int at, int length, int side) {
    return std::clamp(at - length / 2, 0, side - length);
}

}  // namespace

std::optional<LineBox> point_window(int width, int height, Point point, bool doubled, TextDirection direction) {
    const std::int64_t most = doubled ? kPointWindowPixels / 4 : kPointWindowPixels;
    if (width <= 0 || height <= 0 || std::int64_t{width} * height <= most) return std::nullopt;

    const bool runs_down = direction == TextDirection::Vertical;
    const std::int64_t along = runs_down ? height : width;
    const std::int64_t across = runs_down ? width : height;
    const std::int64_t least_thickness = direction == TextDirection::Either
                                             ? static_cast<std::int64_t>(std::sqrt(static_cast<double>(most)))
                                             : (doubled ? kLeastWindowThickness / 2 : kLeastWindowThickness);
    // With 2,400,000 pixels and horizontal lines, 8000 × 3000 gives 600 thick and 4000 long, while
    // 1000 × 5000 gives 2400 thick and 1000 long. The cuts to `along` and `across` keep both sides
    // within the picture, as the clamp in first_of_centred needs.
    const std::int64_t first_thickness = std::min(across, std::max(least_thickness, most / along));
    const std::int64_t length = std::min(along, most / first_thickness);
    const std::int64_t thickness = std::min(across, most / length);

    const int columns = static_cast<int>(runs_down ? thickness : length);
    const int rows = static_cast<int>(runs_down ? length : thickness);
    const int left = first_of_centred(point.x, columns, width);
    const int top = first_of_centred(point.y, rows, height);
    return LineBox{left, top, left + columns - 1, top + rows - 1};
}

}  // namespace pg::ocr
