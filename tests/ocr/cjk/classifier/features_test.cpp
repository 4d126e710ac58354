/*
 * Checks the scaling to a 64 by 64 image and the features taken from it, using shapes simple
 * enough for each expected number to be worked out by hand.
 */
#include "ocr/cjk/classifier/features.h"

#include <gtest/gtest.h>

#include "tests/ocr/cjk/classifier/printed_characters.h"

namespace pg::ocr::cjk {
namespace {

// Offsets into the feature vector: 16 depths for each of four sides, as many changes of depth, a
// mesh of 16 by 16 cells from 128, and from 384 zones of 8 by 8 pixels with 4 counts each.
constexpr int kLeft = 0, kTop = 16, kRight = 32, kBottom = 48, kChange = 64, kMesh = 128, kDirection = 384;

TEST(CjkFeatures, NormalisingGivesInkMoreRoomThanPaper) {
    // The columns weigh 8, 4 and 4, so they end at 31, 47 and 63, and the first takes all up to halfway to the second.
    const NormalImage image = normalize(drawn({"#..", "#..", "#..", "#.."}));
    for (const std::uint64_t row : image) EXPECT_EQ(row, (1ULL << 40) - 1);

    EXPECT_EQ(normalize(solid(1, 1))[63], ~0ULL);
    // An image without ink, or without any size, gives an empty result.
    EXPECT_EQ(normalize(CjkCharBitmap(5, 300)), NormalImage{});
    EXPECT_EQ(normalize(CjkCharBitmap()), NormalImage{});
}

TEST(CjkFeatures, DescribeARectangleFromAllFourSides) {
    NormalImage image{};  // columns 10 to 61 of rows 6 to 23
    std::fill(image.begin() + 6, image.begin() + 24, (1ULL << 62) - (1ULL << 10));
    const Features features = extract_features(image);

    EXPECT_EQ(features[kLeft + 0], 4 * 32);
    // Each value sums four rows, and a row without ink counts as 32. Rows 4 and 5 are blank and
    // rows 6 and 7 start at column 10, giving 84.
    EXPECT_EQ(features[kLeft + 1], 2 * 32 + 2 * 10);
    EXPECT_EQ(features[kRight + 2], 4 * 2);
    EXPECT_EQ(features[kTop + 2], 2 * 32 + 2 * 6);
    // The ink lies 40 rows above the bottom edge, but a depth stops at 32.
    EXPECT_EQ(features[kBottom + 5], 4 * 32);
    EXPECT_EQ(features[kChange + kLeft + 0], 32);
    // Between rows 23 and 24 the depth jumps from 10 to 32.
    EXPECT_EQ(features[kChange + kLeft + 6], 32 - 10);
    EXPECT_EQ(features[kChange + kTop + 15], 32 - 6);

    // Rows 4 to 7 and columns 8 to 11 hold ink only at rows 6 and 7, columns 10 and 11.
    EXPECT_EQ(features[kMesh + 16 * 1 + 2], 4);
    EXPECT_EQ(features[kMesh + 16 * 2 + 15], 8);
    EXPECT_EQ(features[kMesh + 16 * 3 + 8], 16);

    const auto zone = [&](int row, int column) {
        const auto* counts = &features[kDirection + 32 * row + 4 * column];
        return std::vector<int>(counts, counts + 4);
    };
    EXPECT_EQ(zone(0, 3), (std::vector{8, 0, 0, 0}));
    EXPECT_EQ(zone(1, 1), (std::vector{0, 0, 8, 0}));
    EXPECT_EQ(zone(1, 3), (std::vector{0, 0, 0, 0}));
    // This zone holds the top left corner: five pixels of the top edge, one of the left edge and
    // the corner itself, counted as a diagonal.
    EXPECT_EQ(zone(0, 1), (std::vector{5, 0, 1, 1}));
}

}  // namespace
}  // namespace pg::ocr::cjk
