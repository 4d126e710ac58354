#include "ocr/layout/row_bands.h"

#include <gmock/gmock.h>

#include <set>

namespace pg::ocr::layout {
namespace {

using testing::UnorderedElementsAreArray;

struct RowBandsTest : testing::Test {
    // Rows count from the bottom; each line spans rows `bottom` to `top`.
    void add(int bottom, int top) { pool.addLine(block, last_child(*block), nullptr, {0, top, 9, bottom}); }

    NodePool pool;
    LayoutNode* block = pool.addBlock(nullptr, nullptr, {});
};

TEST_F(RowBandsTest, FindsEveryLineThatReachesTheRowsOnce) {
    // Lines 64 rows apart, one that spans many bands, and one a row above the last.
    for (int bottom = 0; bottom < 640; bottom += 64) add(bottom, bottom + 20);
    add(0, 639);
    add(661, 670);
    for (const int widen : {0, 1}) {
        RowBands bands(*block, widen);
        ASSERT_EQ(bands.size(), 12);
        for (int row = 0; row < 700; row += 7) {
            std::vector<int> expected;
            for (int place = 0; place < bands.size(); ++place) {
                const LayoutRect& box = bands.line(place)->box;
                if (box.bottom - widen <= row + 1 && row <= box.top + widen) expected.push_back(place);
            }
            const std::vector<int>& found = bands.near(row + 1, row);
            // A few more may come, but each line only once and none that reaches the rows is missed.
            EXPECT_EQ(std::set<int>(found.begin(), found.end()).size(), found.size()) << row;
            for (const int place : expected) EXPECT_THAT(found, testing::Contains(place)) << row << " " << widen;
        }
    }
}

TEST_F(RowBandsTest, LinesFarOffThePageAreAllNearEveryRow) {
    add(0, 10);
    add(1 << 22, (1 << 22) + 10);
    add(-5000, -4990);
    RowBands bands(*block, 0);
    EXPECT_THAT(bands.near(0, 0), UnorderedElementsAreArray({0, 1, 2}));
    EXPECT_TRUE(RowBands(*pool.addBlock(nullptr, nullptr, {}), 1).near(0, 10).empty());
}

}  // namespace
}  // namespace pg::ocr::layout
