#include <gtest/gtest.h>

#include "ocr/core/language_profile.h"
#include "tests/ocr/layout/page_lines.h"
#include "tests/support/engine_pictures.h"
#include "tests/support/print.h"

// The lines of Arabic and Hindi pages, whose marks stand apart from their letters and whose words vary in height.
namespace pg::ocr::layout {
namespace {

using test::binary_dib;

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

// A word of low letters alone, whose dots stand apart, may be lower than half a letter, as a mark is, and in closely
// set rows comes as near to the tall letters of the row over it as a mark does; but it runs on along its own row, on
// its baseline, with more ink than those letters. Set first in a row, before a wide space, it stays in that row.
TEST(PageLayout, KeepsALowWordThatStartsAnArabicRowInIt) {
    for (const test::Typeface face : {test::Typeface::Arabic, test::Typeface::ArabicSans}) {
        for (const double em : {24, 32, 40}) {
            for (const double leading : {1.15, 1.45}) {
                SCOPED_TRACE(testing::Message() << "typeface " << static_cast<int>(face) << ", " << em << " px, "
                                                << leading << " ems apart");
                const std::string text = "الأمل لكل الناس في البلد\nصحيح   إذا كانت الطابعة جاهزة";
                const DibImage page = binary_dib(test::render_page(text, {face, {.em = em}, leading}));
                const std::vector<LineBox> lines = lines_of(page, {.language = Language::Arabic});
                ASSERT_EQ(lines.size(), 2u);
                EXPECT_TRUE(holds_its_row(lines[1], page));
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

}  // namespace
}  // namespace pg::ocr::layout
