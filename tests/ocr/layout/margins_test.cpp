#include <gtest/gtest.h>

#include "ocr/layout/alpha/alpha_page.h"

namespace pg::ocr::layout {
namespace {

constexpr int kWidth = 1400, kHeight = 1000;
constexpr int kMargin = 100;  // pixels deep, of each dark margin

// Top-down rows, as the layout's boxes have them.
void ink(AlphaPage& page, const LineBox& box) {
    page.ink.fill({box.left, kHeight - 1 - box.top, box.right, kHeight - 1 - box.bottom}, true);
}

// A photograph that runs out into the dark margins beside it is one shape with them; measured without them, it is a
// picture of its own size, and the print in the margins' rows beside and below it stays out of that picture, on
// whichever edges the margins lie.
TEST(PictureMargins, APhotographRunningIntoMarginsOnAnyEdgeIsMeasuredWithoutThem) {
    constexpr LineBox kPhotograph{500, 100, 1000, 500};
    struct Margins {
        bool left, right, bottom;
    };
    for (const Margins margins : {Margins{true, false, true}, Margins{false, true, true}, Margins{true, true, false}}) {
        AlphaPage page{.ink = DibImage(kWidth, kHeight, 1)};
        if (margins.left) ink(page, {0, 0, kMargin - 1, kHeight - 1});
        if (margins.right) ink(page, {kWidth - kMargin, 0, kWidth - 1, kHeight - 1});
        if (margins.bottom) ink(page, {0, kHeight - kMargin, kWidth - 1, kHeight - 1});
        ink(page, kPhotograph);
        // Strips of ink from the photograph out to each margin, so that all are one shape.
        ink(page, {kMargin, 300, kPhotograph.left, 310});
        ink(page, {kPhotograph.right, 300, kWidth - kMargin - 1, 310});
        if (margins.bottom) ink(page, {700, kPhotograph.bottom, 710, kHeight - kMargin});
        labelComponents(page);
        ASSERT_EQ(page.oversized.size(), 1u) << margins.left << margins.right << margins.bottom;
        const LineBox& picture = page.oversized.front().first;
        EXPECT_GE(picture.left, kMargin) << margins.left << margins.right << margins.bottom;
        EXPECT_LT(picture.right, kWidth - kMargin) << margins.left << margins.right << margins.bottom;
        EXPECT_LT(picture.bottom, kHeight - kMargin) << margins.left << margins.right << margins.bottom;
    }
}

}  // namespace
}  // namespace pg::ocr::layout
