/*
 * Feeds short typed lines, written as they stand on the page from left to right, through the
 * passes that put them in reading order, and compares the codes that come out. Other lines go
 * through the resegmenter with a callback in place of an English reader, which shows which
 * characters were handed over to be read again.
 */
#include "ocr/script/complex/arabic/rtl/line_order.h"

#include <gtest/gtest.h>

#include "base/unicode.h"
#include "ocr/script/complex/arabic/rtl/resegment_line.h"
#include "tests/ocr/engine/typed_line.h"

namespace pg::ocr::script::arabic {
namespace {

// Keeps the cases in page order in any editor: '_' stands for an Arabic letter, and '~' for an Arabic-Indic digit.
std::u16string with_arabic(std::u16string text) {
    std::ranges::replace(text, u'_', u'ب');
    std::ranges::replace(text, u'~', u'٣');
    return text;
}

TEST(ArabicLineOrder, TurnsPageOrderIntoReadingOrder) {
    // Words trade places, but a foreign run keeps its inner order: New York and 10-20 stay whole,
    // while 10 and 20, parted by a space, swap.
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"", u""},
        {u"(", u")"},
        {u"._ __", u"__ _."},
        {u"_ (__) _", u"_ (__) _"},
        {u"_ New York __", u"__ New York _"},
        {u"_ e-mail __", u"__ e-mail _"},
        {u"_ 1948 [12.5] __", u"__ [12.5] 1948 _"},
        {u"_ 10 20 __", u"__ 20 10 _"},
        {u"_ ~1 Win __", u"__ ~1 Win _"},
        {u"_ 10-20", u"10-20 _"},
        {u"_ 50%", u"50% _"},
    };
    for (const auto& [on_page, read] : cases) {
        NodePool pool;
        LayoutNode& line = typed_line(pool, typed(with_arabic(on_page)));
        // Each pass works on what the one before left in the line, so the order of these calls is
        // under test too.
        RtlMirrorBrackets(line);
        RtlRestoreLtrRuns(line);
        RtlReverseChars(line);
        EXPECT_EQ(to_utf8(codes_of(line)), to_utf8(with_arabic(read)));
    }
}

// On blank paper no word looks Arabic, so the readings alone decide.
std::u16string resegmented(const std::u16string& on_page, char16_t english) {
    NodePool pool;
    LayoutNode& line = typed_line(pool, typed(on_page, {.gap_before = 6}));
    RtlResegmentLine(line, DibImage(line.box.right + 20, 60, 1), pool, [&](LayoutNode& word) {
        for (LayoutNode& character : children(word)) character.codes[0] = english;
    });
    EXPECT_EQ(pool.block_count(), 1);
    return codes_of(line);
}

TEST(ArabicResegmenting, ReadsOnlyForeignWordsAgainAndKeepsTheirArabicSigns) {
    // The Arabic letter inside ab_de is read again with its neighbours, hence five x's.
    const std::u16string mixed = with_arabic(u"___  ab_de ___");
    EXPECT_EQ(resegmented(mixed, u'x'), with_arabic(u"___  xxxxx ___"));
    EXPECT_EQ(resegmented(with_arabic(u"\u060Cabcd ___"), u'x'), with_arabic(u"\u060Cxxxx ___"));
    EXPECT_EQ(resegmented(mixed, 0), mixed) << "a word that English cannot read stays";
}

}  // namespace
}  // namespace pg::ocr::script::arabic
