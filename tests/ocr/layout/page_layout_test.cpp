#include "ocr/layout/page_layout.h"

#include <gtest/gtest.h>

#include "ocr/core/image_ops.h"
#include "ocr/core/language_profile.h"
#include "ocr/layout/layout_geometry.h"
#include "tests/ocr/layout/page_lines.h"
#include "tests/support/engine_pictures.h"
#include "tests/support/print.h"
#include "tools/render/random.h"

namespace pg::ocr::layout {
namespace {

using test::binary_dib;

constexpr std::string_view kEnglish =
    "A jug of quince jelly, slightly warm,\nsat by the window; nobody minded.\n"
    "\"Is it yours?\" asked Philippa, idly.\nIt wasn't. We ate it anyway in July.";
constexpr std::string_view kChinese =
    "今天早上，我们一起去公园散步。\n小河旁边有三棵很高的柳树和花，\n孩子们在草地上放风筝做游戏呢。\n"
    "回家以后大家都觉得非常的高兴。";
constexpr std::string_view kJapanese =
    "今朝は、みんなで公園を散歩した。\n小川のそばには高い柳の木があり、\n子どもたちはボールで遊んでいた。\n"
    "家に帰ってから昼ご飯を食べました";
constexpr std::string_view kKorean =
    "오늘 아침에 우리는 공원을 걸었다\n작은 강 옆에는 높은 나무가 있고\n아이들은 잔디에서 연을 날렸으며\n"
    "집에 돌아와서 점심을 맛있게 먹었다";

TEST(PageLayout, FindsEveryLineInOrderOnLevelAndSlopingPages) {
    const std::pair<Language, std::string_view> texts[] = {
        {Language::English, kEnglish},
        {Language::Vietnamese,
         "Sáng nay chúng tôi đi dạo ở công viên\nBên bờ sông có những cây liễu rất cao\n"
         "Trẻ em thả diều trên bãi cỏ xanh mướt\nVề nhà ai cũng thấy vui vẻ và khỏe"},
        {Language::Thai,
         "เช้านี้พวกเราไปเดินเล่นที่สวนสาธารณะ\nริมน้ำมีต้นไม้สูงใหญ่อยู่หลายต้น\nเด็กเล่นว่าวกันอยู่บนสนามหญ้า\n"
         "กลับถึงบ้านแล้วทุกคนก็มีความสุข"},
        {Language::Arabic,
         "ذهبنا هذا الصباح إلى الحديقة معا\nوكانت بجانب النهر أشجار عالية\nولعب الأطفال بالكرة على العشب\n"
         "ثم عدنا إلى البيت ونحن سعداء"},
        {Language::Hindi,
         "आज सुबह हम सब बगीचे में घूमने गए\nनदी के किनारे ऊंचे पेड़ खड़े थे\nबच्चे घास पर पतंग उड़ा रहे थे\n"
         "घर लौटकर सब लोग बहुत खुश हुए"},
        {Language::ChineseSimplified, kChinese},
        {Language::Japanese, kJapanese},
        {Language::Korean, kKorean}};
    for (const auto& [language, text] : texts) {
        for (const double degrees : {0, 2}) {
            SCOPED_TRACE(testing::Message() << language_info(language)->name << " at " << degrees);
            const DibImage page = binary_dib(test::render_page(
                text, {.typeface = test::typeface_for(text), .style = {.degrees = degrees}, .leading = 2}));
            const std::vector<LineBox> lines = lines_of(page, {.language = language});
            EXPECT_EQ(lines.size(), 4u);
            EXPECT_TRUE(std::ranges::is_sorted(lines, {}, &LineBox::top));
            EXPECT_TRUE(hold_all_ink(lines, page));
        }
    }
}

// Justified print may set a lone "I", an initial or a small letter between wide spaces. Cut from both sides, it is a
// line of one letter: a word, not a speck.
TEST(PageLayout, KeepsALoneLetterThatWideSpacesCutOff) {
    const std::pair<test::Typeface, double> prints[] = {
        {test::Typeface::Sans, 36},        {test::Typeface::Sans, 44},       {test::Typeface::Sans, 52},
        {test::Typeface::Serif, 36},       {test::Typeface::Serif, 44},      {test::Typeface::Serif, 52},
        {test::Typeface::SerifItalic, 44}, {test::Typeface::SerifItalic, 52}};
    const auto spaced = [](std::initializer_list<std::string_view> words, int spaces) {
        std::string line;
        for (const std::string_view word : words)
            line += (line.empty() ? "" : std::string(spaces, ' ')) + std::string(word);
        return line;
    };
    const std::string lines[] = {
        spaced({"He stopped.", "I", "went on."}, 3), spaced({"He stopped.", "I", "went on."}, 4),
        spaced({"as cited in", "O.", "R.", "1376, then"}, 3), spaced({"the year", "c.", "450 or later"}, 3)};
    for (const std::string& line : lines) {
        for (const auto& [typeface, em] : prints) {
            SCOPED_TRACE(testing::Message()
                         << line << ", typeface " << static_cast<int>(typeface) << ", " << em << " px");
            const std::string text = line + "\nThe rain had come back by noon.";
            const DibImage page = binary_dib(test::render_page(text, {.typeface = typeface, .style = {.em = em}}));
            EXPECT_TRUE(hold_all_ink(lines_of(page, {.language = Language::English}), page));
        }
    }
}

// The marks over capitals stay with their lines. In small print the dot of Ż and the acutes of Ź and Ó are specks of
// two or three pixels, which the layout drops as dirt elsewhere; in Polish each is kept with the letter that it stands
// over. And over a line without descenders, whose reach below is nil, an accent still joins the capital under it.
TEST(PageLayout, KeepsTheMarksOverCapitals) {
    const struct {
        std::string_view text;
        Language language;
        test::Typeface typeface;
        double em;
    } prints[] = {
        {"POŁOŻENIA ŹRÓDŁA\nŻÓŁW ZŁOTY", Language::Polish, test::Typeface::Serif, 20},
        {"POŁOŻENIA ŹRÓDŁA\nŻÓŁW ZŁOTY", Language::Polish, test::Typeface::Serif, 22},
        {"Brak PLIKÓW i KLIENTÓW", Language::Polish, test::Typeface::Sans, 20},
        {"Brak PLIKÓW i KLIENTÓW", Language::Polish, test::Typeface::Sans, 28},
        {"ŽÁDNÝ ČLEN\nÚŘAD ŠKOLA", Language::Czech, test::Typeface::Sans, 28},
    };
    for (const auto& print : prints) {
        SCOPED_TRACE(testing::Message() << print.text << ", " << print.em << " px");
        DibImage page =
            binary_dib(test::render_page(print.text, {.typeface = print.typeface, .style = {.em = print.em}}));
        const std::vector<LineBox> lines = lines_of(page, {.language = print.language});
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(std::ranges::count(print.text, '\n') + 1));
        DibImage outside = page;
        for (const LineBox& line : lines) outside.fill(to_bottom_up(line, outside.height()), false);
        EXPECT_EQ(count_ink(outside, outside.bounds()), 0);

        // A speck in the margin, over nothing, makes no line and joins none.
        page.fill(to_bottom_up({4, 4, 5, 5}, page.height()), true);
        EXPECT_EQ(lines_of(page, {.language = print.language}), lines);
    }
}

// A crop of a number holds one row and little else. A typewriter's face parts "3, 1" by a space wider than a digit,
// and heavy print joins "5604" into two wide pieces, so that no piece of either makes a line with its neighbour.
TEST(PageLayout, KeepsTheOneRowOfACropAsOneLine) {
    const struct {
        std::string_view text;
        test::Typeface typeface;
        render::TextStyle style;
    } crops[] = {
        {"3, 1", test::Typeface::Mono, {.em = 48, .weight = 0.06}},
        {"1, 5", test::Typeface::Mono, {.em = 30}},
        {"5604", test::Typeface::Serif, {.em = 60, .weight = 0.07, .tracking = -0.03}},
    };
    for (const auto& [text, typeface, style] : crops) {
        SCOPED_TRACE(text);
        const DibImage page = binary_dib(test::render_page(text, {.typeface = typeface, .style = style, .margin = 6}));
        const std::vector<LineBox> lines = lines_of(page, {.language = Language::German});
        EXPECT_EQ(lines.size(), 1u);
        EXPECT_TRUE(hold_all_ink(lines, page));
    }
}

// Worn print breaks letters into pieces that line building may chain into a line of their own, inside the box of
// the row they belong to; read apart, they would be read twice. Each "digit" here is a bar over a stem, with a loose
// piece in the corner between them.
TEST(PageLayout, ReadsThePiecesOfBrokenLettersWithTheirRow) {
    DibImage page(240, 80, 1);
    for (int left = 10; left < 220; left += 42) {
        page.fill(to_bottom_up({left, 10, left + 29, 17}, 80), true);       // the bar
        page.fill(to_bottom_up({left, 18, left + 6, 59}, 80), true);        // the stem
        page.fill(to_bottom_up({left + 12, 44, left + 27, 59}, 80), true);  // the loose piece
    }
    const std::vector<LineBox> lines = lines_of(page, {.language = Language::English});
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_TRUE(hold_all_ink(lines, page));
}

// Justified print stretches the spaces of a line to more than its height; the line is still one.
TEST(PageLayout, KeepsALineWhoseSpacesJustifyingStretchedInOnePiece) {
    for (const test::Typeface typeface : {test::Typeface::Sans, test::Typeface::Serif}) {
        for (const int spaces : {2, 3}) {
            SCOPED_TRACE(testing::Message() << "typeface " << static_cast<int>(typeface) << ", " << spaces);
            const std::string gap(spaces, ' ');
            const std::string text =
                "the old" + gap + "house" + gap + "stood" + gap + "empty\nThe rain had come back by noon.";
            const DibImage page = binary_dib(test::render_page(text, {.typeface = typeface, .style = {.em = 44}}));
            EXPECT_EQ(lines_of(page, {.language = Language::English}).size(), 2u);
        }
    }
}

// A rubber stamp over a receipt's last line: the print starts under the stamp's last letter, so the two boxes
// overlap at the stamp's corner, and runs on well past it. It is a line of its own, not a piece of the stamp.
TEST(PageLayout, KeepsARowThatRunsOnBesideAStampOutOfTheStampsLine) {
    const auto printed = [](std::string_view text, double em) {
        const render::Ink ink = test::render_page(text, {.style = {.em = em}});
        return render::crop(ink, render::ink_bounds(ink));
    };
    const render::Ink stamp = printed("STAMP", 110);
    const render::Ink print = printed("come again soon", 30);
    const int tucked = printed("P", 110).width / 2;  // under the right half of the P, clear of its bowl
    const int stamp_left = 30, stamp_top = 30;
    const int print_left = stamp_left + stamp.width - tucked, print_top = stamp_top + stamp.height - print.height;
    DibImage page(print_left + print.width + 30, stamp_top + stamp.height + 30, 1);
    const auto paste = [&](const render::Ink& ink, int left, int top) {
        for (int y = 0; y < ink.height; ++y)
            for (int x = 0; x < ink.width; ++x)
                if (ink.is_ink(x, y)) page.set_ink(left + x, page.height() - 1 - (top + y), true);
    };
    paste(stamp, stamp_left, stamp_top);
    paste(print, print_left, print_top);

    const std::vector<LineBox> lines = lines_of(page, {.language = Language::English});
    ASSERT_EQ(lines.size(), 2u);
    const auto of_print = std::ranges::find_if(lines, [&](const LineBox& line) { return line.left >= print_left - 2; });
    ASSERT_NE(of_print, lines.end());
    EXPECT_GE(of_print->top, print_top - 2);
    EXPECT_LE(of_print->right, print_left + print.width + 2);
    EXPECT_TRUE(hold_all_ink(lines, page));
}

// The text of `kEnglish` over a room of `below` rows, with its rows counted from the top.
struct PageWithRoom {
    DibImage page;
    int text_rows = 0;

