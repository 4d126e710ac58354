/*
 * Checks the rules that pick phrases at a point and join lines into paragraphs, on lines typed in
 * with regular boxes instead of read from a picture. phrases_at and joined flatten the results
 * into one string, so a single comparison covers both the text and where it is divided. The
 * expected strings depend on the spacing that page_line and stacked give, because the rules look
 * at boxes as well as characters.
 */
#include <gtest/gtest.h>

#include "base/unicode.h"
#include "ocr/engine/page/line_joiner.h"
#include "ocr/engine/phrase/phrase_writers.h"
#include "tests/ocr/engine/typed_line.h"

namespace pg::ocr {
namespace {

// The phrases for a point on the character of that index, joined by '|'.
std::string phrases_at(std::u16string_view text, int index, PointWanted wanted = PointWanted::NearestWord,
                       int range_end = 0) {
    // Characters are 20 wide and start 21 apart, so index 6 gives x = 134, inside its box of 126
    // to 145. range_end is passed on as an x in pixels, not as an index.
    const auto found =
        alpha_phrases(page_line(text).chars, Language::English, 19, {{21 * index + 8, 10}, wanted, range_end});
    std::string joined;
    // An error counts as no phrases, so an expected "" does not tell a failed request from an
    // empty answer.
    for (const Phrase& phrase : found.value_or(PointPhrases{}).phrases) joined += to_utf8(phrase.text) + '|';
    return joined;
}

TEST(PointPhrase, TakesTheWordAndWhatFollows) {
    EXPECT_EQ(phrases_at(u"the well-known fact", 6), "well-known|well-known fact|");
    EXPECT_EQ(phrases_at(u"\"it's here,\" he", 2), "it's|it's here|");
    // An article does not count as a word of its own: it takes the next word with it, both at the
    // point and in what follows.
    EXPECT_EQ(phrases_at(u"a good book here", 0), "a good|a good book|");
    EXPECT_EQ(phrases_at(u"read a book here", 1), "read|read a book|");
    EXPECT_EQ(phrases_at(u"last word", 7), "word|");
}

TEST(PointPhrase, BetweenWordsOnlyTheLenientFormAnswers) {
    // The point is at x = 71, between "one", which ends at 61, and "two", which begins at 84, so
    // "one" is nearer. With ten spaces, the point at 176 is 97 or more from either word, and even
    // the lenient form finds nothing.
    EXPECT_EQ(phrases_at(u"one two", 3), "one|one two|");
    EXPECT_EQ(phrases_at(u"one two", 3, PointWanted::WordAtPoint), "");
    EXPECT_EQ(phrases_at(u"one          two", 8), "");
    // A range starts at the character under the point, even inside a word; its end, x = 168, is
    // the left edge of the space after the comma.
    EXPECT_EQ(phrases_at(u"look up, now", 1, PointWanted::Range, 21 * 8), "ook up|");
}

// The caller's second x: -2 for the nearest word, at or after the point's x for a range, else the word there.
TEST(PointPhrase, TheSecondXOfARequestSaysWhatIsWanted) {
    struct Case {
        int second_x;
        PointWanted wanted;
        int range_end;
    };
    // The point's x is 50, so 49 and 50 test both sides of the boundary. Only -2 is not carried
    // over into range_end, which is then 0.
    for (const auto& [second_x, wanted, range_end] : {Case{-2, PointWanted::NearestWord, 0},
                                                      {-1, PointWanted::WordAtPoint, -1},
                                                      {0, PointWanted::WordAtPoint, 0},
                                                      {49, PointWanted::WordAtPoint, 49},
                                                      {50, PointWanted::Range, 50},
                                                      {90, PointWanted::Range, 90}}) {
        const PointTarget target = PointTarget::of_request({50, 7}, second_x);
        EXPECT_EQ(target.wanted, wanted) << second_x;
        EXPECT_EQ(target.range_end, range_end) << second_x;
        EXPECT_EQ(target.point.x, 50);
    }
}

TEST(PointPhrase, AHindiWordKeepsItsJoinerAndEndsAtADanda) {
    const std::vector<Word> words = collect_words(page_line(u"वाक्\u200Cपटु है।").chars, Language::Hindi);
    ASSERT_EQ(words.size(), 2U);
    EXPECT_EQ(to_utf8(words[1].text), "है");
}

std::string joined(std::vector<PageLine> lines, Language language) {
    // join_lines edits the lines in place, so they are taken by value. Nothing is added between
    // them below: the spaces and line ends come from the characters it leaves.
    join_lines(lines, language);
    std::string text;
    for (const PageLine& line : lines) text += to_utf8(text_of(line.chars));
    return text;
}

std::vector<PageLine> stacked(std::initializer_list<std::u16string_view> texts) {
    std::vector<PageLine> lines;
    // Lines start 28 rows apart and are 20 high, which leaves 8 empty rows between them.
    for (const auto text : texts) lines.push_back(page_line(text, 0, 28 * static_cast<int>(lines.size())));
    return lines;
}

TEST(LineJoiner, MakesParagraphs) {
    EXPECT_EQ(joined(stacked({u"a long sen-", u"tence runs", u"on to here."}), Language::English),
              "a long sentence runs on to here.\n");
    EXPECT_EQ(joined(stacked({u"1. first item", u"2. next items"}), Language::English),
              "1. first item\n2. next items\n");
    // Both pieces share the same rows, with "cut" ending at x = 61 and "apart" starting at 100, so
    // they join as parts of one line.
    EXPECT_EQ(joined({page_line(u"cut"), page_line(u"apart", 100)}, Language::English), "cut apart\n");
    EXPECT_EQ(joined(stacked({u"春眠不觉", u"晓处处闻", u"鸟。", u"夜来风雨", u"声花落知", u"多少人来", u"看"}),
                     Language::Japanese),
              "春眠不觉晓处处闻鸟。\n夜来风雨声花落知多少人来看\n");
}

// However short the line that a hyphen ends, or indented the next, a word that goes on in small letters joins.
TEST(LineJoiner, JoinsAWordThatAHyphenBrokeAtTheEndOfAShortLine) {
    EXPECT_EQ(joined(stacked({u"He is igno-", u"rant of all that the world", u"holds dear."}), Language::English),
              "He is ignorant of all that the world holds dear.\n");
    EXPECT_EQ(joined({page_line(u"He is igno-"), page_line(u"rant of all that the world", 60, 28)}, Language::English),
              "He is ignorant of all that the world\n");
    EXPECT_EQ(joined(stacked({u"Ein unbe-", u"kanntes Land liegt dort drüben"}), Language::German),
              "Ein unbekanntes Land liegt dort drüben\n");
    // A capital after it may begin a new paragraph of its own.
    EXPECT_EQ(joined(stacked({u"He is Mr-", u"Smith of all that the world"}), Language::English),
              "He is Mr-\nSmith of all that the world\n");
}

TEST(LineJoiner, EndsTheLinesOfAListAndMendsALoneFullStop) {
    // The ends alternate between x = 103 and 124 with no stop to close a line, and each line stays
    // apart, unlike the evenly filled lines of the poem above.
    EXPECT_EQ(joined(stacked({u"一二三四五", u"一二三四五六", u"一二三四五", u"一二三四五六"}), Language::Japanese),
              "一二三四五\n一二三四五六\n一二三四五\n一二三四五六\n");

    // An 8-pixel ring alone on a line below the text, read as the letter o, comes back as the full
    // stop of the line before.
    const PageLine ring{{0, 40, 7, 47}, {{{0, 40, 7, 47}, u"o"}}};
    EXPECT_EQ(joined({page_line(u"夜来风雨声"), ring}, Language::ChineseSimplified), "夜来风雨声。\n");
}

}  // namespace
}  // namespace pg::ocr
