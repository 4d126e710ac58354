#include <gmock/gmock.h>

#include "base/unicode.h"
#include "ocr/script/segment/component_merging.h"
#include "ocr/script/segment/glyph_filters.h"
#include "ocr/script/segment/line_measures.h"
#include "ocr/script/segment/line_segmenter.h"
#include "ocr/script/segment/line_trimming.h"
#include "ocr/script/segment/number_gaps.h"
#include "ocr/script/segment/word_gaps.h"
#include "tests/ocr/script/support/script_lines.h"

namespace pg::test {
namespace {

using namespace ocr;
using namespace ocr::script;

GlyphBitmap with_blocks(std::initializer_list<GlyphBox> blocks) {
    GlyphBitmap image(400, 60);
    for (const GlyphBox& block : blocks)
        for (int y = block.bottom; y <= block.top; ++y)
            for (int x = block.left; x <= block.right; ++x) image.set_ink(x, y);
    return image;
}

GlyphLine components_of(const GlyphBitmap& image) {
    GlyphLine line;
    label_components(image, line);
    line.sortChildrenByLeftSimple();
    return line;
}

TEST(Components, EachGlyphKeepsOnlyItsOwnInk) {
    GlyphLine line;
    const LabelMap labels = label_components(drawn({"#.#.#", "#...#", ".###."}), line);
    line.sortChildrenByLeftSimple();
    cut_glyph_bitmaps(line, labels);
    ASSERT_EQ(line.size(), 2);
    EXPECT_EQ(line.first()->bitmap, drawn({"#...#", "#...#", ".###."}));
    EXPECT_EQ(line.first()->pixelCount, 7);
    EXPECT_EQ(line.last()->box, (GlyphBox{2, 2, 2, 2}));
}

TEST(Components, ACrumbledLineIsMendedByFillingHoles) {
    GlyphLine line;
    for (int i = 0; i < 10; ++i) line.append({0, 0, 95, 0});
    line.fit_box();
    EXPECT_EQ(is_fragmented(line, Script::English), Fragmentation::Sound);
    line.append({});
    EXPECT_EQ(is_fragmented(line, Script::English), Fragmentation::Crumbled);
    while (line.size() < 103) line.append({});
    EXPECT_EQ(is_fragmented(line, Script::WestEuropean), Fragmentation::Hopeless);

    EXPECT_EQ(fill_background_holes(label_components(drawn({"###.###", "#.#.#..", "......."}), line)),
              drawn({"###.###", "###.#..", "......."}));
}

TEST(ComponentMerging, JoinsWhatMakesOneCharacter) {
    const GlyphBox stem{10, 29, 12, 10};
    const struct {
        const char* what;
        GlyphBitmap image;
        Script script;
        bool slanted;
        int glyphs;
    } cases[] = {
        {"a dot over its stem", with_blocks({stem, {10, 36, 12, 34}}), Script::English, false, 1},
        {"a dot beside an upright stem", with_blocks({stem, {15, 36, 19, 32}}), Script::English, false, 2},
        {"a dot beside a slanted stem", with_blocks({stem, {15, 36, 19, 32}}), Script::English, true, 1},
        {"a colon", with_blocks({{10, 13, 13, 10}, {10, 33, 13, 30}}), Script::English, false, 1},
        {"two specks", with_blocks({{10, 11, 12, 10}, {10, 31, 12, 30}}), Script::English, false, 0},
        {"two crumbs a blank column apart, ten rows from foot to top",
         with_blocks({{10, 20, 12, 10}, {14, 20, 16, 10}}), Script::English, false, 1},
        {"two pieces a blank column apart, eleven rows from foot to top",
         with_blocks({{10, 21, 12, 10}, {14, 21, 16, 10}}), Script::English, false, 2},
        {"a rule among letters", with_blocks({stem, {30, 29, 32, 10}, {5, 5, 200, 4}}), Script::English, false, 2},
        {"a stop under an arm", with_blocks({{10, 39, 13, 10}, {10, 39, 33, 36}, {28, 14, 32, 10}}), Script::English,
         false, 2},
        {"three bars", with_blocks({{10, 11, 29, 10}, {10, 35, 29, 34}, {13, 23, 26, 22}}), Script::Greek, false, 1},
        {"a grave over a circumflex, begun left of its letter",
         with_blocks({{20, 29, 39, 10}, {26, 36, 36, 33}, {17, 44, 24, 35}}), Script::Vietnamese, false, 1},
        {"an acute at the line's top, a quarter of the height over its capital",
         with_blocks({{10, 40, 29, 10}, {17, 50, 21, 47}}), Script::EastEuropean, false, 1},
        {"a wide piece at the line's top as far over a capital", with_blocks({{10, 40, 29, 10}, {12, 50, 27, 47}}),
         Script::EastEuropean, false, 2},
    };
    for (const auto& [what, image, script, slanted, glyphs] : cases) {
        GlyphLine line;
        LabelMap labels = label_components(image, line);
        line.sortChildrenByLeftSimple();
        merge_overlapping_components(line, labels, {script, {20, 30}, slanted, line.size()});
        EXPECT_EQ(line.size(), glyphs) << what;
    }

    // The comma of the line above, reaching into the top edge clear over a capital, is an accent only where capitals
    // bear them.
    for (const auto& [script, top] : {std::pair{Script::English, 44}, {Script::WestEuropean, 59}}) {
        GlyphLine line;
        LabelMap labels = label_components(with_blocks({{10, 44, 22, 10}, {14, 59, 20, 54}}), line);
        line.sortChildrenByLeftSimple();
        merge_overlapping_components(line, labels, {script, {20, 30}, false, line.size()});
        ASSERT_EQ(line.size(), 1) << int(script);
        EXPECT_EQ(line.first()->box.top, top) << int(script);
    }
}

TEST(GlyphFilters, DropRemnantsOfTheNeighbouringLinesButNotTheDotOfAnI) {
    const auto survivors = [](const GlyphBox& extra, Script script) {
        GlyphLine line = components_of(with_blocks({{10, 39, 29, 15}, {40, 39, 44, 15}, {300, 39, 320, 15}, extra}));
        drop_off_band_glyphs(line, script, 4, 25);
        return line.size();
    };
    const GlyphBox dot{40, 50, 44, 46};
    EXPECT_EQ(survivors({60, 4, 70, 0}, Script::English), 3);
    EXPECT_EQ(survivors({60, 52, 70, 48}, Script::English), 3);
    EXPECT_EQ(survivors(dot, Script::English), 4);
    EXPECT_EQ(survivors(dot, Script::Russian), 4);
    EXPECT_EQ(survivors({12, 58, 20, 54}, Script::Russian), 3);
}

TEST(GlyphFilters, KeepADotBelowUnderItsLetterWhateverStandsAboveIt) {
    const GlyphBox dot{47, 9, 52, 4};
    const struct {
        const char* what;
        std::initializer_list<GlyphBox> letter;
        int survivors;
    } cases[] = {
        {"a bare letter", {{40, 35, 59, 15}}, 4},
        {"a mark above that begins left of the dot", {{40, 35, 59, 15}, {45, 45, 55, 41}}, 5},
        {"a mark above that begins right of the dot", {{40, 35, 59, 15}, {50, 45, 57, 41}}, 5},
        {"nothing over the dot", {{10, 35, 19, 15}}, 3},
    };
    for (const auto& [what, letter, expected] : cases) {
        std::vector<GlyphBox> blocks{{100, 39, 119, 15}, {300, 39, 320, 15}, dot};
        blocks.insert(blocks.end(), letter);
        GlyphBitmap image(400, 60);
        for (const GlyphBox& block : blocks)
            for (int y = block.bottom; y <= block.top; ++y)
                for (int x = block.left; x <= block.right; ++x) image.set_ink(x, y);
        GlyphLine line = components_of(image);
        drop_off_band_glyphs(line, Script::Vietnamese, 4, 25);
        EXPECT_EQ(line.size(), expected) << what;
    }
}

TEST(GlyphFilters, FindTheMainBandOfALineHighUpInItsImage) {
    GlyphLine line;
    for (int i = 0; i < 6; ++i) line.append({20 * i, 530, 20 * i + 15, 512});
    line.append({130, 503, 135, 500});
    line.append({140, 545, 145, 542});
    line.fit_box();
    drop_glyphs_below_common_bottoms(line);
    drop_glyphs_above_common_tops(line);
    EXPECT_EQ(line.size(), 6);
}

// Glyphs 13 wide with these many blank columns between them; the first candidates spell the text.
std::string spaced(Language language, std::u16string_view text, const std::vector<int>& blanks) {
    RecognizerContext context = context_for(language);
    int left = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int width = is_one_of(text[i], u"l1") ? 4 : 13;
        add_glyph(context, text.substr(i, 1), {left, 19, left + width - 1, 0});
        if (i < blanks.size()) left += width + blanks[i];
    }
    context.size = {12, 20};
    insert_spaces(context);
    return text_of(context.line);
}

TEST(WordGaps, ComeFromTheGapsOfTheLineItself) {
    EXPECT_EQ(spaced(Language::English, u"abcdefghk", {1, 1, 2, 1, 8, 1, 2, 9}), "abcde fgh k");
    EXPECT_EQ(spaced(Language::English, u"a", {}), "a");
    EXPECT_EQ(spaced(Language::English, u"abc", {-2, -2}), "abc");
    // Where all gaps are alike, those wider than a glyph still part words.
    EXPECT_EQ(spaced(Language::English, u"(8)", {14, 14}), "( 8 )");
    EXPECT_EQ(spaced(Language::English, u"abcd", {10, 10, 10}), "abcd");

    // The gap of 6 is doubtful: it parts words, but not the digits around a "1".
    const std::vector<int> doubtful{1, 1, 9, 1, 1, 6, 1, 1, 9, 1};
    EXPECT_EQ(spaced(Language::German, u"abcdefghkmn", doubtful), "abc def ghk mn");
    EXPECT_EQ(spaced(Language::German, u"abc231567mn", doubtful), "abc 231567 mn");
    EXPECT_EQ(spaced(Language::German, u"abc211167mn", doubtful), "abc 211167 mn");
    // Two strokes after letters are pieces of broken letters, not a number.
    EXPECT_EQ(spaced(Language::German, u"abcdeallhkmn", {1, 1, 9, 1, 1, 1, 6, 1, 1, 9, 1}), "abc deal lhk mn");

    // Here gaps above 8 columns part words and those of 7 or 8 are doubtful. Of the two gaps around a lone mark,
    // a doubtful first one gives way; a clear one stays, however narrow its space is. A lone letter is a word.
    const std::vector<int> doubtful_then_clear{1, 1, 2, 1, 7, 9, 1, 2};
    EXPECT_EQ(spaced(Language::English, u"abcde,ghk", doubtful_then_clear), "abcde, ghk");
    EXPECT_EQ(spaced(Language::Spanish, u"abcdeyghk", doubtful_then_clear), "abcde y ghk");
    EXPECT_EQ(spaced(Language::English, u"abcde,ghk", {1, 1, 2, 1, 8, 8, 1, 2}), "abcde , ghk");
}

// Worn print breaks a capital after a word gap into pieces, the first of which reads poorly as a sign ("^" for the
// left half of an "M"): the gap before it stays a word gap beside the stroke of a broken letter, as it does before a
// capital. A sign that reads well stays with the strokes before it, as in a number.
TEST(WordGaps, KeepTheGapBeforeABrokenCapital) {
    const auto read = [](char16_t piece, int distance) {
        RecognizerContext context = context_for(Language::English);
        int left = 0;
        const auto add = [&](char16_t letter, int width, int gap, int reading_distance = 1000) {
            add_glyph(context, std::u16string(1, letter), {left, 19, left + width - 1, 0}, reading_distance);
            left += width + gap;
        };
        for (char16_t letter : std::u16string_view(u"abc")) add(letter, 13, 1);
        add(u'd', 13, 9);
        for (char16_t letter : std::u16string_view(u"efgh")) add(letter, 13, 1);
        add(u'l', 4, 1);
        add(u'l', 4, 7);
        add(piece, 13, 1, distance);
        add(u'l', 4, 1);
        for (char16_t letter : std::u16string_view(u"kmn")) add(letter, 13, 1);
        context.size = {12, 20};
        insert_spaces(context);
        return text_of(context.line);
    };
    EXPECT_EQ(read(u'M', 1000), "abcd efghll Mlkmn");
    EXPECT_EQ(read(u'^', 3000), "abcd efghll ^lkmn");
    EXPECT_EQ(read(u'^', 1200), "abcd efghll^lkmn");
}

// A speck of dirt in the middle of a word gap leaves the gap a word gap; a piece as small that stands close to a
// letter, as the broken-off arm of a "T" does, is measured as a glyph.
TEST(WordGaps, LookPastASpeckInTheGap) {
    const auto read = [](int speck_left) {
        RecognizerContext context = context_for(Language::English);
        int left = 0;
        for (char16_t letter : std::u16string_view(u"abcdefgh")) {
            if (letter == u'f') {
                add_glyph(context, u"'", {speck_left, 17, speck_left + 1, 16});
                left += 8;
            }
            add_glyph(context, std::u16string(1, letter), {left, 19, left + 12, 0});
            left += 14;
        }
        context.size = {12, 20};
        insert_spaces(context);
        return text_of(context.line);
    };
    EXPECT_EQ(read(72), "abcde' fgh");
    EXPECT_EQ(read(75), "abcde 'fgh");
}

// Digits 13 columns wide and 20 high, marks 4 wide and 6 high on their baseline, each after the gap given before it;
// a space takes no columns of its own.
std::string spaced_number(std::u16string_view text, std::initializer_list<int> gaps) {
    RecognizerContext context = context_for(Language::English);
    const int* gap = gaps.begin();
    int left = 0;
    for (const char16_t character : text) {
        if (character == u' ') {
            add_glyph(context, u" ", {left, 19, left, 0});
            continue;
        }
        if (left > 0) left += *gap++;
        const bool mark = is_one_of(character, u",.");
        add_glyph(context, std::u16string(1, character), {left, mark ? 5 : 19, left + (mark ? 3 : 12), 0});
        left += mark ? 4 : 13;
    }
    context.size = {12, 20};
    space_numbers_by_their_marks(context);
    return text_of(context.line);
}

// Between digits, a mark's own sides differ by little and a space is a third of their height: "6,0" is one number,
// "12, 15" a list, whatever the line's gaps as a whole said. Where the white is neither, it stays as it was read.
TEST(NumberGaps, FollowTheWhiteOnEitherSideOfTheMark) {
    EXPECT_EQ(spaced_number(u"6, 0", {2, 4}), "6,0");
    EXPECT_EQ(spaced_number(u"12,15", {1, 2, 9, 1}), "12, 15");
    EXPECT_EQ(spaced_number(u"12, 15", {1, 2, 9, 1}), "12, 15");
    EXPECT_EQ(spaced_number(u"5.5", {1, 6}), "5.5");
    EXPECT_EQ(spaced_number(u"5. 5", {1, 6}), "5. 5");
    EXPECT_EQ(spaced_number(u"ab,cd", {1, 2, 9, 1}), "ab,cd");
    // A mark within the columns of the digit after it, as a piece broken off its foot, goes; one that only reaches
    // under the digit stays.
    EXPECT_EQ(spaced_number(u"4,3", {1, -4}), "43");
    EXPECT_EQ(spaced_number(u"4,3", {-4, 1}), "43");
    EXPECT_EQ(spaced_number(u"4,3", {1, -2}), "4,3");
}

// Italic print slants a comma's tail under the digit before it: the white before the comma is that before its head.
// "6, 0" with the head of its comma 5 columns after the "6" and the "0" 6 columns after the comma is one number in
// italic; upright, where the box of the comma is what stands there, its sides differ by too much to tell.
TEST(NumberGaps, MeasureAnItalicCommaFromItsHead) {
    for (const bool italic : {true, false}) {
        RecognizerContext context = context_for(Language::English);
        context.italic = italic;
        add_glyph(context, u"6", {0, 19, 12, 0});
        GlyphNode& comma = add_glyph(context, u",", {13, 5, 20, 0});
        for (int y = 0; y < comma.bitmap.height(); ++y)
            for (int x = 0; x < comma.bitmap.width(); ++x) comma.bitmap.set_ink(x, y, (x >= 4) == (y >= 3));
        add_glyph(context, u" ", {21, 19, 21, 0});
        add_glyph(context, u"0", {27, 19, 39, 0});
        context.size = {12, 20};
        space_numbers_by_their_marks(context);
        EXPECT_EQ(text_of(context.line), italic ? "6,0" : "6, 0") << italic;
    }
}

// Digits stand on a pitch: a step from one to the next that a space widens parts groups, and one that it does not
// widen parts nothing.
TEST(NumberGaps, FollowThePitchOfTheDigits) {
    EXPECT_EQ(spaced_number(u"17000", {1, 7, 1, 1}), "17 000");
    EXPECT_EQ(spaced_number(u"6 925", {2, 1, 1}), "6925");
    EXPECT_EQ(spaced_number(u"17 000", {1, 7, 1, 1}), "17 000");
    EXPECT_EQ(spaced_number(u"2019", {1, 4, 1}), "2019");
}

// One step is no measure of a pitch: then the white between two digits tells, as in "57,2" or "22", a space being a
// third of their height (20) or more.
TEST(NumberGaps, WithoutAPitchFollowTheWhiteBetweenTheDigits) {
    EXPECT_EQ(spaced_number(u"6 92", {2, 1}), "692");
    EXPECT_EQ(spaced_number(u"2 2", {5}), "22");
    EXPECT_EQ(spaced_number(u"5 7,2", {3, 1, 1}), "57,2");
    EXPECT_EQ(spaced_number(u"6 92", {7, 1}), "6 92");
    EXPECT_EQ(spaced_number(u"1 5", {9}), "1 5");
}

// Each character in the middle of a cell 20 columns wide: "i", "l", "t", "I" and "." 3 columns wide, the others 16.
std::string spaced_on_a_pitch(std::u16string_view text) {
    RecognizerContext context = context_for(Language::English);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u' ') continue;
        const int width = is_one_of(text[i], u"iltI.") ? 3 : 16;
        const int left = 20 * static_cast<int>(i) + (20 - width) / 2;
        add_glyph(context, text.substr(i, 1), {left, text[i] == u'.' ? 3 : 19, left + width - 1, 0});
    }
    context.size = typical_glyph_size(context.line);
    insert_spaces(context);
    return text_of(context.line);
}

