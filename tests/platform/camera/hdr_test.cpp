/*
 * Computes grey test photographs of one scene at chosen exposures and shifts, then checks that the
 * HDR code aligns them, fits their brightness and fuses them. lightAt gives the scene's light,
 * exposure turns it into clipped, gamma-coded levels, and contrastIn measures whether a patch
 * still shows its stripes. The expected offsets and gains follow from the arguments given to
 * exposure, so the tests need no picture files.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/camera/hdr_generator.h"

namespace pg::test {
namespace {

using namespace VXHDRGenerator;

constexpr QSize kSize{1500, 1000};
// Two striped patches: one deep in shadow, one far brighter than the reference exposure can show.
constexpr QRect kShadow{100, 100, 200, 100};
constexpr QRect kGlare{1200, 100, 200, 100};
constexpr int kStripe = 10;

// 1 is the reference exposure's white.
double lightAt(QPoint point) {
    const bool stripe = point.x() / kStripe % 2 == 1;
    if (kShadow.contains(point)) return stripe ? 0.004 : 0.002;
    if (kGlare.contains(point)) return stripe ? 12 : 5;
    // The background is made of tiles 37 by 29 pixels with light from 0.01 to 0.7. Adding 100
    // keeps both sums positive when a shift moves the point below zero, as x = 0 does with a shift
    // of 11.
    const unsigned tile = (point.x() + 100) / 37 * 7919U + (point.y() + 100) / 29 * 104729U;
    return 0.01 * std::pow(70.0, (tile * tile % 101) / 100.0);
}

QImage exposure(double stops, QPoint shift = {}) {
    QImage image(kSize, QImage::Format_RGB32);
    for (int y = 0; y < kSize.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kSize.width(); ++x) {
            // The clipping is what loses detail: the glare's 5 and 12 both end at level 255 at 0
            // stops, but at -4 stops they are 0.3125 and 0.75, which give levels 150 and 224.
            const double light = std::min(1.0, lightAt(QPoint(x, y) - shift) * std::exp2(stops));
            const int level = qRound(255 * std::pow(light, 1 / 2.2));
            row[x] = qRgb(level, level, level);
        }
    }
    return image;
}

// Between the two pixels on either side of a stripe's edge, so a picture that is one pixel off has none.
int contrastIn(const QImage& image, const QRect& patch) {
    const QPoint edge(patch.left() + 5 * kStripe, patch.center().y());
    return qGray(image.pixel(edge)) - qGray(image.pixel(edge - QPoint(1, 0)));
}

QImage plain(QSize size, int level) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(qRgb(level, level, level));
    return image;
}

TEST(HDR, ShiftedExposuresAlignAndFuseWithDetailInShadowAndGlare) {
    const std::vector<QPoint> shifts{{11, -6}, {}, {-3, 13}};
    const std::vector bracket{exposure(-4, shifts[0]), exposure(0), exposure(2, shifts[2])};
    ASSERT_EQ(contrastIn(bracket[1], kGlare), 0);

    const std::vector<QPoint> offsets = alignmentOffsets(bracket);
    EXPECT_EQ(offsets, shifts);

    const QImage fused = hdrImageByImages(bracket, offsets);
    EXPECT_GE(contrastIn(fused, kGlare), 20);
    EXPECT_GT(contrastIn(fused, kShadow), contrastIn(bracket[1], kShadow));
}

TEST(HDR, TheFitFindsTheGainOfAnExposureThoughItsPartnerClips) {
    for (const double stops : {-4.0, 2.0}) {
        const auto mapping = calculateHdrParam(exposure(stops), exposure(0), {});
        ASSERT_TRUE(mapping);
        // Levels grow with light to the power 1/2.2, so an exposure of -4 stops needs a gain of
        // 2^(4/2.2), about 3.53, to match the reference, and one of 2 stops about 0.53.
        EXPECT_NEAR(mapping->a, std::exp2(-stops / 2.2), 0.05) << stops;
        EXPECT_NEAR(mapping->b, 0, 2) << stops;
    }
}

TEST(HDR, BracketsWithNothingToFuse) {
    const QImage scene = exposure(0);
    const QImage dark = plain(kSize, 2);
    EXPECT_EQ(hdrImageByImages({scene, scene, scene}), scene);
    EXPECT_EQ(hdrImageByImages({dark, dark, dark}), dark);
    EXPECT_EQ(hdrImageByImages({dark, scene}), scene);
    EXPECT_EQ(hdrImageByImages({dark}), dark);
    EXPECT_TRUE(hdrImageByImages({}).isNull());
    // The offset is larger than the picture's width of 1500, so the shifted picture lies wholly
    // outside the scene.
    EXPECT_EQ(hdrImageByImages({dark, scene, dark}, {{5000, 0}}), scene) << "no pixel in common";

    EXPECT_TRUE(computeMedianLuminance(dark, dark.rect()).noisy);
    EXPECT_EQ(alignmentOffsets({dark, scene, plain({1, 1}, 9)}), std::vector<QPoint>(3));
}

}  // namespace
}  // namespace pg::test
