/*
 * Checks how the Japanese reader settles kana, kanji and marks that look alike, and how its rules
 * join or split pieces. Scripts go through read_japanese_line for the finished text, or through
 * start_from_segments and one rule, after which line.path is read back. Much of it turns on
 * geometry, so the helpers set the size, height above the base and gap of the pieces. Orientation
 * matters as well, because parts that are stacked in an upright character lie side by side in a
 * sideways line.
 */
#include <gtest/gtest.h>

#include "base/unicode.h"
#include "ocr/cjk/japanese/japanese_stages.h"
#include "tests/ocr/cjk/line/scripted_line.h"

namespace pg::ocr::cjk {
namespace {

void expect_lines(std::initializer_list<LineCase> cases) {
    for (const auto& [expected, script] : cases) {
        const ScriptedLine scripted(Language::Japanese, script);
        JapaneseLine line(scripted.source(), scripted);
        EXPECT_EQ(scripted.text(read_japanese_line(line)), to_utf8(expected));
    }
}

// One rule alone, on a path of single segments but for the first `already_joined` that the script reads together.
void expect_rule(void (*rule)(JapaneseLine&), std::initializer_list<LineCase> cases, int already_joined = 0) {
    for (const auto& [expected, script] : cases) {
        const ScriptedLine scripted(Language::Japanese, script);
        JapaneseLine line(scripted.source(), scripted);
        // The count takes entries from the front of the script's joined readings and must not
        // exceed their number. Such entries start out fused, which lets a case show a rule undoing
        // a wrong join.
        start_from_segments(line, {script.together.begin(), script.together.begin() + already_joined});
        rule(line);
        EXPECT_EQ(scripted.text(line.path), to_utf8(expected));
    }
}

Pieces halves(const char16_t* text) {
    return {.text = text, .width = 17, .gap = 2};
}
// The bottom follows from the height so that the stroke stays centred at 20: a height of 36 starts
// at 2, and one of 22 starts at 9.
Pieces stroke(const char16_t* text, int height = 36) {
    return {.text = text, .width = 4, .height = height, .bottom = 20 - height / 2, .gap = 9};
}
Pieces bar(const char16_t* text) {
    return {.text = text, .height = 4, .bottom = 18};
}
// The bottom tells marks of one size apart: in these scripts a dot at 2 ends a sentence and one at
// 16 is a middle dot.
Pieces mark(const char16_t* text, int bottom, int gap = 6) {
    return {.text = text, .width = 8, .height = 8, .bottom = bottom, .gap = gap};
}
Pieces small(const char16_t* text, int size = 24) {
    return {.text = text, .width = size, .height = size};
}

TEST(JapaneseLine, ChoosesBetweenTheScripts) {
    // A level bar has no reading of its own: after katakana it is ー, and elsewhere, as between を
    // and つ, it is 一. Twins such as ロ and 口 or カ and 力 are likewise chosen by their neighbours.
    expect_lines({
        {u"コーヒーを一つ", {{{u"コ"}, bar(u"-"), {u"ヒ"}, bar(u"ー"), {u"を"}, bar(u"ー"), {u"つ"}}}},
        {u"統一国家", {{{u"統"}, bar(u"-"), {u"国家"}}}},
        {u"人口問題のプログラム", {{{u"人ロ問題のプ口グラム"}}}},
        {u"時間第二部", {{{u"時問第ニ部"}}}},
        {u"その力がある", {{{u"そのカがある"}}}},
        {u"ペンとリボン", {{{u"ペンとりボン"}}}},
        {u"あへのガキク", {{{u"あヘのガきク"}}}},
        {u"本、山・川。",
         {{{u"本"},
           mark(u"`", 2, 12),
           {.text = u"山", .gap = 12},
           mark(u".", 16, 12),
           {.text = u"川", .gap = 12},
           mark(u".", 2, 12)}}},
        {u"(本)", {{{u"⌒本∂"}}, {}, kSideways}},
    });
}

TEST(JapaneseLine, TellsSmallKanaByTheirSize) {
    // Size alone does not decide. At 34 units や turns small after き but not after か, and at 24 つ
    // turns small before て but stays large at the end of the line.
    expect_rule(JocrSmallKanaRule,
                {
                    {u"きゃかや", {{{u"き"}, small(u"や", 34), {u"か"}, small(u"や", 34)}}},
                    {u"持って", {{{u"持"}, small(u"つ"), {u"て"}}}},
                    {u"持つ", {{{u"持"}, small(u"つ")}}},
                    {u"ティッシュ", {{{u"テ"}, small(u"イ", 28), small(u"ツ", 28), {u"シ"}, small(u"ユ")}}},
                    // The kana that follows decides, in whichever direction the line runs.
                    {u"持って", {{{u"持"}, small(u"つ"), {u"て"}}, {}, kVertical}},
                    {u"てっ持", {{{u"て"}, small(u"つ"), {u"持"}}, {}, kUpsideDown}},
                });
}

TEST(JapaneseLine, TellsARingFromTwoStrokes) {
    // The first character of `read` is the best reading and the rest are runners-up, so "かが" is a
    // か with が as second choice.
    struct Voicing {
        const char16_t* read;
        std::vector<const char16_t*> marks;
        const char* expected;
    };
    // The marks outweigh the reading. One ring turns ば into ぱ and two strokes turn パ into バ, while
    // か with が behind it becomes が only when strokes are there.
    for (const auto& [read, marks, expected] : {Voicing{u"ば", {u"。"}, "ぱ"},
                                                {u"ば", {u"`", u"`"}, "ば"},
                                                {u"パ", {u"`", u","}, "バ"},
                                                {u"かが", {u"`", u"`"}, "が"},
                                                {u"かが", {}, "か"}}) {
        ScriptedLine scripted(Language::Japanese, {{{.text = {read[0]}, .runners_up = read + 1}}});
        const LayoutRect kana = scripted.source().segments.front();
        // Clears the upper right corner of the kana, so that the ink found there is just the marks
        // drawn below.
        scripted.page().fill({kana.left + 18, kana.top, kana.right, kana.top - 12}, false);
        int right = kana.right;
        for (const char16_t* reading : marks) {
            const LayoutRect box{right - 5, kana.top, right, kana.top - 6};
            scripted.page().fill(box, true);
            scripted.teach(box, reading);
            // Marks go in from the right edge leftwards. Each box ends 8 columns before the last,
            // which leaves two blank columns between them, so they are separate pieces of ink.
            right -= 8;
        }
        JapaneseLine line(scripted.source(), scripted);
        EXPECT_EQ(scripted.text(read_japanese_line(line)), expected);
    }
}

TEST(JapaneseRules, JoinPieces) {
    // 田 and 丁 make 町 only where they stand next to each other in reading order: reversed in an
    // upside-down line, and not at all in a vertical one, where they are stacked. In a sideways
    // line it is parts such as ム and ロ that meet, giving 台.
    expect_rule(JocrRulePieceJoins,
                {
                    {u"町に", {{halves(u"田丁"), stroke(u"1"), {.text = u"こ", .width = 24, .height = 30}}}},
                    {u"町", {{halves(u"丁田")}, {}, kUpsideDown}},
                    {u"田丁", {{halves(u"田丁")}, {}, kVertical}},
                    {u"ツ", {{mark(u"``", 28, 2), halves(u"ノ")}}},
                    {u"ハ", {{halves(u"ノ丶")}}},
                    {u"台東京", {{halves(u"ムロ"), {u"東"}, halves(u"二示")}, {}, kSideways}},
                    {u"京東台", {{halves(u"示二"), {u"東"}, halves(u"ロム")}, {}, kSidewaysBackward}},
                    {u"一丁目", {{stroke(u"一"), halves(u"丁目")}, {}, kSideways}},
                });
    expect_rule(JocrRuleThreePieces,
                {{u"川の", {{stroke(u"ノl1"), {u"の"}}, {{0, 2, u"川"}}}},
                 {u"小の", {{mark(u",", 12), stroke(u"J"), mark(u"`", 12), {u"の"}}, {{0, 2, u"小"}}}}});
    expect_rule(JocrRuleVoicedMarks,
                {{u"がの", {{{.text = u"か", .width = 28}, mark(u"``", 30, 1), {u"の"}}, {{0, 2, u"が"}}}}});
    // Three dots make an ellipsis, two stay two dots.
    expect_rule(JocrMergeEllipsis, {{u"本…", {{{u"本"}, mark(u"...", 16)}}}, {u"本..", {{{u"本"}, mark(u"..", 16)}}}});
    expect_rule(JocrRuleDashes,
                {{u"本本-", {{{u"本本"}, {.text = u"--", .width = 16, .height = 4, .bottom = 18, .gap = 3}}}}});
}

TEST(JapaneseRules, MoveAStrokeToTheKanaThatLacksIt) {
    // The stroke starts out fused with 本 as 制. The rule gives it to こ on its other side, which
    // turns into に and leaves 本 whole.
    expect_rule(JocrRuleMoveStroke,
                {{u"本に", {{{u"本"}, stroke(u"1"), {.text = u"こ", .width = 24}}, {{0, 1, u"制"}, {1, 2, u"に"}}}}},
                1);
}

TEST(JapaneseRules, ReadAPostalCodeAsDigits) {
    // The right digit is a runner-up, so the postal rule has to look past the best reading. It
    // stops at 東, after which an S stays an S.
    const Pieces five{.text = u"S", .width = 18, .runners_up = u"5"};
    expect_rule(JocrRulePostalDigits,
                {{u"〒515-5東S", {{{u"〒"}, five, stroke(u"!"), five, bar(u"-"), five, {u"東"}, five}}}});
    // What follows the last digit of a fused entry is kept.
    expect_rule(JocrRulePostalDigits, {{u"〒55.", {{{u"〒"}, five, five, mark(u".", 2)}, {{1, 3, u"品"}}}}}, 1);
}

TEST(JapaneseRules, SortSidewaysStrokesIntoNumerals) {
    // Turned on its side, 二 is two upright strokes of 22 and 36, with the shorter first or last
    // depending on which way the line was turned. In 三 the middle one is shortest, as in 28, 22,
    // 36. A へ counts as an opening bracket here because a ∂ closes it later.
    expect_rule(
        JocrRuleTurnedNumerals,
        {
            {u"本二本", {{{u"本"}, stroke(u"-", 22), stroke(u"一"), {u"本"}}, {{1, 2, u"二"}}, kSideways}},
            {u"本二本", {{{u"本"}, stroke(u"一"), stroke(u"-", 22), {u"本"}}, {{1, 2, u"二"}}, kSidewaysBackward}},
            {u"本一一本", {{{u"本"}, stroke(u"一一"), {u"本"}}, {{1, 2, u"二"}}, kSideways}},
            {u"本三本",
             {{{u"本"}, stroke(u"一", 28), stroke(u"-", 22), stroke(u"一"), {u"本"}}, {{1, 3, u"三"}}, kSideways}},
            {u"本六", {{{u"本"}, halves(u"二八")}, {}, kSideways}},
            {u"⌒本∂", {{halves(u"へ"), {u"本"}, {.text = u"∂", .width = 10}}, {}, kSideways}},
        });
    // Two strokes of one length are not a 二.
    expect_rule(JocrRuleTurnedNumerals,
                {{u"本一一本", {{{u"本"}, stroke(u"一一"), {u"本"}}, {{1, 2, u"二"}}, kSideways}}}, 1);
}

TEST(JapaneseRules, RecutASidewaysTelephoneNumber) {
    const auto numerals = [](const char16_t* text) { return Pieces{.text = text, .width = 16, .gap = 3}; };
    // 界 is a false join of 四 and 九 that the path starts with. Near the start of the line it is cut
    // back into numerals, with or without brackets; after five other characters it is left alone.
    expect_rule(
        JocrRuleTurnedNumbers,
        {
            {u"⌒四九五∂本本本本", {{numerals(u"⌒四九五∂"), {u"本本本本"}}, {{1, 2, u"界"}}, kSideways}},
            {u"七四九五本本本本", {{numerals(u"七四九五"), {u"本本本本"}}, {{1, 2, u"界"}}, kSideways}},
            {u"本本本本本七界五",
             {{{u"本本本本本"}, numerals(u"七四九五")}, {{6, 7, u"界"}}, kSideways}},  // past where numbers stand
        },
        1);
}

}  // namespace
}  // namespace pg::ocr::cjk