    explicit PageWithRoom(int below) {
        const render::Ink text = test::render_page(kEnglish, {.typeface = test::Typeface::Serif, .style = {.em = 40}});
        text_rows = text.height;
        page = DibImage(std::max(text.width, 1100), text.height + below, 1);
        for (int y = 0; y < text.height; ++y)
            for (int x = 0; x < text.width; ++x) page.set_ink(x, page.height() - 1 - y, text.is_ink(x, y));
    }

    // A box in rows from the top.
    void fill(int left, int top, int right, int bottom, bool ink = true) {
        page.fill(to_bottom_up({left, top, right, bottom}, page.height()), ink);
    }
    void frame(int left, int top, int right, int bottom) {
        fill(left, top, right, top + 2);
        fill(left, bottom - 2, right, bottom);
        fill(left, top, left + 2, bottom);
        fill(right - 2, top, right, bottom);
    }
};

// A photograph's dark parts make one solid shape, and its lighter parts fall into specks and blots about it, which
// stand in rows as letters do. None of them is text; the frame round a page or a paragraph holds text, however.
TEST(PageLayout, LeavesOutAPhotographButNotTheTextInAFrame) {
    PageWithRoom photographed(760);
    const int top = photographed.text_rows + 60;
    photographed.frame(40, top, 1040, top + 660);
    render::Random random({7});
    const auto below = [&](int limit) { return static_cast<int>(random.below(static_cast<std::uint64_t>(limit))); };
    for (int i = 0; i < 220; ++i) {  // the light sky and walls: blots of every size
        const int x = 60 + below(940), y = top + 20 + below(360), size = 4 + below(30);
        photographed.fill(x, y, x + size, y + 3 + below(size));
    }
    photographed.fill(60, top + 400, 1020, top + 640);  // the dark ground, with light patches in it
    for (int i = 0; i < 60; ++i) {
        const int x = 70 + below(900), y = top + 410 + below(200);
        photographed.fill(x, y, x + 8 + below(30), y + 4 + below(20), false);
    }
    const std::vector<LineBox> lines = lines_of(photographed.page, {.language = Language::English});
    EXPECT_EQ(lines.size(), 4u);
    for (const LineBox& line : lines) EXPECT_LT(line.bottom, top);

    PageWithRoom framed(40);
    framed.frame(0, 0, framed.page.width() - 1, framed.page.height() - 1);
    EXPECT_EQ(lines_of(framed.page, {.language = Language::English}).size(), 4u);
}

// An engraving is drawn in fine lines, and its runs of ink are as short as those of a ruled grid: a lattice of thin
// strokes in a round shape, with leaves and curls loose about it. Nothing of it is text. A grid's cells hold text,
// however: its rules run straight across it.
TEST(PageLayout, LeavesOutAnEngravingOfFineLinesButNotTheTextInAGrid) {
    PageWithRoom engraved(620);
    const int top = engraved.text_rows + 60, centre_x = 540, centre_y = top + 270, radius = 250;
    for (int y = centre_y - radius; y <= centre_y + radius; ++y)
        for (int x = centre_x - radius; x <= centre_x + radius; ++x) {
            const int dx = x - centre_x, dy = y - centre_y;
            const bool on_stroke = (x + y) % 12 < 2 || (x - y + 1200) % 12 < 2;
            if (dx * dx + dy * dy <= radius * radius && on_stroke) engraved.fill(x, y, x, y);
        }
    render::Random random({11});
    const auto below = [&](int limit) { return static_cast<int>(random.below(static_cast<std::uint64_t>(limit))); };
    for (int corner = 0; corner < 4; ++corner)  // the loose leaves stand in the corners of its box, clear of it
        for (int i = 0; i < 4; ++i) {
            const int x = centre_x + (corner % 2 ? 170 : -240) + 18 * i, y = centre_y + (corner / 2 ? 190 : -240);
            engraved.fill(x, y + below(20), x + 6 + below(6), y + 30 + below(10));
        }
    const std::vector<LineBox> lines = lines_of(engraved.page, {.language = Language::English});
    EXPECT_EQ(lines.size(), 4u);
    for (const LineBox& line : lines) EXPECT_LT(line.bottom, top);

    // A table's grid of thin rules, a word in each cell.
    PageWithRoom ruled(620);
    const int grid_top = ruled.text_rows + 60, cell_width = 80, cell_height = 80, columns = 3, rows = 7;
    for (int column = 0; column <= columns; ++column)
        ruled.fill(40 + column * cell_width, grid_top, 43 + column * cell_width, grid_top + rows * cell_height + 3);
    for (int row = 0; row <= rows; ++row)
        ruled.fill(40, grid_top + row * cell_height, 43 + columns * cell_width, grid_top + row * cell_height + 3);
    const render::Ink printed = test::render_page("ink", {.typeface = test::Typeface::Serif, .style = {.em = 40}});
    const render::Ink word = render::crop(printed, render::ink_bounds(printed));
    std::vector<LineBox> words;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            const int left = 40 + column * cell_width + 16, word_top = grid_top + row * cell_height + 24;
            for (int y = 0; y < word.height; ++y)
                for (int x = 0; x < word.width; ++x)
                    if (word.is_ink(x, y)) ruled.fill(left + x, word_top + y, left + x, word_top + y);
            words.push_back({left, word_top, left + word.width - 1, word_top + word.height - 1});
        }
    const std::vector<LineBox> read = lines_of(ruled.page, {.language = Language::English});
    const auto held = [&](const LineBox& box) {  // a line's box may miss a row at the foot of a letter
        return std::ranges::any_of(read, [&](const LineBox& line) {
            return contains(LineBox{line.left - 2, line.top - 2, line.right + 2, line.bottom + 2}, box);
        });
    };
    EXPECT_EQ(std::ranges::count_if(words, held), std::ssize(words));
}

