#include "ocr/engine/page/page_room.h"

#include <gtest/gtest.h>

#include <vector>

namespace pg::ocr {
namespace {

// A line of characters 10 pixels wide and 20 high, side by side from `left`, on the row from `top`.
PageLine line_of(int characters, int left, int top) {
    PageLine line;
    for (int i = 0; i < characters; ++i)
        line.chars.push_back({{left + 10 * i, top, left + 10 * i + 9, top + 19}, u"8"});
    line.box = box_around(line.chars);
    return line;
}

// The dots of worn digits, strung by the layout into a line inside the number, are read again after it and left out;
// they take no records, so a page filled to its last record is not made too large by them. Any other line that does
// not fit is.
TEST(PageRoom, LeavesOutALineReadAgainEvenWhenThePageIsFull) {
    PageRoom room(5);
    std::vector<PageLine> region;
    region.push_back(line_of(3, 0, 0));
    EXPECT_EQ(room.take(region.back(), {}), PageRoom::Verdict::Taken);  // three characters, its line and its block
    EXPECT_EQ(room.left(), 0u);

    PageLine dots = line_of(2, 5, 5);
    dots.box.bottom = dots.box.top + 9;
    EXPECT_EQ(room.take(dots, region), PageRoom::Verdict::ReadAgain);
    EXPECT_EQ(room.take(line_of(1, 0, 30), region), PageRoom::Verdict::TooLarge);
    EXPECT_EQ(room.left(), 0u);
}

TEST(PageRoom, CountsABlockWithTheFirstLineOfEachRegion) {
    PageRoom room(9);
    const PageLine first = line_of(2, 0, 0);
    EXPECT_EQ(room.take(first, {}), PageRoom::Verdict::Taken);
    EXPECT_EQ(room.left(), 5u);
    const std::vector<PageLine> region{first};
    EXPECT_EQ(room.take(line_of(4, 0, 30), region), PageRoom::Verdict::Taken);  // just fits
    EXPECT_EQ(room.left(), 0u);
    EXPECT_EQ(room.take(line_of(1, 0, 60), {}), PageRoom::Verdict::TooLarge);
}

}  // namespace
}  // namespace pg::ocr