TEST(WordGaps, OnAFixedPitchAreEmptyCells) {
    // The white around a narrow letter fills its cell, and is wider than the gaps between the other letters.
    for (const char* text : {"Description Qty", "Description", "Total Amount", "Tel. 0312 limit", "Split till time"})
        EXPECT_EQ(spaced_on_a_pitch(to_utf16(text)), text);
}

// Wide capitals nearly fill their cells of 24 columns, so that the gaps between them vary by little; the "L"s leave
// more white beside them, and worn print broke the "M" into three pieces and the "A" into two, each read as its
// letter. Each entry is a glyph's columns and rows.
TEST(WordGaps, OnAFixedPitchOfWideCapitalsAreEmptyCellsToo) {
    const std::pair<std::u16string_view, GlyphBox> glyphs[] = {
        {u"W", {1, 30, 22, 0}},    {u"H", {26, 30, 45, 0}},   {u"O", {51, 30, 68, 1}},   {u"L", {79, 30, 88, 0}},
        {u"E", {98, 30, 117, 0}},  {u"M", {121, 30, 128, 1}}, {u"M", {130, 15, 133, 6}}, {u"M", {135, 29, 142, 1}},
        {u"E", {148, 30, 163, 1}}, {u"A", {169, 24, 178, 1}}, {u"A", {180, 25, 190, 0}}, {u"L", {198, 30, 209, 1}}};
    RecognizerContext context = context_for(Language::English);
    for (const auto& [text, box] : glyphs) add_glyph(context, text, box);
    context.size = typical_glyph_size(context.line);
    insert_spaces(context);
    EXPECT_EQ(text_of(context.line), "WHOLEMMMEAAL");

    // Capitals of their own widths, with even gaps, stand on no grid: their space stays.
    const std::pair<std::u16string_view, int> widths[] = {{u"W", 24}, {u"H", 18}, {u"O", 20}, {u"L", 13}, {u"E", 15},
                                                          {u" ", 11}, {u"M", 23}, {u"E", 15}, {u"A", 20}, {u"L", 13}};
    RecognizerContext own_widths = context_for(Language::English);
    int left = 0;
    for (const auto& [text, width] : widths) {
        if (text != u" ") add_glyph(own_widths, text, {left, 30, left + width - 1, 0});
        left += width + 3;
    }
    own_widths.size = typical_glyph_size(own_widths.line);
    insert_spaces(own_widths);
    EXPECT_EQ(text_of(own_widths.line), "WHOLE MEAL");
}