// A photographed page may lie on a ground of fine texture, such as a cloth's weave, that runs all round it: that is
// no engraving, and the page's text stays.
TEST(PageLayout, KeepsAPageThatLiesOnAGroundOfFineTexture) {
    const render::Ink text = test::render_page(kEnglish, {.typeface = test::Typeface::Serif, .style = {.em = 40}});
    constexpr int kGround = 240;
    DibImage photo(text.width + 2 * kGround, text.height + 2 * kGround, 1);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x) {
            const bool on_page = x >= kGround - 40 && x < kGround + text.width + 40 && y >= kGround - 40 &&
                                 y < kGround + text.height + 40;
            const bool on_thread = (x + y) % 12 < 2 || (x - y + 12 * photo.height()) % 12 < 2;
            const bool inked =
                on_page ? x >= kGround && y >= kGround && text.is_ink(x - kGround, y - kGround) : on_thread;
            photo.set_ink(x, photo.height() - 1 - y, inked);
        }
    EXPECT_EQ(lines_of(photo, {.language = Language::English}).size(), 4u);
}

TEST(PageLayout, ReadsColumnsFromRightToLeftWhetherToldOrNot) {
    for (const auto& [language, text] :
         {std::pair(Language::ChineseSimplified, kChinese), {Language::Japanese, kJapanese}}) {
        const DibImage page =
            binary_dib(test::render_page(text, {.typeface = test::typeface_for(text), .style = {.vertical = true}}));
        for (const LayoutDirection direction : {LayoutDirection::Vertical, LayoutDirection::Automatic}) {
            NodePool pool;
            const std::vector<LineBox> lines = OcrLayoutPage(page, pool, {language, direction}).value();
            EXPECT_EQ(lines.size(), 4u);
            EXPECT_TRUE(std::ranges::is_sorted(lines, std::greater(), &LineBox::left));
            EXPECT_TRUE(hold_all_ink(lines, page));
            EXPECT_TRUE(std::ranges::all_of(children(*pool.firstBlock()), &LayoutNode::vertical));
        }
    }
}

