/*
 * Checks the discriminant analysis and the clustering on small made-up data whose right answers
 * can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "tools/train/common/k_medians.h"
#include "tools/train/common/lda.h"

namespace pg::train {
namespace {

TEST(Lda, PrefersTheQuietFeatureThatSeparatesToTheLoudOneThatDoesNot) {
    const Scatter scatter = measure_scatter(2, 4, [](std::size_t index) {
        render::Random random({index});
        ClassSamples one{Matrix(2)};
        // The first feature is loud but centred on 0 in every class; the second is centred on the
        // class number, 0 to 3, with a quarter of the noise.
        for (int i = 0; i < 2000; ++i) one.samples.add_row(std::array{50 * random.bell(), index + random.bell() / 4});
        return one;
    });
    const Matrix directions = discriminant_directions(scatter, 1, 0);

    EXPECT_NEAR(directions[0][0], 0, 0.01);
    // The direction is scaled to a spread of 1 within a class, and 0.25 * 4 = 1. Its sign is free,
    // hence the absolute value.
    EXPECT_NEAR(std::abs(directions[0][1]), 4, 0.2);
}

TEST(KMedians, FindsGroupsAndStopsAtTheNumberOfDistinctPoints) {
    Matrix points(1);
    for (const float value : {1, 2, 9, 1000, 1001, 1002}) points.add_row(std::array{value});
    render::Random random({1});

    const Clustering two = k_medians(points, 2, random);
    // The group 1, 2, 9 has the median 2, where a mean would give 4.
    EXPECT_EQ(two.centres[two.cluster_of_point.front()][0], 2);
    EXPECT_EQ(two.centres[two.cluster_of_point.back()][0], 1001);
    EXPECT_EQ(k_medians(points, 10, random).centres.rows(), 6u);
}

}  // namespace
}  // namespace pg::train