// Three short words of letters of their own widths, as a camera's band may hold them around the word at the point
// (the glyphs of "với rỗ mà" in a sans face at 20 px): seven letters may stand near enough to some grid by chance,
// and their spaces must stay.
TEST(WordGaps, OfAShortLineOfOwnWidthsStandOnNoGrid) {
    const std::pair<std::u16string_view, GlyphBox> glyphs[] = {
        {u"v", {0, 12, 8, 2}},   {u"ớ", {11, 17, 21, 1}}, {u"i", {23, 15, 25, 2}}, {u"r", {34, 12, 39, 2}},
        {u"ỗ", {41, 18, 49, 1}}, {u"m", {58, 12, 71, 2}}, {u"à", {74, 17, 82, 1}}};
    RecognizerContext context = context_for(Language::Vietnamese);
    for (const auto& [text, box] : glyphs) add_glyph(context, text, box);
    context.size = typical_glyph_size(context.line);
    insert_spaces(context);
    EXPECT_EQ(text_of(context.line), "với rỗ mà");
}

// Lays the words out on rows 0, 10, 30 and 40: "T" is tall, "x" low, "p" descends, "," and "'" are marks.
RecognizerContext laid_out(Language language, std::initializer_list<std::pair<char, std::u16string_view>> glyphs) {
    RecognizerContext context = context_for(language);
    for (const auto& [place, candidates] : glyphs) {
        const int left = 24 * context.line.size();
        const std::map<char, GlyphBox> boxes{{'T', {left, 40, left + 19, 10}}, {'x', {left, 30, left + 17, 10}},
                                             {'p', {left, 30, left + 17, 0}},  {',', {left, 13, left + 4, 6}},
                                             {'\'', {left, 40, left + 4, 33}}, {' ', {left, 30, left + 7, 10}},
                                             {'-', {left, 20, left + 9, 18}},  {'.', {left, 20, left + 2, 18}}};
        add_glyph(context, candidates, boxes.at(place));
    }
    context.size = typical_glyph_size(context.line);
    return context;
}

