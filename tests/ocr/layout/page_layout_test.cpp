#include "ocr/layout/page_layout.h"

#include <gtest/gtest.h>

#include "ocr/core/image_ops.h"
#include "ocr/layout/layout_geometry.h"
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

std::vector<LineBox> lines_of(const DibImage& page, const LayoutOptions& options) {
    NodePool pool;
    return OcrLayoutPage(page, pool, options).value_or(std::vector<LineBox>{});
}

// Nearly all of it: a line's box may miss the tip of a mark.
bool hold_all_ink(const std::vector<LineBox>& lines, DibImage page) {
    const int ink = count_ink(page, page.bounds());
    for (const LineBox& line : lines) page.fill(to_bottom_up(line, page.height()), false);
    return 200 * count_ink(page, page.bounds()) < ink;
}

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

// A hamza over an alef, or a vowel mark, is larger in large print than any mark of small print, but still a mark.
TEST(PageLayout, KeepsTheMarksOfLargeArabicPrintInTheirLine) {
    for (const double em : {40, 80, 120, 160}) {
        const render::Ink page = test::render_page("أخرج أمر إلى أن أكل", {test::Typeface::Arabic, {.em = em}});
        EXPECT_EQ(lines_of(binary_dib(page), {.language = Language::Arabic}).size(), 1) << em << " px";
    }
}

// In some faces the hamza over a lam-alef sinks into the notch between its strokes, below the top of the ligature.
TEST(PageLayout, KeepsTheHamzaOverALamAlefInItsLine) {
    for (const double em : {36, 44, 56}) {
        const render::Ink page =
            test::render_page("لأن الأمر لأجل\nولأن الأطفال لأمه", {test::Typeface::ArabicSans, {.em = em}});
        const DibImage dib = binary_dib(page);
        const std::vector<LineBox> lines = lines_of(dib, {.language = Language::Arabic});
        EXPECT_EQ(lines.size(), 2) << em << " px";
        EXPECT_TRUE(hold_all_ink(lines, dib)) << em << " px";
    }
}

// A line cropped tightly has its vowel marks in its top rows, with no line above them: a shadda or a tanween, as wide
// as a dash, and a damma, as tall as a third of the line, still belong to the letters below.
TEST(PageLayout, KeepsTheMarksAtTheTopOfATightlyCroppedArabicLineInIt) {
    for (const std::string_view text : {"سُكّانها يوم الجمعة", "ستّون يوماً في سفره", "أهلًا بالقادم والمقيم"}) {
        for (const double em : {80, 120, 160}) {
            const DibImage dib = binary_dib(test::render_page(text, {test::Typeface::Arabic, {.em = em}, 1.7, 0}));
            const std::vector<LineBox> lines = lines_of(dib, {.language = Language::Arabic});
            EXPECT_EQ(lines.size(), 1) << text << ", " << em << " px";
            EXPECT_TRUE(hold_all_ink(lines, dib)) << text << ", " << em << " px";
        }
    }
}

// On a single line of large print the words stand further apart than the dots and marks, the commonest pieces of
// ink, are high: the line's own height tells how far apart its words may stand.
TEST(PageLayout, KeepsTheWordsOfOneLargeArabicLineTogether) {
    const struct {
        test::Typeface face;
        std::string_view text;
        double em;
    } cases[] = {{test::Typeface::ArabicSans, "وقالوا لنا: البحر بعيد. قلنا: فأين الطريق إلى الميناء", 160},
                 {test::Typeface::ArabicSans, "وقالوا لنا: البحر بعيد. قلنا: فأين الطريق إلى الميناء", 200},
                 {test::Typeface::Arabic, "وكانت الليلة طويلة، فلما طلع الفجر قام الناس إلى العمل.", 200}};
    for (const auto& [face, text, em] : cases) {
        const render::Ink line = test::render_page(text, {face, {.em = em}, 1.7, 0});
        EXPECT_EQ(lines_of(binary_dib(line), {.language = Language::Arabic}).size(), 1) << text << ", " << em << " px";
    }
}

// In a line of large print a few words full of tall letters are measured by their height, and a longer run of words
// beside them by its small letters. Their boxes match, and the word space between them is no line break, also where
// justified print widens it.
TEST(PageLayout, KeepsALargeArabicLineWholeWhereItsPiecesMeasureUnlike) {
    const struct {
        test::Typeface face;
        std::string_view text;
        double em;
    } cases[] = {
        {test::Typeface::Arabic, "ثم رجع إلى أهله في المساء وقد تعب من العمل كله", 90},
        {test::Typeface::Arabic, "ثم رجع إلى أهله في المساء وقد تعب من العمل كله", 100},
        {test::Typeface::Arabic, "ثم رجع إلى أهله في المساء وقد تعب من العمل كله", 120},
        {test::Typeface::ArabicSans, "رأينا  في  الطريق  رجلا  يحمل  الماء  إلى  الله  لا  إله  إلا  هو", 110},
        {test::Typeface::ArabicSans, "رأينا  في  الطريق  رجلا  يحمل  الماء  إلى  الله  لا  إله  إلا  هو", 120}};
    for (const auto& [face, text, em] : cases) {
        const render::Ink line = test::render_page(text, {face, {.em = em}, 1.7, 0});
        EXPECT_EQ(lines_of(binary_dib(line), {.language = Language::Arabic}).size(), 1)
            << text << ", " << line.height << " px high";
    }
}