TEST(PageLayout, TellsAHeadlineAcrossFromTheColumnsUnderIt) {
    render::Ink page(700, 900);
    render::stamp(page, test::render_page("春天的公园真美丽", 56), 0, 0);
    render::stamp(page, test::render_page(kChinese, {.typeface = test::Typeface::Chinese, .style = {.vertical = true}}),
                  50, 150);
    int across = 0;
    int down = 0;
    for (const LineBox& line : lines_of(binary_dib(page), {Language::ChineseSimplified, LayoutDirection::Automatic}))
        ++(line.width() > line.height() ? across : down);
    EXPECT_EQ(across, 1);
    EXPECT_EQ(down, 4);
}

TEST(PageLayout, KeepsColumnsApartAndOrdersEachRowInTheDirectionOfReading) {
    // Columns of many lines too, whose rows are ordered by the lines near them rather than by all the lines after.
    std::string long_column(kEnglish);
    for (int i = 0; i < 4; ++i) (long_column += '\n') += kEnglish;
    for (const auto& [language, text] : {std::pair(Language::English, kEnglish),
                                         {Language::ChineseSimplified, kChinese},
                                         {Language::Arabic, "ذهبنا هذا الصباح إلى الحديقة معا"},
                                         {Language::English, long_column}}) {
        const render::Ink column = test::render_page(text);
        render::Ink page(2 * column.width + 200, column.height + 6);
        render::stamp(page, column, 0, 6);
        render::stamp(page, column, column.width + 200, 3);
        const std::vector<LineBox> lines = lines_of(binary_dib(page), {.language = language});
        ASSERT_EQ(std::ssize(lines), 2 * (std::ranges::count(text, '\n') + 1));
        for (std::size_t i = 0; i < lines.size(); i += 2)
            EXPECT_EQ(lines[i].left < lines[i + 1].left, language != Language::Arabic);
    }
}

