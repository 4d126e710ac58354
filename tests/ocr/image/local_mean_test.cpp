#include "ocr/image/local_mean.h"

#include <gtest/gtest.h>

#include "tools/render/random.h"

namespace pg::ocr {
namespace {

// Where the window fits, each pixel is the mean of its square, rounded down; for widths about the thirty-two pixels
// that are taken at a time, levels up to the brightest, and every window. The mean written over the grey itself is the
// same picture, rims and all, down to pictures lower than the window.
TEST(BoxMean, IsTheMeanOfEachSquare) {
    render::Random random({10});
    for (const auto& [width, height] : {std::pair(7, 9), std::pair(38, 12), std::pair(39, 8), std::pair(70, 20),
                                        std::pair(301, 33), std::pair(45, 6), std::pair(40, 2), std::pair(67, 1203)}) {
        DibImage grey(width, height, 8);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                grey.row(y)[x] = static_cast<std::uint8_t>(y % 4 == 0 ? 255 : random.below(256));
        for (const int window : {3, 5, 7}) {
            const int half = window / 2;
            const DibImage mean = box_mean(grey, window);
            int differing = 0;
            for (int y = half; y < height - half; ++y) {
                for (int x = half; x < width - half; ++x) {
                    int sum = 0;
                    for (int dy = -half; dy <= half; ++dy)
                        for (int dx = -half; dx <= half; ++dx) sum += grey.row(y + dy)[x + dx];
                    differing += mean.row(y)[x] != sum / (window * window);
                }
            }
            EXPECT_EQ(differing, 0) << width << " x " << height << ", window " << window;

            for (const int threads : {1, 4}) {
                DibImage over = grey;
                box_mean_in_place(over, window, threads);
                int differing_over = 0;
                for (int y = 0; y < height; ++y)
                    for (int x = 0; x < width; ++x) differing_over += over.row(y)[x] != mean.row(y)[x];
                EXPECT_EQ(differing_over, 0)
                    << width << " x " << height << ", window " << window << ", in place on " << threads;
            }
        }
    }
}

}  // namespace
}  // namespace pg::ocr
