#include "ocr/script/complex/arabic/rtl/ink_probes.h"

#include <gtest/gtest.h>

namespace pg::ocr::script::arabic {
namespace {

// The count of a row's ink is taken a byte at a time; it must agree with the pixels, edges and all.
TEST(ArabicInkProbes, CountsARowsInkAsItsPixels) {
    DibImage page(21, 3, 1);
    for (int x : {0, 1, 2, 7, 8, 9, 15, 16, 17, 18, 19, 20}) page.set_ink(x, 1);
    page.set_ink(4, 0);
    const PageInk ink(page);
    for (int y = -1; y <= 3; ++y)
        for (int left = -10; left <= 30; ++left)
            for (int end = left - 1; end <= 31; ++end) {
                int expected = 0;
                for (int x = left; x < end; ++x) expected += ink(x, y);
                ASSERT_EQ(ink.in_row(y, left, end), expected) << "row " << y << " from " << left << " to " << end;
            }
}

}  // namespace
}  // namespace pg::ocr::script::arabic