TEST(LineMetrics, SettleCaseAndMarksByPosition) {
    RecognizerContext context = laid_out(
        Language::English,
        {{'T', u"oO"}, {'x', u"a"}, {'x', u"Cc"}, {'p', u"Pp"}, {'T', u"h"}, {'\'', u",'"}, {'x', u"e"}, {',', u"',"}});
    refresh_line_metrics(context);
    EXPECT_EQ(context.metrics, (LineMetrics{40, 30, 10, 0}));
    EXPECT_EQ(text_of(context.line), "Oacph'e,");
}

TEST(PositionTests, TellMarksFromLettersByTheirSizeOnTheLine) {
    const LineMetrics rows{40, 30, 10, 0};
    const struct {
        Script script;
        GlyphBox box;
        GlyphPositionFlags flags;
    } cases[] = {
        {Script::English, {0, 39, 3, 25}, position::SmallMark | position::HighMark},
        // A row more, and it is a slim stroke up to the mean row, as an apostrophe may be.
        {Script::English, {0, 39, 3, 24}, position::ShortUnplaced | position::Narrow | position::HighMark},
        // West European and Vietnamese marks may be a row higher.
        {Script::WestEuropean, {0, 39, 3, 24}, position::SmallMark | position::HighMark},
        {Script::English, {0, 22, 11, 18}, position::FlatMark | position::MiddleMark},
        {Script::English, {0, 30, 17, 10}, position::XHeightBody},
        {Script::English, {0, 30, 17, 0}, position::Descender},
    };
    for (const auto& [script, box, flags] : cases)
        EXPECT_EQ(vertical_position_flags(box, {script, rows, {18, 30}}).bits(), flags.bits()) << box.bottom;
}

