#pragma once

#include "tools/train/cjk/projection.h"

namespace pg::train::cjk {

// The metric is learnt in a space of this many discriminant directions, the strongest first. Along each, the samples
// of a class have a standard deviation of about `kWideUnit`.
inline constexpr int kWideDimensions = 256;
inline constexpr float kWideUnit = 512;

struct WideSample {
    std::array<std::int16_t, kWideDimensions> values{};
    ShapeFlags shape;
    int family = 0;
};

// The mixture of those directions, a row for each of a model's dimensions, under which a sample lies nearer to its own
// glyph than to any rival, in city-block distance. A sample is only ever compared with glyphs as OTHER font families
// draw them, so what is learnt is to read a face that the model has not seen.
Matrix learn_metric(const ClassLayout& layout, std::span<const Glyph> glyphs,
                    const std::vector<std::vector<WideSample>>& samples);

}  // namespace pg::train::cjk
