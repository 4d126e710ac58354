/*
 * Checks the rules that adjust a ranked list of templates by looking at the character's image. The
 * images are drawn by hand and the distances made up, so each case isolates one rule and needs no
 * model file. Every test goes through answer(), which picks the rules of the character set and
 * flattens the candidates into pairs of code and distance, in rank order.
 */
#include "ocr/cjk/classifier/answer_rules.h"

#include <gmock/gmock.h>

#include "ocr/cjk/classifier/code_lists.h"
#include "tests/ocr/cjk/classifier/printed_characters.h"

namespace pg::ocr::cjk {
namespace {

using enum CharacterSet;
using testing::ElementsAre;
using testing::Pair;

// Only the first count entries of the candidates are copied; the arrays may be longer than the
// answer.
std::vector<std::pair<Code, int>> answer(CharacterSet set, const CjkCharBitmap& image,
                                         std::vector<RankedTemplate> ranked) {
    const AnswerEvidence evidence{image, ranked};
    const CjkCandidates found = set == Japanese ? japanese_answer(evidence)
                                : set == Korean ? korean_answer(evidence)
                                                : chinese_answer(evidence, set);
    std::vector<std::pair<Code, int>> readings;
    for (int rank = 0; rank < found.count; ++rank) readings.emplace_back(found.codes[rank], found.distances[rank]);
    return readings;
}

// Gives 16 rows of 16 columns with the blank strip starting at column 5: a gap of 2 is 5 inked
// columns, 2 blank and 9 inked. The gap may be at most 11.
CjkCharBitmap with_gap(int gap) {
    return drawn(std::vector(16, "#####" + std::string(gap, '.') + std::string(11 - gap, '#')));
}

TEST(AnswerRules, CorrectTheNearestTemplateByTheBoxItself) {
    // These shapes have what a solid block can't show: a dot and a tail parted by two blank rows,
    // a hollow middle, and a slant down to the right.
    const CjkCharBitmap semicolon =
        drawn({"###", "###", "###", "...", "...", ".##", ".##", ".##", ".##", "##.", "##."});
    const CjkCharBitmap ring = drawn({".##.", "#..#", "#..#", ".##."});
    const CjkCharBitmap drop = drawn({"###...", "####..", "#####.", "..####", "...###", "...###"});
    // Proportions decide many of the cases: 曰 in a box 23 wide and 30 high becomes 日, and 日 in one
    // 31 by 30 becomes 曰. Rows whose nearest and expected codes agree check that a rule holds
    // back.
    const struct {
        CharacterSet set;
        CjkCharBitmap image;
        Code nearest;
        Code expected;
    } cases[] = {
        {Traditional, solid(21, 3), '-', big5(u'一')},
        {Simplified, solid(20, 3), '-', '-'},
        {Simplified, solid(6, 4), '-', '.'},
        {Simplified, solid(4, 7), '.', ','},
        {Simplified, semicolon, ':', ';'},
        {Traditional, solid(23, 30), big5(u'曰'), big5(u'日')},
        {Simplified, solid(31, 30), gb(u'日'), gb(u'曰')},
        {Traditional, solid(9, 20), big5(u'『'), big5(u'「')},
        {Japanese, solid(12, 6), '.', '-'},
        {Japanese, ring, '.', sjis(u'。')},
        {Japanese, drop, '.', '`'},
        {Japanese, solid(4, 20), 'i', '1'},
        {Japanese, solid(30, 30), sjis(u'口'), sjis(u'ロ')},
        {Japanese, solid(20, 10), sjis(u'い'), sjis(u'い')},
        {Japanese, solid(20, 4), sjis(u'一'), sjis(u'ー')},
        {Korean, solid(30, 3), ksc(u'一'), '-'},
        {Korean, solid(4, 14), '<', '('},
        {Korean, solid(4, 14), ':', ':'},
    };
    for (const auto& [set, image, nearest, expected] : cases)
        EXPECT_EQ(answer(set, image, {{nearest, 1000}}).front().first, expected) << "from " << int{nearest};
}

TEST(AnswerRules, OfferTheLookAlikesOfJapanesePrint) {
    // The look-alikes are placed around the nearest distance of 900, with エ moved ahead to 896. 工
    // had a place of its own at 950 but appears just once, at 900.
    EXPECT_THAT(
        answer(Japanese, solid(30, 30), {{sjis(u'エ'), 900}, {sjis(u'工'), 950}, {sjis(u'王'), 990}}),
        ElementsAre(Pair(sjis(u'エ'), 896), Pair(sjis(u'工'), 900), Pair(sjis(u'ェ'), 900), Pair(sjis(u'王'), 990)));
    EXPECT_THAT(answer(Japanese, solid(20, 4), {{sjis(u'一'), 900}}),
                ElementsAre(Pair(sjis(u'ー'), 892), Pair(sjis(u'一'), 896), Pair('-', 900)));
    // A box of 26 by 25 is too large for a full stop or a comma, so both go although they were
    // nearer.
    EXPECT_THAT(answer(Japanese, solid(26, 25), {{'.', 700}, {',', 800}, {'o', 900}}), ElementsAre(Pair('o', 900)));
}

TEST(AnswerRules, TrustAGapOnlyInCharactersThatHaveOne) {
    // A gap counts against characters without one: two blank columns add 32 to both candidates,
    // while a single one, in the next case, adds nothing.
    EXPECT_THAT(answer(Simplified, with_gap(2), {{gb(u'好'), 1000}, {gb(u'妤'), 1100}}),
                ElementsAre(Pair(gb(u'好'), 1032), Pair(gb(u'妤'), 1132)));
    EXPECT_THAT(answer(Simplified, with_gap(1), {{gb(u'好'), 1000}}), ElementsAre(Pair(gb(u'好'), 1000)));
    // 北 and 川 do have gaps, so here the distance falls, from 1000 to 400 and from 100 to 1.
    EXPECT_THAT(answer(Simplified, with_gap(2), {{gb(u'北'), 1000}}), ElementsAre(Pair(gb(u'北'), 400)));
    EXPECT_THAT(answer(Traditional, with_gap(6), {{big5(u'川'), 100}}), ElementsAre(Pair(big5(u'川'), 1)));
    EXPECT_THAT(answer(Japanese, with_gap(2), {{sjis(u'好'), 1000}}), ElementsAre(Pair(sjis(u'好'), 1000)));
    // The candidates keep their order even though 가, at 1064, is now farther than 기 at 1010.
    EXPECT_THAT(answer(Korean, with_gap(4), {{ksc(u'가'), 1000}, {ksc(u'기'), 1010}}),
                ElementsAre(Pair(ksc(u'가'), 1064), Pair(ksc(u'기'), 1010)));
    EXPECT_THAT(answer(Korean, with_gap(4), {{ksc(u'기'), 1000}}), ElementsAre(Pair(ksc(u'기'), 750)));
}

TEST(AnswerRules, CopeWithNoTemplatesAndWithPerfectOnes) {
    EXPECT_THAT(answer(Traditional, solid(9, 9), {}), ElementsAre());
    // Japanese and Korean put a '?' at distance 3000 where Chinese returns an empty answer, so
    // callers see a candidate even without templates.
    EXPECT_THAT(answer(Japanese, solid(9, 9), {}), ElementsAre(Pair('?', 3000)));
    EXPECT_THAT(answer(Korean, solid(9, 9), {}), ElementsAre(Pair('?', 3000)));
    // The comma is put ahead of a full stop at distance 2, and its distance stops at 0 instead of
    // going negative.
    EXPECT_THAT(answer(Simplified, solid(4, 9), {{'.', 2}}), ElementsAre(Pair(',', 0), Pair('.', 2)));
}

}  // namespace
}  // namespace pg::ocr::cjk
