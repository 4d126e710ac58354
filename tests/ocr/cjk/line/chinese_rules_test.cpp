/*
 * Feeds the Chinese line reader made-up lines instead of scanned ones and compares the text that
 * comes out. A ScriptedLine supplies both the page with its segments and the readings for them, so
 * it is passed to ChineseLine twice, as source and as reader. Segments are numbered from 0 along
 * the line, and a joined reading names its first and last segment. expect_lines runs the whole of
 * read_chinese_line, while expect_rule puts the segments on the path and applies one rule to it.
 * Tests that need a special page, a phrase table or ready-made characters set the line up
 * themselves.
 */
#include <gtest/gtest.h>

#include "base/files.h"
#include "base/unicode.h"
#include "ocr/cjk/chinese/chinese_stages.h"
#include "tests/ocr/cjk/line/scripted_line.h"
#include "tests/support/temp_dir.h"

namespace pg::ocr::cjk {
namespace {

constexpr Language kHant = Language::ChineseTraditional;
constexpr Language kHans = Language::ChineseSimplified;

void expect_lines(Language language, std::initializer_list<LineCase> cases) {
    for (const auto& [expected, script] : cases) {
        const ScriptedLine scripted(language, script);
        ChineseLine line(scripted.source(), scripted, {language == kHans});
        EXPECT_EQ(scripted.text(read_chinese_line(line, {}, {})), to_utf8(expected));
    }
}

// One rule alone, on a path of single segments.
void expect_rule(void (*rule)(ChineseLine&), std::initializer_list<LineCase> cases, Language language = kHant) {
    for (const auto& [expected, script] : cases) {
        const ScriptedLine scripted(language, script);
        ChineseLine line(scripted.source(), scripted, {language == kHans});
        // The rule edits line.path in place, so the path has to be filled first, and the text is
        // then taken from the path.
        start_from_segments(line);
        rule(line);
        EXPECT_EQ(scripted.text(line.path), to_utf8(expected));
    }
}

// Two of these span 17 + 2 + 17 = 36 units. The gap stands before a piece, so a first half with
// gap 6 is set off from what precedes it while its partner stays close.
Pieces halves(const char16_t* text, int gap = 2) {
    return {.text = text, .width = 17, .gap = gap};
}
Pieces strokes(const char16_t* text, int gap = 6) {
    return {.text = text, .width = 5, .gap = gap};
}
Pieces low_mark(const char16_t* text) {
    return {.text = text, .width = 8, .height = 8};
}
// The height separates capitals from small letters of the same shape: in "Docs" the D is 30 high
// and the OCS 20.
Pieces letters(const char16_t* text, int height) {
    return {.text = text, .width = 22, .height = height, .gap = 8};
}

TEST(ChineseLine, FindsWhereTheCharactersAre) {
    // 今 and 天 are segments 0 and 1, so {2, 3, 明} joins 日 and 月. The A and B are as narrow as such
    // halves but must stay two letters, and the last case repeats the first kind of join in a
    // vertical line.
    expect_lines(kHant, {
                            {u"今天明白了", {{{u"今天"}, halves(u"日", 6), halves(u"月"), {u"白了"}}, {{2, 3, u"明"}}}},
                            {u"四川省人", {{{u"四"}, strokes(u"l"), strokes(u"ll", 10), {u"省人"}}, {{1, 3, u"川"}}}},
                            {u"中文AB中文", {{{u"中文"}, {u"A", 17, 24}, {u"B", 17, 24, 2, 2}, {u"中文"}}}},
                            {u"中文明白了",
                             {{{u"中文"}, halves(u"日", 6), halves(u"月"), {u"白了"}}, {{2, 3, u"明"}}, kVertical}},
                        });
}

TEST(ChineseLine, CutsAFusedBoxAtTheIdeographWidthInBothDirections) {
    for (const LineOrientation orientation : {LineOrientation{}, kVertical}) {
        // A distance of 2500 makes 曰 a poor reading of the wide box; lower distances are better,
        // which gives the cut a chance to win.
        ScriptedLine scripted(
            kHant, {{{u"中文"}, {.text = u"曰", .width = 76, .distance = 2500}, {u"中文"}}, {}, orientation});
        const LayoutRect fused = scripted.source().segments[2];
        const LayoutRect first{fused.left, fused.top, fused.left + 38, fused.bottom};
        const LayoutRect second{fused.left + 41, fused.top, fused.right, fused.bottom};
        // Two columns, left + 39 and left + 40, are cleared to give the cut somewhere to fall.
        // Segment boxes are in the line's own frame, so in a vertical line the box must be
        // converted before the page is painted.
        const LayoutRect between{first.right + 1, fused.top, second.left - 1, fused.bottom};
        scripted.page().fill(orientation.vertical ? to_page_frame(between, scripted.page().height()) : between, false);
        scripted.teach(first, u"大");
        scripted.teach(second, u"學");
        ChineseLine line(scripted.source(), scripted, {});
        EXPECT_EQ(scripted.text(read_chinese_line(line, {}, {})), "中文大學中文");
    }
}

TEST(ChineseRules, FreeABracketThatWasJoinedToItsNeighbour) {
    // The path starts with 文 and 」 already fused into 利, and the rule has to take that entry apart
    // again.
    const std::vector<Together> joined{{2, 3, u"利"}};
    const ScriptedLine scripted(kHant, {{strokes(u"「"),
                                         {u"中"},
                                         {.text = u"文", .width = 28},
                                         strokes(u"」", 2),
                                         strokes(u"「"),
                                         {u"人"},
                                         strokes(u"」")},
                                        joined});
    ChineseLine line(scripted.source(), scripted, {});
    start_from_segments(line, joined);
    CocrRuleBrackets(line);
    EXPECT_EQ(scripted.text(line.path), "「中文」「人」");

    // Two facing curves with nothing between them are a 0, not an empty pair of brackets; in a
    // sideways line the same shapes arrive as ︵︶.
    expect_rule(CocrRuleBrackets,
                {{u"中0", {{{u"中"}, strokes(u"()")}}}, {u"中0", {{{u"中"}, strokes(u"︵︶")}, {}, kSideways}}});
    expect_rule(CocrRuleBrackets,
                {{u"0", {{strokes(u"⌒︶")}, {}, kSideways}}, {u"0", {{strokes(u"︵︶")}, {}, kSideways}}}, kHans);
}

TEST(ChineseRules, JoinPieces) {
    // No joined reading is scripted for 言舌 or 白勺, so 話 and 的 have to come from the pair itself. A
    // 9 followed by a dot stays a number with a point in a horizontal line, but in a vertical one
    // the dot lies under the hook and the two make a question mark.
    expect_rule(CocrRulePairTable,
                {
                    {u"中文話的人", {{{u"中文"}, halves(u"言舌白勺"), {u"人"}}}},
                    {u"言舌人", {{halves(u"言舌"), {u"人"}}}},  // too short a line
                    {u"中文北中文", {{{u"中文"}, halves(u"Jk"), {u"中文"}}}},
                    {u"中文9.人", {{{u"中文"}, halves(u"9"), low_mark(u"."), {u"人"}}}},
                    {u"中文?人", {{{u"中文"}, halves(u"9"), low_mark(u"."), {u"人"}}, {}, kVertical}},
                    {u"股份有限公司",
                     {{{u"股"}, halves(u"人分"), {u"有"}, halves(u"下良"), {u"公司"}}, {{1, 2, u"份"}, {4, 5, u"限"}}}},
                });
    // 力口 still joins in Simplified, but 言舌 does not, since 話 is a Traditional form that Simplified
    // writes 话.
    expect_rule(CocrRulePairTable, {{u"中文言舌加", {{{u"中文"}, halves(u"言舌力口")}}}}, kHans);
    // Same strokes and same gaps in both cases: what the joined run reads as decides whether this
    // rule takes it.
    expect_rule(CocrRuleStrokeRuns, {{u"中州人", {{{u"中"}, strokes(u"lll", 8), {u"人"}}, {{1, 3, u"州"}}}},
                                     {u"中lll人", {{{u"中"}, strokes(u"lll", 8), {u"人"}}, {{1, 3, u"川"}}}}});
    const Pieces dashes{.text = u"--", .width = 16, .height = 4, .bottom = 18, .gap = 3};
    // Between two characters the broken bar is one 一; at the end of the line it stays two dashes.
    expect_rule(CocrRuleDashes, {{u"中一人", {{{u"中"}, dashes, {u"人"}}}}, {u"中文--", {{{u"中文"}, dashes}}}});
    expect_rule(
        CocrRuleRecutRuns,
        {{u"中明人",
          {{{u"中"}, {.text = u"日", .width = 18}, {.text = u"l", .width = 16, .gap = 2}, {u"人"}}, {{1, 2, u"明"}}}}});
}

TEST(ChineseRules, ADotJoinsItsNeighbourOnlyWhereItIsNoPunctuation) {
    // The ink is the same in both cases, with the dot one unit from 王. A joined 主 at 900 is
    // accepted, and at 1800 the mark stays punctuation.
    const std::vector<Pieces> pieces{{u"中"}, low_mark(u"、"), {.text = u"王", .gap = 1}};
    expect_rule(CocrRuleFragments, {{u"中主", {pieces, {{1, 2, u"主", 900}}, kVertical}},
                                    {u"中、王", {pieces, {{1, 2, u"主", 1800}}, kVertical}}});
}

// An address word scores below zero, which is better than any other score and not worse.
TEST(ChineseRules, ANegativeScoreWinsTheJoin) {
    // 路 is scripted with an ordinary distance of 500, so a score below zero can only come from how
    // the rule weighs the join.
    expect_rule(CocrRuleNarrowJoins,
                {{u"中路人", {{{u"中"}, halves(u"足", 6), halves(u"各"), {u"人"}}, {{1, 2, u"路", 500}}}}});
}

TEST(ChineseLine, SettlesLookalikes) {
    // Nothing is joined here; the segments stay as they are and their readings are settled by
    // context. For example, l and O turn into 1 and 0 between digits, and two O's become ○ between
    // Chinese numerals.
    expect_lines(kHant, {
                            {u"時間問題人員", {{{u"時問間題入員"}}}},
                            {u"「中文」人", {{{u"r中文J人"}}}},
                            {u"中文，人。", {{{u"中文"}, low_mark(u","), {u"人"}, low_mark(u".")}}},
                            {u"中文、人。", {{{u"中文"}, low_mark(u"`"), {u"人"}, low_mark(u"o")}}},
                            {u"二○○九年", {{{u"二OO九年"}}}},
                            {u"中文2103年", {{{u"中文"}, letters(u"2lO3", 30), {u"年"}}}},
                            {u"中文Docs", {{{u"中文"}, letters(u"D", 30), letters(u"OCS", 20)}}},
                            {u"中文中文11B1", {{{u"中文中文"}, letters(u"1|B|", 30)}}},  // goes on after the first bar
                            {u"中︵文︶", {{{u"中(文)"}}, {}, kVertical}},
                        });
    expect_lines(kHans, {{u"昨天来了人", {{{u"咋天来r人"}}}}, {u"上下文", {{{u"上F文"}}}}});
}

TEST(ChineseLine, RecountsTheStrokesOfSidewaysNumerals) {
    for (const LineOrientation orientation : {kSideways, kSidewaysBackward}) {
        const ScriptedLine scripted(
            kHant, {{{u"第"}, strokes(u"一一一", 10), {u"名"}, strokes(u"一"), {u"人"}}, {}, orientation});
        ChineseLine line(scripted.source(), scripted, {});
        start_from_segments(line);
        // The last stages are run by hand on the untouched path, so the three upright strokes are
        // still separate entries when CocrFinishLine counts them into 三.
        LineCharacters characters = CocrSplitWideBoxes(line);
        CocrFinishLine(line, characters);
        EXPECT_EQ(scripted.text(characters), "第三名一人");
    }
}

TEST(ChineseLine, PromotesACloseCandidateThatLeadsTheNextCharacter) {
    const test::TempDir folder;
    // Stop here if the file can't be written, because a missing table loads as an empty one and
    // the test would then fail for a misleading reason.
    ASSERT_TRUE(
        write_file(folder / "fphrase1.big",
                   PhraseTableFB::encode(CharacterSet::Traditional, {{encode(kHant, u'經'), {encode(kHant, u'已')}}})));
    // A front table is keyed by the later character and lists those that may come before it: 經
    // leads back to 已.
    const auto leaders = PhraseTableFB::load(folder.path(), CharacterSet::Traditional, PhraseTableFB::Side::Front);
    // 已 is the third reading in the first case and is promoted; in the second it is the fifth, too
    // far down, and 己 stays.
    for (const auto& [runners_up, expected] : {std::pair{u"巳已", "已經"}, {u"巳巴乙已", "己經"}}) {
        const ScriptedLine scripted(kHant, {{{.text = u"己", .runners_up = runners_up}, {u"經"}}});
        ChineseLine line(scripted.source(), scripted, {});
        EXPECT_EQ(scripted.text(read_chinese_line(line, leaders.value(), {})), expected);
    }
}

TEST(ChineseLine, PrefersConnectivesAndMeasureWordsOutsidePhrases) {
    const ScriptedLine scripted(kHant, {{{u"三"},
                                         {.text = u"固", .runners_up = u"因個"},
                                         {u"朋友"},
                                         {.text = u"約", .runners_up = u"的"},
                                         {u"中文"},
                                         {.text = u"約", .runners_up = u"的"}}});
    LineCharacters characters;
    for (const LayoutRect& box : scripted.source().segments)
        characters.push_back({box, scripted.read(box, {}, kNoCode)});
    // Each pair is a start and a length, so {2, 2} is 朋友. The characters cut off alone are open to
    // change: 固 after a numeral becomes 個 and the 約 before 中文 becomes 的, but the final 約, with
    // nothing after it, stays.
    const PhraseResult cuts{.segments = {{0, 1}, {1, 1}, {2, 2}, {4, 1}, {5, 2}, {7, 1}}};
    promote_connectives(characters, cuts);
    promote_measure_words(characters, cuts);
    EXPECT_EQ(scripted.text(characters), "三個朋友的中文約");
}

}  // namespace
}  // namespace pg::ocr::cjk
