#pragma once

#include "tools/train/cjk/samples.h"
#include "tools/train/common/matrix.h"

namespace pg::train::cjk {

// A model's last dimension does not depend on the character: it holds the constant that a template adds to its
// distance. The others describe the shape.
inline constexpr int kShapeDimensions = kDimensions - 1;

// Directions in feature space, in the integers that a model file holds.
class Projection {
public:
    // The projected values are those of `directions`, centred on `origin`. Weights beyond 16 bits are cut.
    Projection(const Matrix& directions, std::span<const float> origin, int shift);

    int dimensions() const { return static_cast<int>(offsets_.size()); }
    void apply(const Features& features, std::span<std::int16_t> projected) const;

    std::span<const std::int16_t> weights() const { return weights_; }
    std::span<const std::int32_t> offsets() const { return offsets_; }

private:
    std::vector<std::int16_t> weights_;
    std::vector<std::int32_t> offsets_;
    int shift_;
};

struct LearntDirections {
    Matrix directions;          // a row for each of a model's dimensions, the last all zero; of arbitrary scale
    std::vector<float> origin;  // the features of an average character
};

// Starts from linear discriminant analysis, which parts all classes alike, and then turns the directions towards
// what parts each glyph from its look-alikes when it comes in an unfamiliar face.
LearntDirections learn_directions(const ClassLayout& layout, std::span<const Glyph> glyphs, const SampleSets& samples);

}  // namespace pg::train::cjk