// No ink of the line's middle rows lies beside it: the whole row is in it.
bool holds_its_row(const LineBox& line, const DibImage& page) {
    const int top = line.top + line.height() / 4, bottom = line.bottom - line.height() / 4;
    const LayoutRect before = to_bottom_up(LineBox{0, top, line.left - 1, bottom}, page.height());
    const LayoutRect after = to_bottom_up(LineBox{line.right + 1, top, page.width() - 1, bottom}, page.height());
    return (line.left == 0 || count_ink(page, before) == 0) &&
           (line.right == page.width() - 1 || count_ink(page, after) == 0);
}

// Justified Arabic print stretches its word spaces to several times the height of small print, and some faces leave
// a wide space after a lone alef. Each row is still one line, and a gutter between two columns still parts them.
TEST(PageLayout, KeepsTheRowsOfJustifiedArabicPrintWhole) {
    const auto spaced = [](std::initializer_list<std::string_view> words, int spaces) {
        std::string line;
        for (const std::string_view word : words)
            line += (line.empty() ? "" : std::string(spaces, ' ')) + std::string(word);
        return line;
    };
    for (const test::Typeface face : {test::Typeface::Arabic, test::Typeface::ArabicSans}) {
        for (const double em : {28, 36, 44}) {
            for (const int spaces : {3, 5}) {
                SCOPED_TRACE(testing::Message()
                             << "typeface " << static_cast<int>(face) << ", " << em << " px, " << spaces << " spaces");
                const std::string text = spaced({"سار", "الولد", "إلى", "السوق"}, spaces) + "\n" +
                                         spaced({"هذا", "كتاب", "جديد", "لنا"}, spaces) + "\n" +
                                         "وكان الجو باردا في ذلك اليوم الطويل";
                const DibImage page = binary_dib(test::render_page(text, {face, {.em = em}}));
                const std::vector<LineBox> lines = lines_of(page, {.language = Language::Arabic});
                EXPECT_EQ(lines.size(), 3u);
                EXPECT_TRUE(std::ranges::is_sorted(lines, {}, &LineBox::top));
                for (const LineBox& line : lines) EXPECT_TRUE(holds_its_row(line, page));
            }
        }
    }
}

// A stop or a colon set apart before a wide space stands between two pieces of the row, too low to join them.
TEST(PageLayout, KeepsAnArabicLineWholeAcrossAStopInAWideSpace) {
    for (const test::Typeface face : {test::Typeface::Arabic, test::Typeface::ArabicSans}) {
        for (const double em : {60, 90}) {
            const std::string text = "رجع الولد .       فقال أبوه :       أهلا بك";
            const DibImage line = binary_dib(test::render_page(text, {face, {.em = em}, 1.7, 0}));
            EXPECT_EQ(lines_of(line, {.language = Language::Arabic}).size(), 1u)
                << "typeface " << static_cast<int>(face) << ", " << em << " px";
        }
    }
}

// A heading set across both columns ends the gutter above them, but the gutter still parts the rows below it.
TEST(PageLayout, KeepsTwoColumnsOfArabicPrintApartAtTheirGutter) {
    const test::Print print{test::Typeface::Arabic, {.em = 40}, 1.7, 0};
    const render::Ink right =
        test::render_page("خرج الرجل من بيته\nومشى في الطريق\nحتى وصل إلى النهر\nوجلس تحت الشجرة", print);
    const render::Ink left =
        test::render_page("ثم نظر إلى الماء\nورأى سمكة كبيرة\nفضحك وقام مسرعا\nوعاد إلى البيت", print);
    const render::Ink heading = test::render_page("قصة الرجل الذي ذهب إلى النهر في الصباح الباكر", print);
    const struct {
        bool heading;
        int gutter;
    } cases[] = {{false, 40}, {false, 60}, {true, 60}, {true, 80}};
    for (const auto& with : cases) {
        SCOPED_TRACE(testing::Message() << "gutter " << with.gutter << (with.heading ? ", under a heading" : ""));
        const int top = with.heading ? 20 + heading.height + 30 : 20;
        render::Ink ink(std::max(left.width + with.gutter + right.width, heading.width) + 40,
                        top + std::max(left.height, right.height) + 20);
        if (with.heading) render::stamp(ink, heading, 20, 20);
        render::stamp(ink, left, 20, top);
        render::stamp(ink, right, 20 + left.width + with.gutter, top);
        const DibImage page = binary_dib(ink);
        const std::vector<LineBox> lines = lines_of(page, {.language = Language::Arabic});
        EXPECT_EQ(lines.size(), with.heading ? 9u : 8u);
        const int gutter_middle = 20 + left.width + with.gutter / 2;
        EXPECT_TRUE(std::ranges::none_of(lines, [&](const LineBox& line) {
            return line.top >= top - 5 && line.left < gutter_middle && line.right > gutter_middle;
        }));
    }
}

