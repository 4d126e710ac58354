#include "ocr/layout/analysis/page_analysis.h"

#include <gmock/gmock.h>

#include "ocr/core/image_ops.h"
#include "ocr/layout/analysis/region.h"
#include "tools/render/random.h"

namespace pg::ocr::layout {
namespace {

using testing::ElementsAre;

// Pages of hollow squares, which the layout takes for characters.
class PageAnalysis : public testing::Test {
protected:
    // A block whose lines, or columns, lie further apart than their characters. Answers its box.
    LineBox set(int left, int top, int across, int down, int size = 24, bool vertical = false) {
        const int along_pitch = size + size / 6, line_pitch = size + size * 2 / 3;
        LineBox block{left, top, left, top};
        for (int column = 0; column < across; ++column) {
            for (int row = 0; row < down; ++row) {
                const int x = left + column * (vertical ? line_pitch : along_pitch);
                const int y = top + row * (vertical ? along_pitch : line_pitch);
                const LineBox square{x, y, x + size - 1, y + size - 1};
                page.fill(to_bottom_up(square, page.height()), true);
                page.fill(to_bottom_up({x + 4, y + 4, x + size - 5, y + size - 5}, page.height()), false);
                block = united(block, square);
            }
        }
        return block;
    }

    std::vector<LineBox> region_boxes(Language language) {
        regions = DaAnalysis_Conn(page, language).value();
        std::vector<LineBox> boxes;
        for (const DaBlockRecord& region : regions) boxes.push_back(region.box);
        return boxes;
    }

    DibImage page{1300, 1300, 1};
    DaResult regions;
};

TEST_F(PageAnalysis, AHeadlineComesBeforeItsColumns) {
    const LineBox right = set(700, 200, 18, 14), left = set(100, 200, 18, 14), headline = set(100, 60, 15, 1, 60);
    EXPECT_THAT(region_boxes(Language::English), ElementsAre(headline, left, right));
}

TEST_F(PageAnalysis, AHeadlineInTheMiddleEndsTheColumnsAboveIt) {
    const LineBox upper_left = set(100, 60, 18, 8), upper_right = set(700, 60, 18, 8);
    const LineBox headline = set(100, 420, 15, 1, 60);
    const LineBox lower_left = set(100, 540, 18, 8), lower_right = set(700, 540, 18, 8);
    EXPECT_THAT(region_boxes(Language::English),
                ElementsAre(headline, upper_left, upper_right, lower_left, lower_right));
}

// Taken for two huge characters, such a paragraph would be thrown out as a picture.
TEST_F(PageAnalysis, TightLinesWithOneGapBetweenThemKeepTheSizeOfTheirCharacters) {
    NodePool pool;
    Page analysed(pool, 1300, 1300);
    Region& region = analysed.make_region({0, 829, 999, 0}, false);
    for (int row = 0; row < 20; ++row) {
        const int bottom = 40 * row + (row >= 10 ? 25 : 0);
        LayoutNode* line = pool.addLine(&region, nullptr, region.firstChild, {0, bottom + 44, 999, bottom});
        pool.addChar(line, nullptr, nullptr, {0, bottom + 29, 19, bottom});
    }
    measureLinePitch(region);
    EXPECT_EQ(region.charSize, 30);
}

TEST_F(PageAnalysis, TiersOfVerticalTextAreReadFromTheTop) {
    const LineBox upper = set(100, 60, 20, 16, 24, true), lower = set(100, 800, 20, 16, 24, true);
    ASSERT_THAT(region_boxes(Language::Japanese), ElementsAre(upper, lower));
    EXPECT_TRUE(regions[0].vertical && regions[1].vertical);
}

TEST_F(PageAnalysis, MasksLeaveEveryCharacterToExactlyOneRegion) {
    // Text that runs round a corner, and large type that reaches into that corner from outside.
    set(100, 60, 24, 6);
    set(100, 300, 10, 8);
    set(560, 380, 8, 3, 64);
    ASSERT_EQ(region_boxes(Language::English).size(), 2u);

    int ink = 0;
    for (const DaBlockRecord& region : regions) {
        DibImage part = crop_dib(page, to_bottom_up(region.box, page.height()));
        DaMaskBlockImage(part, 1, region);
        ink += count_ink(part, part.bounds());
    }
    EXPECT_FALSE(regions[0].masks.empty() && regions[1].masks.empty());
    EXPECT_EQ(ink, count_ink(page, page.bounds()));
}

TEST_F(PageAnalysis, AnyJumbleOfBlocksGivesRegionsOnThePage) {
    for (std::uint64_t seed = 0; seed < 60; ++seed) {
        render::Random random({seed});
        const auto below = [&](int limit) { return static_cast<int>(random.below(limit)); };
        page = DibImage(1300, 1300, 1);
        for (int block = below(30); block >= 0; --block)
            set(below(1200), below(1200), 1 + below(12), 1 + below(8), random.chance(0.2) ? 50 : 20,
                random.chance(0.4));

        for (const Language language : {Language::English, Language::Japanese})
            for (const DaBlockRecord& region : DaAnalysis_Conn(page, language).value_or(DaResult{}))
                EXPECT_EQ(united(region.box, {0, 0, 1299, 1299}), (LineBox{0, 0, 1299, 1299})) << seed;
    }
}

}  // namespace
}  // namespace pg::ocr::layout
