#include <gtest/gtest.h>

#include "base/unicode.h"
#include "ocr/script/complex/arabic/arabic_classes.h"
#include "ocr/script/complex/arabic/forms/passes.h"

namespace pg::ocr::script::arabic {
namespace {

TEST(ArabicForms, SplitAPoorWideTailedLetterIntoTwoOnlyWhenItIsNoWideLetterItself) {
    // A poorly matched wide letter with a tail and a loop may be a reh whose tail has run into the next letter's
    // bowl; an alef maksura, a yeh or a qaf has that shape on its own, and stays one letter, unless it reads so poorly
    // that the reading tells nothing.
    const struct {
        const char* what;
        char16_t reading;
        int letters;
        int distance = 2100;
    } cases[] = {
        {"a final reh", u'\uFEAE', 2},
        {"a final alef maksura", u'\uFEF0', 1},
        {"a final yeh", u'\uFEF2', 1},
        {"a final qaf", u'\uFED6', 1},
        {"a final sad that tells nothing", kSad.final(), 2, 3800},
    };
    for (const auto& [what, reading, letters, distance] : cases) {
        ArabicLine line{{}, LabelMap(0, 0, {}), {.stroke = 4, .letter_height = 20}};
        GlyphNode& letter = *line.glyphs.append({0, 30, 34, 0});
        traits(letter) = {.is_letter = true,
                          .position = Position::Final,
                          .extent = Extent::Descends,
                          .shape = Shape::Wide,
                          .rows_crossed = true,
                          .columns_crossed = true,
                          .unsettled = false};
        letter.candidates.push_back({arabic_classes()[reading], distance});
        ASSERT_TRUE(split_compound_letters(line)) << what;
        EXPECT_EQ(line.glyphs.size(), letters) << what;
    }
}

// The codes of the line's nodes in UTF-8, in reading order: the line holds them from left to right.
std::string written_from_right(const ArabicLine& line) {
    std::u16string written;
    for (const GlyphNode& letter : line.glyphs) written.insert(0, 1, letter.code);
    return to_utf8(written);
}

// Where the cutter gives the tooth of a teh to the reh after it, the two read as a zain that bears the teh's two dots
// and is wider than a zain can be.
TEST(ArabicForms, SplitATehFromTheRehThatTookItsTooth) {
    // Its two dots may have run together into one mark as wide as two. The pair may read as a qaf, with the zain next;
    // a qaf's head is a loop, which crosses its columns twice.
    const struct {
        int width;
        int marks;
        int mark_width;
        char16_t read;
        bool looped;
        const char* written;
    } cases[] = {
        {70, 2, 8, kZain.final(), false, "تر"}, {70, 1, 20, kZain.final(), false, "تر"},
        {40, 2, 8, kZain.final(), false, "ز"},  {70, 1, 8, kZain.final(), false, "ز"},
        {70, 2, 8, kQaf.final(), false, "تر"},  {70, 2, 8, kQaf.final(), true, "ق"},
    };
    for (const auto& [width, marks, mark_width, read, looped, written] : cases) {
        ArabicLine line{{}, LabelMap(0, 0, {}), {.mark_width = 8, .mark_height = 8, .letter_height = 52}};
        GlyphNode& glyph = *line.glyphs.append({0, 70, width - 1, 0});
        traits(glyph) = {.is_letter = true,
                         .position = Position::Final,
                         .mark_count = marks,
                         .first_mark = {20, 68, 19 + mark_width, 61},
                         .columns_crossed = looped,
                         .unsettled = false};
        glyph.candidates.push_back({arabic_classes()[read], 2500});
        glyph.candidates.push_back({arabic_classes()[kZain.final()], 2510});
        ASSERT_TRUE(split_compound_letters(line));
        classes_to_codes(line);

        EXPECT_EQ(written_from_right(line), written) << width << " " << marks << " " << mark_width << " " << looped;
    }
}

TEST(ArabicForms, SplitAToothFromTheRehWhoseTailLooksLikeTheBowlOfAFinalYeh) {
    const struct {
        int dots_left;   // of the first mark, in a letter 60 wide
        int dots_width;  // of the first mark
        int distance;
        const char* written;
    } cases[] = {{34, 20, 2400, "ير"}, {34, 8, 2400, "بر"}, {8, 20, 2400, "ي"}, {34, 20, 1500, "ي"}};
    for (const auto& [dots_left, dots_width, distance, written] : cases) {
        ArabicLine line{{}, LabelMap(0, 0, {}), {.mark_width = 8, .letter_height = 52}};
        GlyphNode& glyph = *line.glyphs.append({0, 50, 59, 0});
        traits(glyph) = {.is_letter = true,
                         .position = Position::Final,
                         .mark_count = 1,
                         .side = MarkSide::Below,
                         .first_mark = {dots_left, 10, dots_left + dots_width - 1, 2},
                         .unsettled = false};
        glyph.candidates.push_back({arabic_classes()[kYeh.final()], distance});
        ASSERT_TRUE(split_compound_letters(line));
        classes_to_codes(line);

        EXPECT_EQ(written_from_right(line), written) << dots_left << " " << dots_width << " " << distance;
    }
}

// A tooth run into a final bowl, with dots above and below, is parted by where the dots lie: under the tooth on the
// right they are a yeh's, and the bowl is a noon; under the bowl on the left they are a final yeh's.
TEST(ArabicForms, SplitAToothAndAFinalBowlByWhereTheirDotsLie) {
    const struct {
        GlyphBox above;  // the first mark above
        GlyphBox below;  // the last mark below
        int marks_above;
        const char* written;
    } cases[] = {
        {{10, 70, 21, 60}, {40, 10, 51, 0}, 1, "ين"},
        {{30, 70, 41, 60}, {20, 10, 31, 0}, 2, "تي"},
        {{40, 70, 51, 60}, {10, 10, 21, 0}, 1, "ني"},
        {{30, 70, 53, 60}, {10, 10, 21, 0}, 1, "تي"},  // the teh's two dots run together
    };
    for (const auto& [above, below, marks_above, written] : cases) {
        ArabicLine line{{}, LabelMap(0, 0, {}), {.mark_width = 12, .letter_height = 52}};
        GlyphNode& glyph = *line.glyphs.append({0, 70, 59, 0});
        traits(glyph) = {.is_letter = true,
                         .position = Position::Final,
                         .mark_count = 3,
                         .side = MarkSide::Both,
                         .first_mark = above,
                         .last_mark = below,
                         .marks_above = marks_above,
                         .descender = Descender::Bowl,
                         .unsettled = false};
        glyph.candidates.push_back({arabic_classes()[kQaf.final()], 2600});
        ASSERT_TRUE(split_compound_letters(line));
        classes_to_codes(line);

        EXPECT_EQ(written_from_right(line), written) << marks_above;
    }
}

// A final noon has one dot, above; read with dots below too, it holds the tooth before it, however the face draws its
// bowl. Another final letter with no bowl stays whole.
TEST(ArabicForms, SplitTheToothFromAFinalNoonWithDotsBelow) {
    const struct {
        char16_t reading;
        const char* written;
    } cases[] = {{kNoon.final(), "ين"}, {kQaf.final(), "ق"}};
    for (const auto& [reading, written] : cases) {
        ArabicLine line{{}, LabelMap(0, 0, {}), {.mark_width = 12, .letter_height = 52}};
        GlyphNode& glyph = *line.glyphs.append({0, 70, 59, 0});
        traits(glyph) = {.is_letter = true,
                         .position = Position::Final,
                         .mark_count = 3,
                         .side = MarkSide::Both,
                         .first_mark = {10, 70, 21, 60},
                         .last_mark = {40, 10, 51, 0},
                         .marks_above = 1,
                         .extent = Extent::DescendsAndRises,
                         .unsettled = false};
        glyph.candidates.push_back({arabic_classes()[reading], 2600});
        ASSERT_TRUE(split_compound_letters(line));
        classes_to_codes(line);
        EXPECT_EQ(written_from_right(line), written);
    }
}

// Before a final reh the classifier confuses the ligatures of beh and of yeh, which differ in their dots below: one
// round dot is a beh's, two, apart or run into one wide mark, are a yeh's.
TEST(ArabicLigatures, TakeBehOrYehBeforeAFinalRehByTheDotsBelow) {
    constexpr char16_t kBehReh = u'\uFC6A', kYehReh = u'\uFC91';
    const struct {
        const char* what;
        char16_t reading;
        int marks;
        GlyphBox mark;
        char16_t written;
    } cases[] = {
        {"a yeh-reh over one round dot", kYehReh, 1, {10, 4, 14, 0}, kBehReh},
        {"a beh-reh over two dots", kBehReh, 2, {10, 4, 14, 0}, kYehReh},
        {"a beh-reh over a wide mark", kBehReh, 1, {8, 4, 17, 0}, kYehReh},
        {"a beh-reh over one round dot", kBehReh, 1, {10, 4, 14, 0}, kBehReh},
    };
    for (const auto& [what, reading, marks, mark, written] : cases) {
        ArabicLine line{{}, LabelMap(0, 0, {})};
        GlyphNode& letter = *line.glyphs.append({0, 30, 34, 0});
        traits(letter) = {.is_letter = true,
                          .position = Position::Final,
                          .mark_count = marks,
                          .side = MarkSide::Below,
                          .first_mark = mark};
        const char16_t other = reading == kBehReh ? kYehReh : kBehReh;
        for (const auto& [code, distance] : {std::pair{reading, 1800}, {other, 1900}})
            letter.candidates.push_back({{.character = code, .kind = ClassKind::CaselessLetter}, distance});
        swap_two_code_glyph(line);
        EXPECT_EQ(letter.character(), written) << what;
    }
}

TEST(ArabicLigatures, AreAllSpeltOutFromRightToLeft) {
    for (const Ligature& ligature : ligatures()) {
        ArabicLine line{{}, LabelMap(0, 0, {})};
        GlyphNode& glyph = *line.glyphs.append({0, 20, 20, 0});
        traits(glyph) = {.is_letter = true, .position = ligature.position};
        glyph.candidates.push_back({{.character = ligature.code}, 1200});
        ASSERT_TRUE(split_ligatures(line));
        classes_to_codes(line);

        EXPECT_EQ(written_from_right(line), to_utf8(ligature.letters));
    }
}

}  // namespace
}  // namespace pg::ocr::script::arabic
