#include "ocr/image/pixel_mask.h"

#include <gtest/gtest.h>

#include "tools/render/random.h"

namespace pg::ocr {
namespace {

// The bits of the packed image are those that painting each marked run as ink gives, padding included.
TEST(PixelMask, PacksIntoTheImageThatPaintingItsRunsGives) {
    render::Random random({5});
    for (const int width : {1, 7, 8, 9, 16, 31, 63, 64, 65, 70, 128, 131}) {
        PixelMask mask(width, 5);
        for (int y = 0; y < mask.height(); ++y)
            for (int x = 0; x < width; ++x) mask.row(y)[x] = random.below(100) < 50;
        DibImage painted(width, mask.height(), 1, 200);
        for (const InkRun& run : mask.runs()) painted.fill({run.first, run.row, run.last, run.row}, true);
        const DibImage packed = mask.to_binary(200);
        EXPECT_TRUE(std::ranges::equal(packed.bits(), painted.bits())) << width;
        EXPECT_EQ(packed.dpi(), 200);
    }
}

}  // namespace
}  // namespace pg::ocr
