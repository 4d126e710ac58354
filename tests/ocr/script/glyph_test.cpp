/*
 * Checks the building blocks that script recognisers share: the linked line of glyphs, its
 * candidates, bitmaps with their margins and spans, and the class tables with the character sets
 * drawn from them. Lines are built by appending boxes whose left edge identifies the glyph, so an
 * expected order can be written as a list of left edges. Boxes are given as left, top, right,
 * bottom, and y grows upwards, so a top is larger than its bottom and row 0 is the lowest.
 */
#include <gmock/gmock.h>

#include "ocr/script/glyph/ink_profiles.h"
#include "tests/ocr/script/support/script_lines.h"

namespace pg::test {
namespace {

using namespace ocr;
using namespace ocr::script;
using testing::ElementsAre;

std::vector<int> lefts(const GlyphLine& line) {
    std::vector<int> edges;
    for (const GlyphNode& glyph : line) edges.push_back(glyph.box.left);
    return edges;
}

TEST(GlyphLine, SortsStablyAndFitsItsBox) {
    GlyphLine line;
    // The tops 10 to 13 record the order of appending. The two glyphs at 5 have tops 10 and 12, so
    // a stable sort must leave 12 last.
    for (int left : {5, 3, 5, 1}) line.append({left, 10 + line.size(), left + 2, 4});
    line.sortChildrenByLeftSimple();
    EXPECT_THAT(lefts(line), ElementsAre(1, 3, 5, 5));
    EXPECT_EQ(line.last()->box.top, 12);
    EXPECT_EQ(line.box, (GlyphBox{1, 13, 7, 4}));
}

// Frees the current glyph and the one after it, then puts a new one in their place. The walk must
// go on to 3, visiting neither the freed 2 nor the new 9.
TEST(GlyphLine, MayBeEditedWhileItIsWalked) {
    GlyphLine line;
    for (int left = 0; left < 5; ++left) line.append({left, 0, left, 0});
    std::vector<int> visited;
    for (GlyphNode& glyph : line) {
        visited.push_back(glyph.box.left);
        if (glyph.box.left != 1) continue;
        line.freeChar(&glyph);
        // This reads the link of a node that has just been freed, so freeing must leave next
        // intact; addChar below likewise takes the freed node as its place.
        line.freeChar(glyph.next);
        line.addChar(&glyph, {9, 0, 9, 0});
    }
    EXPECT_THAT(visited, ElementsAre(0, 1, 3, 4));
    EXPECT_THAT(lefts(line), ElementsAre(0, 9, 3, 4));
    EXPECT_EQ(line.size(), 4);
}

TEST(GlyphLine, RefusesNodesBeyondItsCapacityUntilOneIsFreed) {
    GlyphLine line;
    while (line.append({})) {
    }
    // A full line answers append with null, which ends the loop; callers that append must expect
    // that.
    EXPECT_EQ(line.size(), 1022);
    line.freeChar(line.first());
    EXPECT_NE(line.append({}), nullptr);
}

// A line drawn from a pattern: a space is a blank, any other character a glyph; each stands at its place.
GlyphLine line_of(std::string_view pattern) {
    GlyphLine line;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const int left = static_cast<int>(i);
        // The result of append is used unchecked, so a pattern has to stay within the line's
        // capacity of 1022.
        line.append({left, 0, left, 0})->blank = pattern[i] == ' ';
    }
    return line;
}

// The words of the line as the places of their glyphs, "1,2 4".
std::string word_places(const GlyphLine& line) {
    std::string places;
    for (const std::vector<const GlyphNode*>& word : words_of(line)) {
        if (!places.empty()) places += ' ';
        for (const GlyphNode* glyph : word)
            places += (glyph == word.front() ? "" : ",") + std::to_string(glyph->box.left);
    }
    return places;
}

// Blanks at either end or in a row make no empty words: " a  bc " has glyphs at 1, 4 and 5 and
// gives "1 4,5".
TEST(GlyphLine, PartsItsWordsAtBlanks) {
    const struct {
        std::string_view pattern;
        std::string_view words;
    } cases[] = {
        {"", ""}, {"   ", ""}, {"ab", "0,1"}, {" a  bc ", "1 4,5"}, {"a b c", "0 2 4"},
    };
    for (const auto& c : cases) EXPECT_EQ(word_places(line_of(c.pattern)), c.words) << '"' << c.pattern << '"';

    // A freed blank no longer parts the words beside it, and the line's own nodes are handed out.
    GlyphLine line = line_of("ab cd");
    // The freed node is the blank at place 2. The gap in the boxes from 1 to 3 remains, so it is
    // the blank node that parts words and not the distance.
    line.freeChar(line.first()->next->next);
    EXPECT_EQ(word_places(line), "0,1,3,4");
    const std::vector<std::vector<GlyphNode*>> words = words_of(line);
    ASSERT_EQ(words.size(), 1u);
    EXPECT_EQ(words.front().front(), line.first());
}

TEST(GlyphCandidates, PromotionCarriesTheDistanceAlong) {
    RecognizerContext context = context_for(Language::English);
    GlyphCandidates& candidates = add_glyph(context, u"pqrst", {}).candidates;
    // The candidates start at 1000 and rise by 100, so s brings 1300 to the front and p follows
    // with 1000. After a promotion the first candidate need not be the nearest.
    candidates.promote_candidate(3);
    std::u16string order;
    for (const Candidate& candidate : candidates) order += candidate.cls.character;
    EXPECT_EQ(order, u"spqrt");
    EXPECT_EQ(candidates[0].distance, 1300);
    EXPECT_EQ(candidates[1].distance, 1000);
}

TEST(GlyphBitmap, CropsAndProfilesCountRowsFromTheBottom) {
    const GlyphBitmap bitmap = drawn({"#....", "#.#..", "#....", "#.##.", "....."});
    // An empty column has a margin of the full height, 5. A span counts the holes between its
    // outermost ink: column 2 has ink in rows 1 and 3 and spans 3.
    EXPECT_THAT(column_top_margins(bitmap), ElementsAre(0, 5, 1, 3, 5));
    EXPECT_THAT(column_bottom_margins(bitmap), ElementsAre(1, 5, 1, 1, 5));
    EXPECT_THAT(column_ink_spans(bitmap), ElementsAre(4, 0, 3, 1, 0));
    EXPECT_THAT(row_ink_spans(bitmap), ElementsAre(0, 4, 1, 3, 1));
    std::vector<std::array<int, 3>> extents;  // an empty column reaches over the whole height
    for (const ColumnExtent& column : column_ink_extents(bitmap))
        extents.push_back({column.span, column.highest, column.lowest});
    EXPECT_THAT(extents, ElementsAre(std::array{4, 4, 1}, std::array{0, 4, 0}, std::array{3, 3, 1}, std::array{1, 1, 1},
                                     std::array{0, 4, 0}));

    GlyphBox box{10, 104, 14, 100};
    // Column 4 holds no ink, so there is nothing to crop to: the full height comes back and the
    // box is untouched.
    EXPECT_EQ(crop_glyph(bitmap, box, 4, 4).height(), 5);
    EXPECT_EQ(box, (GlyphBox{10, 104, 14, 100}));
    // Both column limits are included, and column 5, past the right edge, reads as blank. The
    // blank rows at top and bottom go, which moves the box from 104 to 103 and from 100 to 101;
    // its left and right stay.
    EXPECT_EQ(crop_glyph(bitmap, box, 2, 5), drawn({"#...", "....", "##.."}));
    EXPECT_EQ(box, (GlyphBox{10, 103, 14, 101}));
}

TEST(GlyphBitmap, FindsTheMarginsOfRowsWiderThanAWord) {
    // Ink at either end, on either side of the eighth and sixteenth pixels, and none at all.
    const GlyphBitmap bitmap = drawn({"#..................", ".......#...........", "........#..........",
                                      "...........#....#..", "..................#", "..................."});
    // Margins are listed from the bottom row up, and an empty row gives the full width of 19 on
    // both sides. The row with ink at 11 and 16 has 11 on the left and 18 - 16 = 2 on the right.
    EXPECT_THAT(row_left_margins(bitmap), ElementsAre(19, 18, 11, 8, 7, 0));
    EXPECT_THAT(row_right_margins(bitmap), ElementsAre(19, 0, 2, 10, 11, 18));
}

TEST(GlyphBitmap, UnpacksWholeBytesAndTheLastBitsOfARowAlike) {
    // Thirteen pixels take one whole byte and five bits of the next, the highest bit being the
    // leftmost pixel.
    DibImage image(13, 2, 1);
    image.row(0)[0] = 0b0111'1110;  // clear bits are ink
    image.row(0)[1] = 0b1111'0000;  // the three clear bits past the width are padding
    image.row(1)[0] = 0xff;
    image.row(1)[1] = 0b0111'1111;
    const GlyphBitmap bitmap = unpacked(image);
    ASSERT_EQ(bitmap.width(), 13);
    const auto row = [&](int y) {
        const auto pixels = bitmap.row(y);
        return std::vector<int>(pixels.begin(), pixels.end());
    };
    EXPECT_THAT(row(0), ElementsAre(1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1));
    EXPECT_THAT(row(1), ElementsAre(0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0));
}

// A model knows a class by its index, so a class added or moved in a table would give the trained
// prototypes to other characters. The hyphen stands at 74 in all the tables listed.
TEST(ClassTable, KeepsTheOrderThatTheModelsAreTrainedIn) {
    const struct {
        Script script;
        int size;
        char16_t character;
        int index;
    } tables[] = {
        {Script::English, 98, u'™', 94},      {Script::EastEuropean, 176, u'ß', 145},
        {Script::Greek, 165, u'ΐ', 101},      {Script::WestEuropean, 156, u'ß', 124},
        {Script::Russian, 163, u'а', 128},    {Script::Turkish, 106, u'ç', 100},
        {Script::Vietnamese, 230, u'ẫ', 151},
    };
    for (const auto& [script, size, character, index] : tables) {
        const ClassTable& classes = alphabetic_classes(script);
        EXPECT_EQ(classes.size(), size);
        EXPECT_EQ(index_of(classes[character].id), index);
        EXPECT_EQ(index_of(classes[u'-'].id), 74);
        for (const GlyphClass& cls : classes) EXPECT_FALSE(cls.attributes.empty()) << index_of(cls.id);
    }
    // ß counts as a capital here, although it is a small letter.
    EXPECT_TRUE(alphabetic_classes(Script::WestEuropean)[u'ß'].is_capital());
    const ClassTable& greek = alphabetic_classes(Script::Greek);
    EXPECT_EQ(greek.confusable_mates(greek[u'l'].id).size(), 6U);
}

TEST(Charset, AdmitsOnlyTheLanguagesOwnAccents) {
    const ClassTable& classes = alphabetic_classes(Script::EastEuropean);
    const Charset polish(classes, Language::Polish, CharacterSets::All);
    EXPECT_TRUE(polish.allows(classes[u'ł']));
    // Ř is in the shared East European table but is no Polish letter.
    EXPECT_FALSE(polish.allows(classes[u'Ř']));
    EXPECT_FALSE(Charset(classes, Language::Polish, CharacterSets::Digits).allows(classes[u'ł']));
}

}  // namespace
}  // namespace pg::test