TEST(PositionTests, AdmitTheClassesThatCanStandWhereTheGlyphIs) {
    using namespace position;
    const struct {
        GlyphPositionFlags mask;
        std::u16string_view admitted;
        std::u16string_view refused;
    } cases[] = {
        {{}, u"a,", u""},
        {SmallMark | HighMark, u"'\"", u",."},
        {SmallMark | LowMark, u",.", u"'"},
        {SmallMark | MiddleMark, u"-", u".'"},
        {Tall | Descender, u"fj(J", u"pl"},
        {Tall | Narrow, u"lI1f", u"kh"},
        {TallUnplaced, u"hp", u"a"},
        {ShortUnplaced, u"at", u"h"},
    };
    const ClassTable& classes = alphabetic_classes(Script::WestEuropean);
    for (const auto& [mask, admitted, refused] : cases) {
        for (char16_t character : admitted) EXPECT_TRUE(class_matches_mask(classes[character], mask)) << mask.bits();
        for (char16_t character : refused) EXPECT_FALSE(class_matches_mask(classes[character], mask)) << mask.bits();
    }

    // Italian reads a raised small "o" as its ordinal sign, but only where the "o" is the best reading.
    GlyphCandidates raised;
    for (char16_t character : std::u16string_view(u"o'")) raised.push_back({classes[character], 1000});
    EXPECT_EQ(first_candidate_matching(raised, SmallMark | HighMark, Language::Italian), 0);
    EXPECT_EQ(first_candidate_matching(raised, SmallMark | HighMark, Language::French), 1);
    EXPECT_FALSE(first_candidate_matching(raised, SmallMark | LowMark, Language::Italian));
    GlyphCandidates low;
    for (char16_t character : std::u16string_view(u",o")) low.push_back({classes[character], 1000});
    EXPECT_FALSE(first_candidate_matching(low, SmallMark | HighMark, Language::Italian));
}

