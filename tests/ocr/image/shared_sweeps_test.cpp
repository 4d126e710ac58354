#include <gtest/gtest.h>

#include "ocr/core/image_ops.h"
#include "ocr/image/binarizer.h"
#include "ocr/image/edge_analysis.h"
#include "tests/support/engine_pictures.h"
#include "tests/support/print.h"
#include "tools/render/random.h"

namespace pg::ocr {
namespace {

bool same_pixels(const DibImage& one, const DibImage& other) {
    return one.width() == other.width() && one.height() == other.height() &&
           std::ranges::equal(one.bits(), other.bits());
}

bool same_marks(const PixelMask& one, const PixelMask& other) {
    for (int y = 0; y < one.height(); ++y)
        if (!std::equal(one.row(y), one.row(y) + one.width(), other.row(y))) return false;
    return true;
}

// Rows shared among threads must give what one thread gives, whichever strip a row falls in and whatever the sizes.
TEST(SharedSweeps, GiveWhatOneThreadGives) {
    render::Random random({4});
    for (const auto& [width, height] : {std::pair(40, 130), std::pair(97, 1100), std::pair(300, 2101)}) {
        DibImage grey(width, height, 8);
        for (std::uint8_t& level : grey.bits()) level = static_cast<std::uint8_t>(96 + random.below(64));
        for (int y = height / 3; y < height / 2; ++y) std::fill_n(grey.row(y) + width / 4, width / 2, 20);
        for (const int threads : {2, 3, 4, 7}) {
            for (const int window : {3, 5, 7}) {
                const DibImage mean = box_mean(grey, window);
                EXPECT_TRUE(same_pixels(box_mean(grey, window, threads), mean)) << window << ", " << threads;
                const ContrastStats alone = contrast_stats(grey, mean);
                const ContrastStats shared = contrast_stats(grey, mean, threads);
                EXPECT_EQ(shared.contrast, alone.contrast);
                EXPECT_EQ(shared.mean_difference, alone.mean_difference);
                EXPECT_EQ(shared.strong_ratio, alone.strong_ratio);
                EXPECT_EQ(shared.strong, alone.strong);
                EXPECT_TRUE(same_marks(edge_map(mean, alone.contrast, threads), edge_map(mean, alone.contrast)));
            }
            EXPECT_TRUE(same_pixels(upscale2x(grey, threads), upscale2x(grey)));
        }
    }
}

TEST(SharedSweeps, BinariseAPageAsOneThreadDoes) {
    std::string text;
    for (int line = 0; line < 12; ++line) text += "Shared rows read the same in any strip\n";
    const DibImage page = test::grey_dib(test::photograph(test::render_page(text, 30)));
    for (const bool doubled : {false, true}) {
        const auto alone = OcrBinarize(page, {.interpolate = doubled});
        const auto shared = OcrBinarize(page, {.interpolate = doubled, .threads = 4});
        ASSERT_TRUE(alone && shared);
        EXPECT_TRUE(same_pixels(*shared, *alone)) << doubled;
    }
}

}  // namespace
}  // namespace pg::ocr