// A crop of one line from a page may take in the tops of the next line: its marks and the tips of its tall letters.
// They are no line.
TEST(PageLayout, LeavesOutTheMarksOfTheNextLineAtTheFootOfACroppedArabicLine) {
    const test::Print print{test::Typeface::Arabic, {.em = 160}, 1.7, 0};
    const render::Ink line = test::render_page("أخرج أمر إلى أن أكل", print);
    const render::Ink next = test::render_page("سُكّانها يوم الجمعة", print);
    const render::Ink tops = render::crop(next, {0, 0, next.width, next.height / 5});
    render::Ink page(std::max(line.width, tops.width), line.height + line.height / 2 + tops.height);
    render::stamp(page, line, page.width - line.width, 0);
    render::stamp(page, tops, page.width - tops.width, page.height - tops.height);
    EXPECT_EQ(lines_of(binary_dib(page), {.language = Language::Arabic}).size(), 1);
}

// A dot of small print is too small and too round to show its shape. Just under a letter or over it, it is the nukta
// of a Hindi letter or the dot of an Arabic one, and its line takes it in; alone between two lines it is dirt.
TEST(PageLayout, KeepsASpeckThatIsTheDotOfALetterInItsLine) {
    const auto stamp_dot = [](DibImage& page, int x, int top) {
        for (const int row : {0, 1, 2, 3, 4}) {
            const int half = 2 - std::abs(row - 2);
            page.fill(to_bottom_up(LineBox{x - half, top + row, x + half, top + row}, page.height()), true);
        }
    };
    // Two lines of letters, every third of them reaching four rows lower than the others.
    DibImage page(460, 200, 1);
    for (const int top : {40, 120}) {
        for (int i = 0; i < 20; ++i) {
            const LineBox letter{20 + 21 * i, top, 35 + 21 * i, top + (i % 3 == 0 ? 27 : 23)};
            page.fill(to_bottom_up(letter, page.height()), true);
        }
    }
    const int x = 20 + 21 * 4 + 8;
    stamp_dot(page, x, 40 + 23 + 2);
    stamp_dot(page, x, 40 - 7);
    stamp_dot(page, x, 92);
    for (const Language language : {Language::Arabic, Language::Hindi}) {
        SCOPED_TRACE(language_info(language)->name);
        const std::vector<LineBox> lines = lines_of(page, {.language = language});
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines.front().top, 40 - 7);
        EXPECT_EQ(lines.front().bottom, 40 + 23 + 6);
        const LineBox speck{x - 2, 92, x + 2, 96};
        EXPECT_TRUE(std::ranges::none_of(lines, [&](const LineBox& line) { return intersects(line, speck); }));
    }
}

// A Hindi word is one piece of ink, and the full stop after it a speck beside its foot. The stop that ends a line
// stays in the line's box, and so in the picture that the line is read from; a speck by the head line stays dirt.
TEST(PageLayout, KeepsTheFullStopThatEndsAHindiLine) {
    const std::string_view text = "नदी के पार एक छोटा गाँव है.\nवहाँ के लोग खेती करते हैं.\nशाम को सब घर लौट आए.";
    for (const double em : {26, 30, 34}) {
        SCOPED_TRACE(testing::Message() << em << " px");
        DibImage page =
            binary_dib(test::render_page(text, {.typeface = test::Typeface::Devanagari, .style = {.em = em}}));
        const auto rightmost_ink = [&](int top, int bottom) {
            for (int x = page.width() - 1; x >= 0; --x)
                for (int y = top; y <= bottom; ++y)
                    if (page.is_ink(x, page.height() - 1 - y)) return x;
            return -1;
        };
        std::vector<LineBox> lines = lines_of(page, {.language = Language::Hindi});
        ASSERT_EQ(lines.size(), 3u);
        for (const LineBox& line : lines) EXPECT_EQ(line.right, rightmost_ink(line.top, line.bottom));

        // A round speck as large, just after the head line of the first line's last word, which ends in the upper
        // half of the line where the stop does not reach.
        const LineBox first = lines.front();
        const int word_end = rightmost_ink(first.top, first.top + first.height() / 2);
        for (const int row : {0, 1, 2, 3, 4}) {
            const int x = word_end + 4, y = first.top + 1 + row, half = 2 - std::abs(row - 2);
            page.fill(to_bottom_up(LineBox{x - half, y, x + half, y}, page.height()), true);
        }
        lines = lines_of(page, {.language = Language::Hindi});
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines.front().right, first.right);
        EXPECT_LT(word_end + 2, first.right);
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
    ASSERT_EQ(pool.lineCount(), 3);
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
        EXPECT_EQ(pool.lineCount(), std::min(most, 4)) << most;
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