TEST(LineMetrics, GuessTheAscenderRowOfALineOfSmallLetters) {
    RecognizerContext context = laid_out(Language::English, {{'x', u"m"}, {'x', u"Oo"}, {'x', u"a"}, {'x', u"n"}});
    refresh_line_metrics(context);
    EXPECT_EQ(context.metrics, (LineMetrics{36, 30, 10, 10}));
    EXPECT_EQ(text_of(context.line), "moan");
}

TEST(LineMetrics, KeepAReadingWhoseFittingRivalIsFar) {
    RecognizerContext context = laid_out(Language::English, {{'T', u"h"}, {'x', u"a"}, {'x', u"e"}, {'T', u"nA"}});
    GlyphNode& glyph = *context.line.last();
    glyph.candidates[1].distance = 1300;
    refresh_line_metrics(context);
    EXPECT_TRUE(glyph.reads(u'n'));
    EXPECT_EQ(glyph.flagSource, FlagSource::ReadingKept);
}

TEST(LineTrimming, RemovesNoiseAtTheEndsAndSuperfluousSpaces) {
    RecognizerContext context = laid_out(Language::English, {{'x', u"~"},
                                                             {' ', u" "},
                                                             {'T', u"3"},
                                                             {' ', u" "},
                                                             {'T', u"1"},
                                                             {' ', u" "},
                                                             {'T', u"h"},
                                                             {' ', u" "},
                                                             {'\'', u"'"},
                                                             {' ', u" "},
                                                             {'x', u"e"},
                                                             {' ', u" "},
                                                             {',', u","},
                                                             {'x', u"m"}});
    context.line.first()->candidates.best().distance = 2600;
    context.line.last()->candidates.best().distance = 3400;
    trim_rejected_glyphs(context);
    EXPECT_EQ(text_of(context.line), "31 h  e,");
}