TEST(PageLayout, CutsChineseLinesThatWereJoinedToTheNextColumn) {
    DibImage page(1400, 700, 1);
    const auto draw_line = [&](int row, int left, int characters) {
        for (int i = 0; i < characters; ++i)
            page.fill({left + 44 * i, 650 - 70 * row, left + 44 * i + 39, 611 - 70 * row}, true);
    };
    for (int row = 0; row < 8; ++row) draw_line(row, 300, 20);
    draw_line(3, 130, 3);
    const std::vector<LineBox> lines = lines_of(page, {.language = Language::ChineseSimplified});
    EXPECT_EQ(lines.size(), 9u);
    EXPECT_EQ(std::ranges::count(lines, 300, &LineBox::left), 8);
}

TEST(PageLayout, CutsCharactersThatAThinStrokeJoins) {
    DibImage page(400, 100, 1);
    for (int i = 0; i < 6; ++i) page.fill({20 + 46 * i, 69, 59 + 46 * i, 30}, true);
    page.fill({150, 51, 160, 49}, true);
    NodePool pool;
    ASSERT_TRUE(OcrLayoutPage(page, pool, {.language = Language::Japanese}));
    EXPECT_EQ(childCount(*pool.firstBlock()->firstChild), 6);
}

TEST(PageLayout, TheTreeAgreesWithTheBoxesAndStopsAtTheLimit) {
    DibImage page = binary_dib(test::render_page(kEnglish));
    invert(page);
    std::swap(page.palette()[0], page.palette()[1]);
    NodePool pool;
    const std::vector<LineBox> lines = OcrLayoutPage(page, pool, {.max_lines = 3}).value();
    ASSERT_EQ(lines.size(), 3u);
    ASSERT_EQ(pool.line_count(), 3);
    auto box = lines.begin();
    for (const LayoutNode& line : children(*pool.firstBlock())) {
        EXPECT_EQ(to_top_down(line.box, page.height()), *box++);
        EXPECT_NEAR(line.charSize, 36, 12);
        EXPECT_TRUE(std::ranges::is_sorted(children(line), {}, [](const LayoutNode& node) { return node.box.left; }));
    }
}

