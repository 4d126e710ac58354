/*
 * Tests the cutting of a glyph in two: where a cut may fall, how a piece is straightened and
 * measured, and which pairs of pieces are doubted. Each test draws its own bitmap or sets its own
 * glyphs and compares the result with literal values, so the tests share no state. Boxes read
 * left, top, right, bottom with inclusive edges: {50, 39, 62, 0} goes with a 13 by 40 bitmap.
 */
#include <gmock/gmock.h>

#include "base/unicode.h"
#include "ocr/script/repair/split/cut_columns.h"
#include "ocr/script/repair/split/false_splits.h"
#include "ocr/script/repair/split/glyph_splitter.h"
#include "ocr/script/repair/split/split_shapes.h"
#include "tests/ocr/script/support/script_lines.h"

namespace pg::test {
namespace {

using namespace ocr;
using namespace ocr::script;
using testing::ElementsAre;

// Cutting the a of "Plat" into a and a comma leaves the comma between a and t, which counts;
// cutting the final t leaves it at the end of the word, which does not. "AD" and "xAD" differ only
// in the letter before, yet A with a full stop counts in the second alone.
TEST(LexiconSplitting, SetsNoCommaOrFullStopBetweenLetters) {
    const struct {
        std::u16string_view word;  // the glyph that is cut is the one at `at`
        std::size_t at;
        char16_t left;
        char16_t right;
        bool wedged;
    } cases[] = {
        {u"Plat", 2, u'a', u',', true},  {u"Plat", 2, u'a', u'.', true}, {u"Plat", 2, u'a', u'\'', false},
        {u"Plat", 3, u't', u',', false}, {u"Plat", 2, u',', u'a', true}, {u"eg", 0, u'e', u'.', false},
        {u"AD", 0, u'A', u'.', false},   {u"xAD", 1, u'A', u'.', true},  {u"AD", 1, u'.', u'D', false},
        {u"cat", 1, u'r', u'n', false},  {u"a1", 0, u'a', u',', false},
    };
    for (const auto& [word, at, left, right, wedged] : cases) {
        RecognizerContext context = context_for(Language::English);
        // Glyphs start 12 columns apart and are 10 wide, so two empty columns part each from the
        // next.
        for (std::size_t i = 0; i < word.size(); ++i)
            add_glyph(context, word.substr(i, 1), {static_cast<int>(12 * i), 20, static_cast<int>(12 * i + 9), 0});
        GlyphNode* glyph = context.line.first();
        for (std::size_t i = 0; i < at; ++i) glyph = glyph->next;
        EXPECT_EQ(wedges_mark_between_letters(*glyph, context.classes[left], context.classes[right]), wedged)
            << to_utf8(word) << " " << at;
    }
}

TEST(CutColumns, LieAtTheThinnestPlaceOfABridge) {
    const GlyphBitmap bridged =
        drawn({"######.....######", "######.....######", "######.....######", "#################", "######.....######",
               "######.....######", "######.....######", "######.....######"});
    // The bridge is one row thick over columns 6 to 10, and the cut is expected in their middle,
    // at 8.
    EXPECT_THAT(find_cut_columns(bridged, 12, 6), ElementsAre(Joint{8, 9}));
    EXPECT_THAT(find_cut_columns(bridged, 20, 10), ElementsAre());
    EXPECT_THAT(find_cut_columns(bridged, 40, 6), ElementsAre(Joint{8, 10}));
    EXPECT_THAT(thin_columns(bridged, 12, 2), ElementsAre(6, 7, 8, 9, 10));

    GlyphBitmap long_bridge(700, 30);
    for (int x = 0; x < 700; ++x)
        for (int y = 0; y < (x < 100 ? 30 : 1); ++y) long_bridge.set_ink(x, y);
    // Columns 100 to 699 hold one inked row each, 600 in all, yet the result stops at 255 entries.
    EXPECT_EQ(thin_columns(long_bridge, 12, 2).size(), 255U);
}

TEST(SplitShapes, ShearAnItalicStrokeUpright) {
    GlyphNode stroke{.box = {50, 39, 62, 0}, .bitmap = GlyphBitmap(13, 40)};
    // Whole-number division shifts row 4 by 1 column and row 39 by 10, so the top row inks columns
    // 10 to 12 and just fits the 13 columns.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 3; ++x) stroke.bitmap.set_ink(x + y * 268 / 1000, y);
    extend_box(stroke);
    EXPECT_EQ(stroke.box.left, 50);
    EXPECT_LE(stroke.width(), 5);
    EXPECT_EQ(stroke.width(), stroke.bitmap.width());
}

TEST(SplitShapes, FindANeckOnlyBetweenBoldStrokes) {
    for (const auto& [stroke, bridge, has_neck] :
         {std::tuple(5, 2, true), std::tuple(5, 5, false), std::tuple(3, 1, false)}) {
        GlyphBitmap image(40, 30);
        // With stroke 5 and bridge 2, rows 0 and 1 are inked from column 2 to 29, the other rows
        // only at 2 to 6 and 25 to 29.
        for (int y = 0; y < 30; ++y)
            for (int x = 2; x < 30; ++x) image.set_ink(x, y, y < bridge || x < 2 + stroke || x >= 30 - stroke);
        const StrokeMeasure measure = rate_split(image, {2, 29, 29, 0}, false, Script::WestEuropean);
        EXPECT_EQ(measure.stroke, stroke);
        EXPECT_EQ(measure.has_neck, has_neck);
    }
}

TEST(FalseSplits, DependOnTheScriptAndOnHowWellTheWholeReads) {
    const struct {
        Language language;
        std::u16string_view whole_left_right;
        int distance;
        SplitDoubt doubt;
    } cases[] = {
        {Language::English, u"mrn", 3000, SplitDoubt::NeedsEvidence},
        {Language::English, u"dcl", 2000, SplitDoubt::None},
        {Language::Turkish, u"dcl", 3000, SplitDoubt::False},
        {Language::French, u"dcl", 2499, SplitDoubt::False},
        {Language::French, u"dcl", 2500, SplitDoubt::None},
        {Language::Turkish, u"üii", 3000, SplitDoubt::False},
        {Language::German, u"üii", 3000, SplitDoubt::None},
    };
    for (const auto& [language, letters, distance, doubt] : cases) {
        RecognizerContext context = context_for(language);
        const GlyphNode& whole = add_glyph(context, letters.substr(0, 1), {0, 20, 20, 0}, distance);
        // French d as c and l is refused at 2499 and accepted at 2500, which pins the limit
        // exactly; Turkish still refuses it at 3000.
        EXPECT_EQ(doubt_about_split(context.script(), whole, distance, context.classes[letters[1]],
                                    context.classes[letters[2]]),
                  doubt)
            << to_utf8(letters);
    }
}

}  // namespace
}  // namespace pg::test
