#include "ocr/layout/analysis/page_analysis.h"

#include <gmock/gmock.h>

#include "ocr/core/image_ops.h"
#include "ocr/layout/analysis/region.h"
#include "tests/support/engine_pictures.h"
#include "tests/support/print.h"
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

TEST_F(PageAnalysis, ArabicColumnsAreReadFromTheRight) {
    const LineBox right = set(700, 200, 18, 14), left = set(100, 200, 18, 14), headline = set(100, 60, 15, 1, 60);
    EXPECT_THAT(region_boxes(Language::Arabic), ElementsAre(headline, right, left));
}

TEST_F(PageAnalysis, AHeadlineInTheMiddleEndsTheColumnsAboveIt) {
    const LineBox upper_left = set(100, 60, 18, 8), upper_right = set(700, 60, 18, 8);
    const LineBox headline = set(100, 420, 15, 1, 60);
    const LineBox lower_left = set(100, 540, 18, 8), lower_right = set(700, 540, 18, 8);
    EXPECT_THAT(region_boxes(Language::English),
                ElementsAre(headline, upper_left, upper_right, lower_left, lower_right));
}

// A column runs the height of the page beside a headline that interrupts the other two columns. What lies above the
// headline is read first, then what lies below it, and then the column beside it.
TEST_F(PageAnalysis, AHeadlineAcrossTwoOfThreeColumnsCutsTheirSection) {
    for (const bool beside_on_the_left : {true, false}) {
        SCOPED_TRACE(beside_on_the_left ? "beside on the left" : "beside on the right");
        page = DibImage(1300, 1300, 1);
        const int beside_at = beside_on_the_left ? 40 : 900;
        const int first_at = beside_on_the_left ? 470 : 40;
        const int second_at = beside_on_the_left ? 900 : 470;
        const LineBox beside = set(beside_at, 60, 12, 28);
        const LineBox upper_first = set(first_at, 60, 12, 8), upper_second = set(second_at, 60, 12, 8);
        const LineBox headline = set(first_at, 420, 11, 1, 60);
        const LineBox lower_first = set(first_at, 560, 12, 14), lower_second = set(second_at, 560, 12, 14);
        EXPECT_THAT(region_boxes(Language::English),
                    ElementsAre(headline, upper_first, upper_second, lower_first, lower_second, beside));
    }
}

// The same page in print. Each region is named by the piece of the page that holds its middle.
TEST(PrintedPageAnalysis, AHeadlineAcrossTwoOfThreeColumnsCutsTheirSection) {
    const auto lines = [](int count) {
        static constexpr std::string_view kWords[] = {"harbour", "quiet", "rain",  "ferry", "lamp", "market", "bread",
                                                      "window",  "gull",  "stone", "river", "coat", "winter", "bell"};
        std::string text;
        for (int line = 0, word = 0; line < count; ++line) {
            std::string one;
            while (one.size() < 18) one += std::string(kWords[word++ % std::size(kWords)]) + ' ';
            text += one + (line + 1 < count ? "\n" : "");
        }
        return text;
    };
    struct Piece {
        const char* name;
        render::Ink ink;
        int x, y;
    };
    const Piece pieces[] = {
        {"headline", test::render_page("Storm over the bay", 64), 380, 420},
        {"upper middle", test::render_page(lines(7), 24), 380, 40},
        {"upper right", test::render_page(lines(7), 24), 800, 40},
        {"lower middle", test::render_page(lines(12), 24), 380, 560},
        {"lower right", test::render_page(lines(12), 24), 800, 560},
        {"beside", test::render_page(lines(26), 24), 0, 40},
    };
    render::Ink printed(1300, 1300);
    for (const Piece& piece : pieces) render::stamp(printed, piece.ink, piece.x, piece.y);

    const DaResult regions = DaAnalysis_Conn(test::binary_dib(printed), Language::English).value();
    std::vector<std::string> read;
    for (const DaBlockRecord& region : regions) {
        const int x = (region.box.left + region.box.right) / 2, y = (region.box.top + region.box.bottom) / 2;
        for (const Piece& piece : pieces)
            if (x >= piece.x && x < piece.x + piece.ink.width && y >= piece.y && y < piece.y + piece.ink.height)
                read.push_back(piece.name);
    }
    EXPECT_THAT(read, ElementsAre("headline", "upper middle", "upper right", "lower middle", "lower right", "beside"));
}

// Taken for two huge characters, such a paragraph would be thrown out as a picture.
// A row set in pieces far apart, such as a line of a commentary with its section numbers, is read piece by piece in the
// direction of the script, though a piece of figures stands lower than one of capitals, and a piece has a loose mark
// over it.
TEST(PrintedPageAnalysis, ThePiecesOfARowComeInTheirOrder) {
    const std::vector<std::string> pieces = {"play.", "17,", "Tecmessa.", "The Chorus."};
    render::Ink row(1400, 110);
    std::vector<int> starts;
    for (int i = 0, x = 10; i < std::ssize(pieces); ++i) {
        const render::Ink ink = test::render_page(pieces[i], {.style = {.em = 48}, .margin = 0});
        const int baseline_drop = pieces[i] == "17," ? 14 : 0;  // set low, as old figures are
        render::stamp(row, ink, x, 30 + baseline_drop);
        if (i == 2) render::stamp(row, render::Ink(8, 8, 255), x + ink.width / 2, 4);
        starts.push_back(x);
        x += ink.width + 180;
    }
    for (const auto& [language, expected] : {std::pair(Language::English, std::vector<int>{0, 1, 2, 3}),
                                             std::pair(Language::Arabic, std::vector<int>{3, 2, 1, 0})}) {
        const DaResult regions = DaAnalysis_Conn(test::binary_dib(row), language).value();
        std::vector<int> read;
        for (const DaBlockRecord& region : regions)
            for (int i = std::ssize(starts) - 1; i >= 0; --i)
                if (region.box.left >= starts[i] - 4) {
                    read.push_back(i);
                    break;
                }
        EXPECT_EQ(read, expected) << static_cast<int>(language);
    }
}

// Small Arabic print comes in pieces as low as specks, two or three to a word, and justified print sets them far
// apart. A page of it is text all the same.
TEST(PrintedPageAnalysis, APageOfSmallArabicPrintIsText) {
    const std::string text =
        "سار الولد إلى السوق    واشترى خبزا وجبنا\nوعاد إلى البيت    مسرعا قبل المطر\n"
        "هذا    كتاب    جديد    لنا    كلنا\nوكان الجو باردا في ذلك اليوم الطويل\n"
        "فجلس الناس حول النار يتحدثون\nعن الزرع والمطر    والأسعار في البلد";
    for (const double em : {18, 22}) {
        const DibImage page = test::binary_dib(test::render_page(text, {test::Typeface::ArabicSans, {.em = em}}));
        const DaResult regions = DaAnalysis_Conn(page, Language::Arabic).value();
        DibImage left = page;
        for (const DaBlockRecord& region : regions) left.fill(to_bottom_up(region.box, page.height()), false);
        EXPECT_LT(20 * count_ink(left, left.bounds()), count_ink(page, page.bounds())) << em << " px";
    }
}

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