// A page holds no more lines than were asked for, in every script, and a caller that asks for every line has them all.
TEST(PageLayout, KeepsAsManyLinesAsAskedForInChineseToo) {
    const DibImage page = binary_dib(test::render_page(kChinese, 48));  // wide enough to count as a page
    for (const int most : {3, kMaxLines, kEveryLine}) {
        NodePool pool;
        const std::vector<LineBox> lines =
            OcrLayoutPage(page, pool, {.language = Language::ChineseSimplified, .max_lines = most}).value();
        EXPECT_EQ(lines.size(), std::min(most, 4)) << most;
        EXPECT_EQ(pool.line_count(), std::min(most, 4)) << most;
    }
}

TEST(PageLayout, SaysWhyThereAreNoLines) {
    NodePool pool;
    const DibImage blank(300, 200, 1);
    EXPECT_EQ(OcrLayoutPage(blank, pool, {}), std::vector<LineBox>{});
    EXPECT_EQ(OcrLayoutPage(blank, pool, {.language = Language::Korean}), failure(EngineError::NoTextLine));
    EXPECT_EQ(OcrLayoutPage(DibImage(300, 200, 8), pool, {.language = Language::Korean}),
              failure(EngineError::NotBinary));
    CancelToken cancel;
    cancel.cancel();
    EXPECT_EQ(OcrLayoutPage(blank, pool, {.cancel = &cancel}), failure(EngineError::Cancelled));
}

