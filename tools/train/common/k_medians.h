#pragma once

#include "tools/render/random.h"
#include "tools/train/common/matrix.h"

namespace pg::train {

// The sum of the absolute differences, which is the distance that the engine's matchers use.
float city_block(std::span<const float> a, std::span<const float> b);

struct Nearest {
    std::size_t index = 0;
    float distance = 0;
};

// There must be at least one centre.
Nearest nearest(const Matrix& centres, std::span<const float> point);

struct Clustering {
    Matrix centres;
    std::vector<std::size_t> cluster_of_point;
    double mean_distance = 0;  // from a point to its centre
};

// Up to k centres, each the median of the points that are nearest to it; fewer when the points are too few.
Clustering k_medians(const Matrix& points, int k, render::Random& random, int most_rounds = 12);

}  // namespace pg::train
