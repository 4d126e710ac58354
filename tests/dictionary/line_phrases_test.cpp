#include <gtest/gtest.h>

#include "dictionary/line_phrases.h"

namespace pg::test {
namespace {

// The phrases around the word at `word` in `line`, each written with "_" between its words, in their order.
QString phrasesAt(const QString& line, const QString& word) {
    QStringList texts;
    for (const QStringList& phrase : phrasesAround(line, indexOfWordInLine(word, line))) texts.append(phrase.join('_'));
    return texts.join(' ');
}

TEST(LinePhrases, RunsOfTheWordsAroundThePointLongestFirst) {
    const struct {
        const char *line, *word, *phrases;
    } cases[] = {
        {"il a vu en même temps", "même", "en_même_temps vu_en_même même_temps en_même"},
        {"en même temps", "en", "en_même_temps en_même"},
        {"Por sua vez, não.", "vez", "Por_sua_vez sua_vez"},             // a comma ends a phrase
        {"(a) b c", "b", "b_c"},                                         // so does a bracket
        {"« à la » fois", "fois", "à_la_fois la_fois"},                  // quotation marks do not
        {"l'homme est là", "est", "l'homme_est_là est_là l'homme_est"},  // an elided word is one word
        {"word", "word", ""},                                            // a word alone
        {"東京の駅", "東京の駅", ""},                                    // a script without spaces
    };
    for (const auto& c : cases) EXPECT_EQ(phrasesAt(c.line, c.word).toStdString(), c.phrases) << c.line;
}

TEST(LinePhrases, APointThatBeginsNoWordHasNoPhrases) {
    EXPECT_TRUE(phrasesAround("en même temps", 1).empty());
    EXPECT_TRUE(phrasesAround("en même temps", -1).empty());
    EXPECT_TRUE(phrasesAround("en même temps", 99).empty());
    EXPECT_EQ(indexOfWordInLine("même", "mêmes même"), 6);  // a whole word only
    EXPECT_EQ(indexOfWordInLine("rien", "en même temps"), -1);
    EXPECT_EQ(wordAfter("il la mange", 3), "mange");
    EXPECT_EQ(wordAfter("il la, mange", 3), "");  // a comma stands between
    EXPECT_EQ(wordAfter("il la", 3), "");
}

}  // namespace
}  // namespace pg::test
