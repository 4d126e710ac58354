#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "base/result.h"

namespace pg::render {

// Pixels from (x, y), its top left corner.
struct Area {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool empty() const { return width <= 0 || height <= 0; }
    Area grown(int margin) const { return {x - margin, y - margin, width + 2 * margin, height + 2 * margin}; }
};

// A rectangle of values, top row first.
template <typename Value>
struct Raster {
    int width = 0;
    int height = 0;
    std::vector<Value> values;

    Raster() = default;
    Raster(int columns, int rows, Value fill = {})
        : width(columns), height(rows), values(static_cast<std::size_t>(columns) * rows, fill) {}

    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    Value* row(int y) { return values.data() + static_cast<std::size_t>(y) * width; }
    const Value* row(int y) const { return values.data() + static_cast<std::size_t>(y) * width; }
    Value& at(int x, int y) { return row(y)[x]; }
    Value at(int x, int y) const { return row(y)[x]; }
};

// How much of each pixel is covered with ink: 0 is paper, 255 is full ink.
struct Ink : Raster<std::uint8_t> {
    using Raster::Raster;

    bool is_ink(int x, int y) const { return contains(x, y) && at(x, y) >= 128; }
};

// Brightness, as a scanner or a camera gives it: 0 is black, 255 is white.
struct Grey : Raster<std::uint8_t> {
    using Raster::Raster;
};

// The smallest area that holds every pixel that is not plain paper; empty when there is none.
Area ink_bounds(const Ink& ink);

// What lies outside the picture is paper, so this can also add a margin.
Ink crop(const Ink& ink, const Area& area);

// Lays a piece onto the page with its top left corner at (x, y); the darker pixel wins.
void stamp(Ink& page, const Ink& piece, int x, int y);

// Black on white.
Grey scan(const Ink& ink);

// Writes a PGM file, to look at.
Status save(const Grey& picture, const std::filesystem::path& path);

}  // namespace pg::render
