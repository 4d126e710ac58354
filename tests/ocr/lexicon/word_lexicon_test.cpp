/*
 * Tests the word lists from their bytes on disk up to the verdict on a word. The first tests fix
 * the layout that encode_word_list writes and check that cut, missing or damaged files are refused
 * at loading. The next ones look words up through WordLexicon, with its folding of capitals and
 * its word categories. The stemmer tests call the rules without any list: a callback receives each
 * candidate form and decides whether the search ends. Compounds then bring word list, root list
 * and WordForm together.
 */
#include "ocr/lexicon/word_lexicon.h"

#include <gmock/gmock.h>

#include "base/byte_writer.h"
#include "ocr/lexicon/morphology.h"
#include "tests/ocr/lexicon/fixture_lists.h"

namespace pg::ocr {
namespace {

using test::FixtureLists;
using testing::HasSubstr;

TEST(WordListFile, IsLaidOutByLengthWithCategoriesLast) {
    // "Rio" and "rio" count as one word, and the first given keeps its spelling and its category.
    const Bytes bytes = encode_word_list({{u"to", 8}, {u"Rio", 1}, {u"cat", 5}, {u"rio", 2}, {u"go", 4}},
                                         WordListFormat::CategorisedCodePage, 29);
    ByteWriter expected;
    // 31 numbers make 124 bytes, which is where the letters begin. From the third number on, each
    // is the start of a length's group: 0 for two letters, 4 after "go" and "to", and 10 after two
    // words of three letters.
    expected.u32le(0).u32le(124).u32le(0).u32le(4);
    for (int entry = 4; entry <= 30; ++entry) expected.u32le(10);
    // Sorting ignores case, so "cat" comes before "Rio". The second table counts words instead of
    // bytes, 2 before the three-letter group and 4 after it, and finds a word's category in the
    // list at the end.
    expected.text("gotocatRio").u32le(0).u32le(0).u32le(2);
    for (int entry = 3; entry < 30; ++entry) expected.u32le(4);
    expected.u16le(4).u16le(8).u16le(5).u16le(1);
    EXPECT_EQ(bytes, expected.bytes());
}

TEST(LexiconFiles, AreRefusedByNameWhenMissingOrCutAnywhere) {
    const std::pair<Language, const char*> kFiles[] = {
        {Language::English, "dict_eng.dat"},    {Language::German, "rootword_ger.dat"},
        {Language::Thai, "dict_th.dat"},        {Language::Korean, "ksc_grammar.dat"},
        {Language::Korean, "ksc_rootword.dat"}, {Language::Korean, "phksc30.dat"}};
    for (const auto& [language, name] : kFiles) {
        SCOPED_TRACE(name);
        FixtureLists lists;
        lists.write_words(Language::German, {{u"haus"}}, {{u"dach"}});
        lists.write_words(Language::Thai, {{u"ภาษา"}});
        lists.write_phrases(Language::Korean, {u"학교", u"사람들"}, {{u"를"}}, {{u"시간"}});
        // Shows that the whole set loads, so that a refusal below can only come from the cut.
        ASSERT_TRUE(WordForm::load(lists.path(), language));

        // Every cut is made from this copy, as the file itself is overwritten on each pass.
        const std::string whole = read_file(lists.path() / name).value();
        for (const std::size_t size :
             {whole.size() - 1, whole.size() - 4, whole.size() / 2, std::size_t{6}, std::size_t{0}}) {
            ASSERT_TRUE(write_file(lists.path() / name, whole.substr(0, size)));
            const auto words = WordForm::load(lists.path(), language);
            ASSERT_FALSE(words) << size;
            EXPECT_THAT(words.error().reason, HasSubstr(name));
        }
        std::filesystem::remove(lists.path() / name);
        // The loader names the file in its reason, while the outer call reports just that the
        // language has no data.
        EXPECT_EQ(OcrRootForm(lists.path(), language, u"word").error(), EngineError::NoLanguageData);
    }
}

TEST(LexiconFiles, AreRefusedWhenAnOffsetPointsAstray) {
    FixtureLists lists;
    lists.write_words(Language::French, {{u"le"}, {u"les"}});
    lists.write_phrases(Language::Japanese, {u"ぁあ"});
    const auto damage = [&](const char* name, std::size_t at, char value) {
        std::string bytes = read_file(lists.path() / name).value();
        // at() throws for a position past the end, so a wrong offset cannot quietly leave the file
        // undamaged.
        bytes.at(at) = value;
        return write_file(lists.path() / name, bytes);
    };
    // Byte 16 is the low byte of the number that ends the three-letter group. "le" fills two
    // bytes, so that group starts at 2 and would now end at 1.
    ASSERT_TRUE(damage("dict_fr.dat", 4 * 4, 1));  // Words of three letters end before they begin.
    EXPECT_FALSE(WordLexicon::load(lists.path(), Language::French));
    ASSERT_TRUE(damage("phjis30.dat", 4 + 4 * 32265, 4));  // The entry overruns its group.
    EXPECT_FALSE(PhraseDictionary::load(lists.path(), Language::Japanese));
}

TEST(WordLexicon, EnglishHeedsNamesAndCategories) {
    FixtureLists lists;
    lists.write_words(Language::English, {{u"Paris", kNoun},
                                          {u"apple", kNoun},
                                          {u"happy", kAdjective},
                                          {u"run", kVerb},
                                          {u"city", kNoun},
                                          {u"rom", kNoun},
                                          {u"mute", 0},
                                          {u"John", kNoun}});
    const WordLexicon english = lists.lexicon(Language::English);
    // "a" passes without being listed. The others need a listed word whose category allows the
    // ending: "cities" from a noun, "happiest" from an adjective, "running" from a verb.
    for (const char* word : {"a", "Paris", "APPLE", "cities", "happiest", "unhappy", "running", "John's", "ROM"}) {
        EXPECT_TRUE(english.check_word(word)) << word;
    }
    // A name listed with a capital matches in that spelling alone, and "mute" fails because it has
    // no category. In the last three the ending does not suit the category, as with -ly on the
    // verb "run".
    for (const char* word : {"I", "paris", "PARIS", "Rom", "mute", "happies", "appler", "runly"}) {
        EXPECT_FALSE(english.check_word(word)) << word;
    }
    // "apply" has as many letters as "apple" and is searched for in vain. No listed word has ten
    // letters, so "applesauce" cannot be searched for at all.
    EXPECT_EQ(english.lookup("apply"), Lookup::NotFound);
    EXPECT_EQ(english.lookup("applesauce"), Lookup::Unsearchable);
    EXPECT_EQ(WordLexicon(Language::English).lookup("a"), Lookup::Unsearchable);

    lists.write_words(Language::Malay, {{u"buku"}});
    EXPECT_TRUE(lists.lexicon(Language::Malay).check_word("Buku"));
    // The English plural rule does not apply to Malay.
    EXPECT_FALSE(lists.lexicon(Language::Malay).check_word("bukus"));
}

TEST(WordLexicon, FoldsEachLanguagesCapitals) {
    const struct {
        Language language;
        std::u16string listed, query;
        Lookup expected = Lookup::Found;
    } kCases[] = {
        {Language::French, u"été", u"ÉTÉ"},
        {Language::Czech, u"ťukat", u"ŤUKAT"},
        {Language::Polish, u"łąż", u"ŁĄŻ"},
        {Language::Russian, u"ёлка", u"ЁЛКА"},
        {Language::Greek, u"όλα", u"Όλα"},
        {Language::Greek, u"άνθρωπος", u"ΑΝΘΡΩΠΟΣ"},
        {Language::Greek, u"της", u"ΤΗΣ"},
        {Language::Greek, u"πρωτεΐνη", u"ΠΡΩΤΕΪΝΗ"},
        {Language::Greek, u"άνθρωπος", u"ανθρωπος", Lookup::NotFound},
        {Language::Turkish, u"ılık", u"ILIK"},
        {Language::Turkish, u"ilik", u"İLİK"},
        {Language::Turkish, u"ilik", u"ILIK", Lookup::NotFound},
        {Language::Vietnamese, u"được", u"ĐƯỢC"},
        {Language::Vietnamese, u"được", u"ư", Lookup::NotFound},
        {Language::Russian, u"ёлка", u"я", Lookup::Unsearchable},
        {Language::Hindi, u"\u0915\u094D\u092F\u093F", u"\u0915\u094D\u200D\u093F\u092F"},
        {Language::Hindi, u"\u0915\u094D\u092F", u"\u0915\u094D\u200C\u092F"},
        {Language::Hindi, u"स्त्रियाँ", u"स्\u200D\u093Fत्रयाँ"},
        {Language::Hindi, u"इन्द्रिय", u"इन्\u200D\u093Fद्रय"},
    };
    for (const auto& [language, listed, query, expected] : kCases) {
        FixtureLists lists;
        lists.write_words(language, {{listed}});
        EXPECT_EQ(lists.lexicon(language).lookup(*to_language_codes(query, language)), expected) << to_utf8(query);
        // NotFound and Unsearchable look the same here: neither gives a root.
        EXPECT_EQ(lists.word_form(language).rootFormDispatch(query).has_value(), expected == Lookup::Found)
            << to_utf8(query);
    }
}

std::string forms_tried(Language language, std::u16string_view word) {
    CompletionList forms;
    stemByLanguage(language, RuleSet::Engine, *to_language_codes(word, language), [&](std::u16string_view form, auto) {
        forms.push_back(from_language_codes(form, language));
        // Refusing every form drives the rules on to their last candidate, so the list shows all
        // of them in order.
        return false;
    });
    return test::shown(std::optional(forms));
}

TEST(Stemmer, TriesFormsInOrder) {
    EXPECT_EQ(forms_tried(Language::English, u"Cities"), "City Citi Citie");
    // The doubled consonant is undone first, and then the stem is tried with an added e and as it
    // stands.
    EXPECT_EQ(forms_tried(Language::English, u"stopping"), "stop stoppe stopp");
    EXPECT_EQ(forms_tried(Language::English, u"unreadable"), "unread read readable");
    EXPECT_EQ(forms_tried(Language::German, u"spieltest"), "spieltesn spieltesen spielten spielteen spieln spielen");
    EXPECT_EQ(forms_tried(Language::Spanish, u"hablamos"), "hablamo hablar");
    EXPECT_EQ(forms_tried(Language::Dutch, u"Gemaakt"), "gemaken maken");
    EXPECT_EQ(forms_tried(Language::Dutch, u"leeft"), "leeven");
    EXPECT_EQ(forms_tried(Language::Dutch, u"skiede"), "skiën");
    EXPECT_EQ(forms_tried(Language::Danish, u"ene"), "");
    // A form reached by two rules is handed over twice, for the stemmer does not remove repeats.
    EXPECT_EQ(forms_tried(Language::Finnish, u"taloissa"), "taloiss taloiss");
    EXPECT_EQ(forms_tried(Language::Slovak, u"robila"), "robilať robiť robiúť");
    EXPECT_EQ(forms_tried(Language::Hungarian, u"kértek"), "kér kért");
}

TEST(Stemmer, RecognizerAndEngineDifferInAFewRules) {
    // With its ending the word has 30 letters, which the recognizer's rules still take and the
    // engine's do not.
    const std::u16string long_stem(28, u'x');
    const struct {
        Language language;
        std::u16string listed, word;
        bool recognizer, engine;
    } kCases[] = {
        {Language::French, u"ai", u"j'ai", true, false},
        {Language::French, u"eau", u"l'eau", true, true},
        {Language::Italian, u"parlare", u"parlavano", true, false},
        {Language::Italian, u"parlare", u"parlarano", false, true},
        {Language::Portuguese, u"falarem", u"faler", true, false},
        {Language::Portuguese, u"falares", u"faláwamos", true, true},
        {Language::Danish, long_stem, long_stem + u"en", true, false},
    };
    for (const auto& test : kCases) {
        // Accepting a single form makes the result tell whether the rules reach exactly that form.
        const auto is_word = [&](std::u16string_view form, WordCategoryBits) { return form == test.listed; };
        EXPECT_EQ(stemByLanguage(test.language, RuleSet::Recognizer, test.word, is_word).has_value(), test.recognizer)
            << to_utf8(test.word);
        EXPECT_EQ(stemByLanguage(test.language, RuleSet::Engine, test.word, is_word).has_value(), test.engine)
            << to_utf8(test.word);
    }
}

TEST(Compounds, NeedAKnownHeadAndARootWord) {
    // The head comes from the word list and the second part from the root list. German may join
    // them with s or en but not with o. Swedish "flicka" drops its a, while the u in "gatukors" is
    // not accepted.
    const struct {
        Language language;
        std::u16string head, root, word;
        bool accepted = true;
    } kCases[] = {
        {Language::German, u"arbeit", u"zimmer", u"Arbeitszimmer"},
        {Language::German, u"student", u"heim", u"Studentenheim"},
        {Language::German, u"arbeit", u"zimmer", u"Arbeitozimmer", false},
        {Language::German, u"hof", u"zimmer", u"Hofzimmer", false},
        {Language::Swedish, u"flicka", u"skola", u"flickskola"},
        {Language::Swedish, u"gata", u"kors", u"gatukors", false},
        {Language::Finnish, u"maailma", u"kuva", u"maailmaskuva"},
    };
    for (const auto& [language, head, root, word, accepted] : kCases) {
        FixtureLists lists;
        lists.write_words(language, {{head}}, {{root}});
        EXPECT_EQ(lists.lexicon(language).check_word(word), accepted) << to_utf8(word);
        // An accepted compound is its own root, returned with the capitals it was read with.
        EXPECT_EQ(test::shown(lists.word_form(language).rootFormDispatch(word)), accepted ? to_utf8(word) : "-");
    }
}

}  // namespace
}  // namespace pg::ocr
