/*
 * Groups points around centres that are medians, column by column, under the city-block distance.
 * k_medians draws spread-out starting centres, then alternates between moving the centres to the
 * medians of their members and assigning the points again, until no point changes its cluster or
 * the rounds run out.
 */
#include "tools/train/common/k_medians.h"

#include <algorithm>
#include <limits>
#include <numeric>

#include "tools/train/common/eigen_view.h"

namespace pg::train {
namespace {

// Each further centre is a point drawn with a chance that grows with its distance from the centres so far.
Matrix spread_centres(const Matrix& points, std::size_t k, render::Random& random) {
    Matrix centres(points.columns());
    std::vector<double> distances(points.rows(), std::numeric_limits<double>::max()), running(points.rows());
    for (std::size_t chosen = random.below(points.rows());;) {
        centres.add_row(points[chosen]);
        if (centres.rows() >= k) return centres;
        // Only the latest centre needs comparing, as distances already holds the nearest of the
        // earlier ones.
        for (std::size_t i = 0; i < points.rows(); ++i)
            distances[i] = std::min<double>(distances[i], city_block(points[i], points[chosen]));
        std::partial_sum(distances.begin(), distances.end(), running.begin());
        // A total of zero means that every point equals some centre, so there are fewer distinct
        // points than k.
        if (running.back() == 0) return centres;
        // Distances 0, 3, 1 add up to 0, 3, 4: a draw of 0 picks index 1, and 3.5 picks index 2.
        // Searching one short of the end keeps a draw of the full total in range.
        chosen =
            std::upper_bound(running.begin(), running.end() - 1, random.between(0, running.back())) - running.begin();
    }
}

// Answers whether any point changed its cluster.
bool assign_points(const Matrix& points, Clustering& clustering) {
    bool changed = false;
    double sum = 0;
    for (std::size_t i = 0; i < points.rows(); ++i) {
        const Nearest centre = nearest(clustering.centres, points[i]);
        changed |= clustering.cluster_of_point[i] != centre.index;
        clustering.cluster_of_point[i] = centre.index;
        sum += centre.distance;
    }
    clustering.mean_distance = sum / static_cast<double>(points.rows());
    return changed;
}

void move_centres(const Matrix& points, Clustering& clustering) {
    std::vector<std::vector<std::size_t>> members(clustering.centres.rows());
    for (std::size_t i = 0; i < points.rows(); ++i) members[clustering.cluster_of_point[i]].push_back(i);

    std::vector<float> values;
    for (std::size_t cluster = 0; cluster < members.size(); ++cluster) {
        // A cluster without members has no median and keeps its old centre.
        if (members[cluster].empty()) continue;
        for (int column = 0; column < points.columns(); ++column) {
            values.clear();
            for (const std::size_t member : members[cluster]) values.push_back(points[member][column]);
            const auto middle = values.begin() + std::ssize(values) / 2;
            std::ranges::nth_element(values, middle);
            // With 1, 9, 4, 2 the middle is 4 and the largest value before it is 2, so the centre
            // gets 3. An odd count averages the middle with itself.
            const float lower = values.size() % 2 ? *middle : *std::max_element(values.begin(), middle);
            clustering.centres[cluster][column] = (lower + *middle) / 2;
        }
    }
}

}  // namespace

float city_block(std::span<const float> a, std::span<const float> b) {
    using Row = Eigen::Map<const Eigen::ArrayXf>;
    return (Row(a.data(), std::ssize(a)) - Row(b.data(), std::ssize(b))).abs().sum();
}

Nearest nearest(const Matrix& centres, std::span<const float> point) {
    Nearest best{0, std::numeric_limits<float>::max()};
    // The strict comparison gives a tie to the lower index, so equal distances do not move points
    // back and forth.
    for (std::size_t i = 0, count = centres.rows(); i < count; ++i)
        if (const float distance = city_block(centres[i], point); distance < best.distance) best = {i, distance};
    return best;
}

Clustering k_medians(const Matrix& points, int k, render::Random& random, int most_rounds) {
    if (points.rows() == 0) return {Matrix(points.columns())};

    Clustering clustering{spread_centres(points, k, random), std::vector<std::size_t>(points.rows())};
    // The answer is ignored: every cluster index starts at 0, so "no change" would not yet mean
    // that the centres are medians.
    assign_points(points, clustering);
    for (int round = 0; round < most_rounds; ++round) {
        move_centres(points, clustering);
        // Assigning ends each round, so the clusters and the mean distance match the centres that
        // are returned.
        if (!assign_points(points, clustering)) break;
    }
    return clustering;
}

}  // namespace pg::train