TEST(LineTrimming, KeepsTheSpacesThatEachScriptsRulesKeep) {
    // Beside a sign, English drops a narrow space before another sign; the other scripts only before "(".
    for (const auto& [language, expected] :
         {std::pair{Language::English, "a : (:: b"}, {Language::French, "a :( : : b"}}) {
        RecognizerContext context = laid_out(language, {{'x', u"a"},
                                                        {' ', u" "},
                                                        {'x', u":"},
                                                        {' ', u" "},
                                                        {'x', u"("},
                                                        {' ', u" "},
                                                        {'x', u":"},
                                                        {' ', u" "},
                                                        {'x', u":"},
                                                        {' ', u" "},
                                                        {'x', u"b"}});
        neighbour_category_rule(context);
        EXPECT_EQ(text_of(context.line), expected);
    }

    // Vietnamese: a dash of under a third of the mean width is a space after a letter and noise after a space; spaces
    // go around a dash and inside a number with a 1.
    RecognizerContext vietnamese = laid_out(Language::Vietnamese, {{'x', u"a"},
                                                                   {'.', u"-"},
                                                                   {'x', u"b"},
                                                                   {' ', u" "},
                                                                   {'.', u"-"},
                                                                   {'x', u"c"},
                                                                   {' ', u" "},
                                                                   {'-', u"-"},
                                                                   {' ', u" "},
                                                                   {'x', u"d"},
                                                                   {' ', u" "},
                                                                   {'T', u"3"},
                                                                   {' ', u" "},
                                                                   {'T', u"4"},
                                                                   {' ', u" "},
                                                                   {'T', u"1"}});
    mean_width_rule(vietnamese);
    EXPECT_EQ(vietnamese.line.first()->next->box, (GlyphBox{18, 20, 47, 18}));
    drop_narrow_spaces_in_numbers(vietnamese);
    EXPECT_EQ(text_of(vietnamese.line), "a b c-d 3 41");
}

TEST(LineMeasures, TellItalicFromUpright) {
    for (Typeface typeface : {Typeface::Sans, Typeface::SansItalic, Typeface::Serif, Typeface::SerifItalic}) {
        const DibImage image = line_image("The minimum length of the building", {.typeface = typeface});
        RecognizerContext context = context_for(Language::English, unpacked(image));
        ASSERT_TRUE(segment_line(context));
        classify_line(context);
        EXPECT_EQ(context.italic, typeface == Typeface::SansItalic || typeface == Typeface::SerifItalic);
    }
}

}  // namespace
}  // namespace pg::test
