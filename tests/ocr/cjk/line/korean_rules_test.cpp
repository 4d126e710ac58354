/*
 * Tests the Korean reader stage by stage: joining the pieces of a syllable on the path, settling
 * marks, inserting spaces, recutting fused syllables and trimming ink under the line. The path
 * rules work on line.path, whereas the later stages work on a LineCharacters list that
 * characters_of copies from it. Heights count upwards from the foot of the page, so a box has a
 * larger top than bottom.
 */
#include <gmock/gmock.h>

#include "base/unicode.h"
#include "ocr/cjk/korean/korean_stages.h"
#include "tests/ocr/cjk/classifier/printed_characters.h"
#include "tests/ocr/cjk/line/scripted_line.h"

namespace pg::ocr::cjk {
namespace {

constexpr Language kKorean = Language::Korean;

Pieces stroke(std::u16string text, int gap = 3) {
    return {.text = std::move(text), .width = 4, .gap = gap};
}
Pieces mark(std::u16string text, int bottom, int gap = 6) {
    return {.text = std::move(text), .width = 5, .height = 5, .bottom = bottom, .gap = gap};
}

LineCharacters characters_of(KoreanLine& line, const LineScript& script) {
    start_from_segments(line, script.together);
    // The character size is set by hand to 36 by 36, because the path rules are not run here and
    // the later stages need a size to measure against.
    line.extents.ideograph = {36, 36};
    LineCharacters characters;
    for (const SegHypothesis* entry : line.path) characters.push_back(*entry);
    return characters;
}

TEST(KoreanRules, JoinThePiecesOfOneCharacter) {
    // A joined reading on offer is not enough. The dot at height 18 is part of 아, but the same dot
    // at 2 is a full stop, and a small round o joins with the stroke into 이 where a full-height 0
    // stays a digit before 1.
    const LineCase cases[] = {
        {u"우리개", {{{u"우리"}, {.text = u"가", .width = 24}, stroke(u"l")}, {{2, 3, u"개"}}}},
        {u"우리아", {{{u"우리"}, {.text = u"이", .width = 31}, mark(u".", 18, 1)}, {{2, 3, u"아"}}}},
        {u"우리이.", {{{u"우리"}, {.text = u"이", .width = 31}, mark(u".", 2, 1)}, {{2, 3, u"아"}}}},
        {u"우리나라이",
         {{{u"우리나라"}, {.text = u"o", .width = 18, .height = 18, .bottom = 12}, stroke(u"1", 6)}, {{4, 5, u"이"}}}},
        {u"우리나라01", {{{u"우리나라"}, {.text = u"0", .width = 18}, stroke(u"1", 6)}, {{4, 5, u"이"}}}},
        {u"우리0", {{{u"우리"}, {.text = u"()", .width = 8}}}},
        {u"우리나라w", {{{u"우리나라"}, {.text = u"vv", .width = 12, .height = 16}}}},
    };
    for (const auto& [expected, script] : cases) {
        const ScriptedLine scripted(kKorean, script);
        KoreanLine line(scripted.source(), scripted);
        start_from_segments(line);
        apply_path_rules(line);
        EXPECT_EQ(to_utf16(scripted.text(line.path)), expected);
    }
}

TEST(KoreanRules, JoinAllOfAStrokeThatCameInTwoSegments) {
    // The stroke is segments 2 and 3, already one entry on the path. Joining 어 with segment 2
    // alone would give 여 and leave half the stroke over, so the rule has to ask for 1 to 3, which
    // reads 에.
    const Together broken_stroke{2, 3, u"l"};
    const ScriptedLine scripted(
        kKorean, {{{u"우"}, {.text = u"어", .width = 28}, {.text = u"..", .width = 2, .height = 30, .gap = 2}},
                  {broken_stroke, {1, 2, u"여"}, {1, 3, u"에"}}});
    KoreanLine line(scripted.source(), scripted);
    start_from_segments(line, {broken_stroke});
    apply_path_rules(line);
    EXPECT_EQ(scripted.text(line.path), "우에");
}

TEST(KoreanRules, SettleMarksByWhereTheySit) {
    // A comma at height 32 is a quote mark, curly after a syllable and straight after a Latin
    // letter, while a quote at height 2 is a comma.
    const LineCase cases[] = {
        {u"가괴", {{{u"가"}, {.text = u"고", .width = 28}, stroke(u"l", 7)}}},
        {u"가…나", {{{u"가"}, mark(u"...", 2), {u"나"}}}},
        {u"가’나,", {{{u"가"}, mark(u",", 32), {u"나"}, mark(u"’", 2)}}},
        {u"a'가”", {{{u"a"}, mark(u",", 32), {u"가"}, mark(u"\"", 32)}}},
        {u"그", {{{.text = u"J", .height = 26}}}},
    };
    for (const auto& [expected, script] : cases) {
        const ScriptedLine scripted(kKorean, script);
        KoreanLine line(scripted.source(), scripted);
        LineCharacters characters = characters_of(line, script);
        reattach_strays(line, characters);
        fix_quote_marks(characters, line.pitch);
        EXPECT_EQ(to_utf16(scripted.text(characters)), expected);
    }
}

TEST(KoreanRules, PutASpaceWhereAGapStandsOut) {
    // Gaps of 20 stand out from the rest and become spaces, also after a full stop. In the line of
    // 129 characters even a gap of 30 before the last one gets none.
    const LineCase cases[] = {
        {u"가나다라마바사", {{{u"가나다라마바사"}}}},
        {u"가나다 라마바. 사아",
         {{{u"가나다"}, {.text = u"라", .gap = 20}, {u"마바"}, mark(u".", 2), {.text = u"사", .gap = 20}, {u"아"}}}},
        {std::u16string(129, u'가'), {{{std::u16string(128, u'가')}, {.text = u"가", .gap = 30}}}},
    };
    for (const auto& [expected, script] : cases) {
        const ScriptedLine scripted(kKorean, script);
        KoreanLine line(scripted.source(), scripted);
        LineCharacters characters = characters_of(line, script);
        insert_spaces(characters, {}, classifier_of(CharacterSet::Korean).file());
        EXPECT_EQ(to_utf16(scripted.text(characters)), expected);
        // An inserted space has to carry a real box too, since it sits in the list like a printed
        // character.
        for (const Glyph& glyph : characters) EXPECT_TRUE(glyph.width() > 0 && glyph.height() > 0);
    }
}

TEST(KoreanRules, CutTwoSyllablesThatTouchInEitherDirection) {
    for (const bool vertical : {false, true}) {
        const LineScript script{
            {{u"우리"}, {.text = u"一", .width = 74, .distance = 2400}}, {}, {.vertical = vertical}};
        ScriptedLine scripted(kKorean, script);
        const LayoutRect fused = scripted.source().segments.back();
        const auto erase = [&](const LayoutRect& box) {
            scripted.page().fill(vertical ? to_page_frame(box, scripted.page().height()) : box, false);
        };
        // The cleared column stops three rows above the foot of the box, so the two syllables
        // still touch there and an empty column can't be what finds the cut.
        erase({fused.left + 36, fused.top, fused.left + 36, fused.bottom + 3});
        scripted.teach({fused.left, fused.top, fused.left + 35, fused.bottom}, u"나");
        scripted.teach({fused.left + 36, fused.top, fused.right, fused.bottom}, u"라");

        KoreanLine line(scripted.source(), scripted);
        LineCharacters characters = characters_of(line, script);
        recut_doubtful_runs(line, characters);
        EXPECT_EQ(scripted.text(characters), "우리나라") << vertical;
    }
}

TEST(KoreanPrePass, DropsInkBelowTheLineButKeepsFinalsAndCommas) {
    DibImage page(300, 70, 1);
    // The line's foot is at 20. The final consonant lies below its syllable but above that foot,
    // so it is kept; the comma hangs from 18 to 12 and is kept as well, while the stray at 6 goes.
    const LayoutRect plain{10, 59, 45, 20}, upper{50, 59, 85, 40}, final{54, 35, 81, 20}, over_speck{90, 59, 125, 20};
    const LayoutRect comma{128, 18, 131, 12}, stray{150, 6, 170, 4}, last{180, 59, 215, 20};
    for (const LayoutRect& box : {plain, upper, final, over_speck, {100, 8, 105, 5}, comma, stray, last})
        page.fill(box, true);
    // The fourth box reaches down to the speck at 5 and has to shrink back to 20 without being
    // dropped.
    std::vector<LayoutRect> segments{plain, united(upper, final), {90, 59, 125, 5}, comma, stray, last};
    trim_ink_below_the_line(LineImage(page, {}), segments);
    EXPECT_THAT(segments, testing::ElementsAre(plain, united(upper, final), over_speck, comma, last));
}

}  // namespace
}  // namespace pg::ocr::cjk