TEST(PageLayout, ASmallPageOfTooManyComponentsEnds) {
    DibImage page(890, 890, 1);
    for (int y = 2; y < 880; y += 6)
        for (int x = 2; x < 880; x += 6) page.fill({x, y + 3, x + 3, y}, true);
    EXPECT_TRUE(lines_of(page, {}).empty());
}

TEST(PageLayout, NoiseLeavesASoundTree) {
    for (std::uint64_t seed = 0; seed < 6; ++seed) {
        render::Random random({seed});
        DibImage page(700, 500, 1);
        const std::size_t largest = 6 + 10 * seed;
        for (std::size_t i = 0; i < 300000 / (largest * largest); ++i) {
            const auto x = static_cast<int>(random.below(700));
            const auto y = static_cast<int>(random.below(500));
            page.fill({x, y + static_cast<int>(random.below(largest)), x + static_cast<int>(random.below(largest)), y},
                      true);
        }
        for (const Language language :
             {Language::English, Language::Thai, Language::Arabic, Language::Japanese, Language::Korean}) {
            NodePool pool;
            const auto lines = OcrLayoutPage(page, pool, {language, LayoutDirection::Automatic, seed % 2 == 1});
            ASSERT_TRUE(lines);
            for (const LineBox& line : *lines) ASSERT_TRUE(contains(page.bounds(), to_bottom_up(line, page.height())));
            for (const LayoutNode& block : pool.blocks())
                for (const LayoutNode& line : children(block))
                    for (const LayoutNode& character : children(line)) ASSERT_TRUE(contains(line.box, character.box));
        }
    }
}

}  // namespace
}  // namespace pg::ocr::layout
