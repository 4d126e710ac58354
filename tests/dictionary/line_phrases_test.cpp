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
    EXPECT_EQ(wordAfterPhrase("Am nächsten Tag", 3, {"Am", "nächsten"}), "Tag");  // the phrase ends before the word
    EXPECT_EQ(wordAfterPhrase("Am nächsten Tag", 0, {"Am", "nächsten"}), "Tag");
    EXPECT_EQ(wordAfterPhrase("Am nächsten, Tag", 3, {"Am", "nächsten"}), "");
    EXPECT_EQ(wordAfterPhrase("Am nächsten", 3, {"Am", "nächsten"}), "");
}

// German writes its nouns with a capital: an adjective before one belongs to it.
TEST(LinePhrases, AnAdjectiveBeforeAGermanNounIsTheNouns) {
    EXPECT_TRUE(isAdjectiveOfTheNounAfter("nächsten", "Tag", "MLS_German"));
    EXPECT_FALSE(isAdjectiveOfTheNounAfter("nächsten", "war", "MLS_German"));
    EXPECT_FALSE(isAdjectiveOfTheNounAfter("Ende", "Des", "MLS_German"));  // a noun itself
    EXPECT_FALSE(isAdjectiveOfTheNounAfter("nächsten", "", "MLS_German"));
    EXPECT_FALSE(isAdjectiveOfTheNounAfter("proche", "Paris", "MLS_French"));
}

// Each case: the phrase's short translation, its words with theirs, and whether it is shown.
struct PhraseCase {
    const char* translation;
    std::vector<PhraseWord> words;
    bool shown;
    bool fromEnglish = false;
};

TEST(LinePhrases, APhraseIsShownWhereItMeansMoreThanItsWords) {
    const PhraseCase cases[] = {
        // Expressions of their own.
        {"at the same time, simultaneously", {{"en", "in, to"}, {"même", "same, even"}, {"temps", "time"}}, true},
        {"at least", {{"al", "to the, at the"}, {"menos", "less, fewer"}}, true},
        {"above all, essentially", {{"avant", "before"}, {"tout", "all, everything"}}, true},
        {"potato", {{"pomme", "apple"}, {"de", "of, from"}, {"terre", "earth, soil"}}, true},
        {"overrule, outdate", {{"geçersiz", "invalid"}, {"kılmak", "make"}}, true},
        {"尽管", {{"in", "在"}, {"spite", "恶意"}, {"of", "的"}}, true, true},
        // The words' senses side by side, in either order, or one word's alone.
        {"of the", {{"van", "of, from"}, {"de", "the"}}, false},
        {"不是；未有", {{"is", "是"}, {"not", "不；没有"}}, false, true},
        {"left", {{"a", "to, at"}, {"sinistra", "left, left hand"}}, false},
        {"beused", {{"gebruikt", "used"}, {"worden", "be, become"}}, false},  // spaces do not count
        // Longer runs, and two words of substance, name a thing even where they are their words.
        {"synonym dictionary", {{"diccionario", "dictionary"}, {"de", "of"}, {"sinónimos", "synonyms"}}, true},
        {"响应时间", {{"response", "响应；回应"}, {"time", "时间"}}, true, true},
        {"nearest", {{"am", "at the, on the"}, {"nächsten", "next, nearest"}}, false},  // a little word adds nothing
        // A little word with a word, where the phrase's senses hold the word's.
        {"at the nearest, next to", {{"am", "at the, on the"}, {"nächsten", "next, nearest"}}, false},
        {"certainly, surely", {{"na", "on, at"}, {"pewno", "probably, surely"}}, false},  // a sense of the word
        {"in progress", {{"en", "in, to"}, {"cours", "class, course"}}, true},
        {"but then again", {{"aber", "but, though"}, {"auch", "also, too"}}, false},  // a conjunction's sense
        {"namely", {{"und", "and"}, {"zwar", "indeed"}}, true},
        // A word with its article.
        {"the amount of time required for the infected nail to grow out completely",
         {{"die", "the, which"}, {"Zeit", "time"}},
         false},
        {"the indoors", {{"das", "the, that"}, {"Haus", "house, home"}}, false},
        {"一些", {{"a", "一"}, {"few", "很少"}}, true, true},  // an expression: it keeps no article
        // Two little words, or a little word and a conjunction or "not".
        {"after that, thereon", {{"на", "on, in, at"}, {"этом", "this"}}, false},
        {"therefore", {{"от", "from, for"}, {"того", "that, of that"}}, false},
        {"否则；不然", {{"if", "如果"}, {"not", "不；没有"}}, false, true},
        {"at which point", {{"und", "and"}, {"das", "the, that, which"}}, false},
        // Nothing to show.
        {"", {{"und", "and"}, {"das", "the"}}, false},
    };
    for (const PhraseCase& c : cases) {
        QStringList words;
        for (const PhraseWord& word : c.words) words.append(word.text);
        EXPECT_EQ(isPhraseOfItsOwn(QString::fromUtf8(c.translation), c.words, c.fromEnglish), c.shown)
            << words.join(' ').toStdString();
    }
}

TEST(LinePhrases, LittleWordsAreArticlesPronounsAndPrepositions) {
    for (const char* little : {"the", "an", "it", "them", "of", "at the", "to the", "(prep.) in", "this"})
        EXPECT_TRUE(isLittleEnglishWord(little)) << little;
    for (const char* other : {"time", "and", "not", "the house", "at the same time", "", "in the the"})
        EXPECT_FALSE(isLittleEnglishWord(other)) << other;
    EXPECT_TRUE(isLittleWord({"die", "the, which"}, false));
    EXPECT_FALSE(isLittleWord({"Zeit", "time"}, false));
    EXPECT_TRUE(isLittleWord({"of", "的"}, true));  // an English word by itself
    EXPECT_FALSE(isLittleWord({"spite", "恶意"}, true));
}

}  // namespace
}  // namespace pg::test
