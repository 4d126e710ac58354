/*
 * Asks the root lookup, the prefix completion and the word readers about the lists in the
 * program's own data directory, not about hand-made ones. The first tests go through tables of
 * words by language tag; the last reads the lists themselves and looks up what it finds there.
 * Results therefore depend on the data that is installed.
 */
#include <gmock/gmock.h>

#include "base/install_paths.h"
#include "ocr/core/language_profile.h"
#include "tests/ocr/lexicon/fixture_lists.h"

// The lists that the build makes from packages, through the doors that the program uses.
namespace pg::ocr {
namespace {

using test::shown;

TEST(BuiltData, GivesRootFormsInEveryLanguage) {
    const struct {
        std::string_view tag;
        std::u16string_view word;
        // "-" where the lookup succeeds but has no word to give, as shown() writes an empty
        // optional.
        const char* root;
    } kCases[] = {
        {"en", u"cities", "city"},
        {"en", u"Stopped", "Stop"},
        {"en", u"happiest", "happy"},
        {"en", u"colours", "colour"},
        {"fr", u"parlions", "parler"},
        {"de", u"spieltest", "spielen"},
        {"nl", u"maakt", "maken"},
        {"it", u"parliamo", "parlare"},
        {"es", u"hablamos", "hablar"},
        {"sv", u"flickor", "flicka"},
        {"pt", u"falando", "falar"},
        {"no", u"bilene", "bil"},
        {"da", u"bilerne", "bil"},
        {"fi", u"talot", "talo"},
        {"hu", u"kértem", "kér"},
        {"sk", u"robila", "robiť"},
        {"ja", u"書きます", "書く"},
        {"ko", u"학교에서", "학교"},
        {"ko", u"사람이", "사람"},
        {"ko", u"공부합니다", "공부"},
        // Misreadings, and English words that look Russian or Greek.
        {"en", u"rn", "-"},
        {"en", u"rnodern", "-"},
        {"ru", u"he", "-"},
        {"ru", u"oh", "-"},
        {"el", u"to", "-"},
    };
    for (const auto& [tag, word, root] : kCases) {
        EXPECT_EQ(shown(OcrRootForm(ocr_data_directory(), *language_from_tag(tag), word).value()), root)
            << to_utf8(word);
    }
}

// The answer is compared with the word as it was given, so capitals and spelling must survive:
// "hoà" and "hòa" both come back unchanged.
TEST(BuiltData, KnowsWordsThatAreTheirOwnRoot) {
    const std::pair<std::string_view, std::u16string_view> kWords[] = {
        {"en", u"planes"},  // The rules would make "plan" of it.
        {"en", u"was"},
        {"en", u"isn"},
        {"fr", u"qu"},
        {"de", u"Bahnhofslampen"},
        {"sv", u"bilnyckelring"},
        {"fi", u"kadulla"},
        {"tr", u"KİTAPLARINI"},
        {"ru", u"Москвой"},
        {"ru", u"еще"},
        {"ru", u"the"},
        {"pl", u"książkami"},
        {"sl", u"knjigami"},
        {"ro", u"cărţile"},
        {"cs", u"knihách"},
        {"hr", u"knjigama"},
        {"el", u"βιβλίων"},
        {"el", u"and"},
        {"id", u"membacakan"},
        {"ms", u"kerana"},
        {"ar", u"مدرسة"},
        {"vi", u"hoà"},
        {"vi", u"hòa"},
        {"th", u"ภาษา"},
        {"hi", u"\u091C\u093C\u0930\u0942\u0930"},
        {"zh-Hans", u"为什么"},
        {"zh-Hant", u"這裡"},
        {"zh-Hant", u"軟體"},
        {"ja", u"コンピューター"},
        {"ko", u"있습니다"},
    };
    for (const auto& [tag, word] : kWords) {
        EXPECT_EQ(shown(OcrRootForm(ocr_data_directory(), *language_from_tag(tag), word).value()), to_utf8(word));
    }
}

TEST(BuiltData, CompletesPrefixes) {
    // The three texts share one array type, so the tag is UTF-16 too and is converted before the
    // lookup.
    const std::u16string_view kCases[][3] = {{u"en", u"Dictiona", u"Dictionary"},
                                             {u"ru", u"СЛОВА", u"СЛОВАРЬ"},
                                             {u"th", u"ภาษ", u"ภาษา"},
                                             {u"zh-Hans", u"中", u"中国"},
                                             {u"ja", u"日本", u"日本語"}};
    for (const auto& [tag, prefix, word] : kCases) {
        // Only membership is checked; the place of the word among the completions is free.
        EXPECT_THAT(OcrPrefixCompletion(ocr_data_directory(), *language_from_tag(to_utf8(tag)), prefix, 30).value(),
                    testing::Contains(word))
            << to_utf8(word);
    }
}

// Goes through the list by word length, from 1 to the longest, and returns how many words were
// found. It stops at the first miss, so a broken reader gives one failure here and not one for
// each word.
template <typename IsFound>
std::size_t count_found(const WordListFile& list, IsFound is_found) {
    std::size_t count = 0;
    for (std::size_t length = 1; length <= list.longest_length(); ++length) {
        const WordRun run = list.run(length);
        for (std::size_t index = 0; index < run.size(); ++index, ++count) {
            // Going on also runs the loop's ++count, which is how a found word gets counted.
            if (is_found(run.word(index))) continue;
            ADD_FAILURE() << "word " << index << " of length " << length << " is not found";
            return count;
        }
    }
    return count;
}

TEST(BuiltData, EveryListedWordIsFoundByItsReader) {
    for (const LanguageProfile& info : all_languages()) {
        if (is_cjk(info.language)) continue;
        SCOPED_TRACE(info.name);
        const WordLexicon lexicon = WordLexicon::load(ocr_data_directory(), info.language).value();
        const std::size_t words =
            count_found(lexicon.words(), [&](const auto& word) { return lexicon.lookup(word) == Lookup::Found; });
        // An empty or shortened list would have no misses to report, so the number of words is
        // checked as well. An early stop in count_found may show here too.
        EXPECT_GT(words, info.language == Language::Vietnamese ? 6000U : 50'000U);
        // The count is not checked for roots, as a language may have no root list.
        count_found(open_word_lists(ocr_data_directory(), info.language)->roots,
                    [&](const auto& word) { return lexicon.lookup_root(word) == Lookup::Found; });
    }
}

}  // namespace
}  // namespace pg::ocr
