/*
 * Tests how a read word is led back to its root, completed from a prefix, or given its other
 * forms. Most tests write small lists into a FixtureLists folder, load a WordForm from it and
 * compare the answer as text. In that text "-" stands for no answer at all and an empty string for
 * a list without entries. The Japanese rules need no files and are called directly with an empty
 * dictionary.
 */
#include "ocr/lexicon/word_form.h"

#include "ocr/lexicon/japanese_base_form.h"
#include "tests/ocr/lexicon/fixture_lists.h"

namespace pg::ocr {
namespace {

using test::FixtureLists;
using test::shown;

TEST(RootForm, ForeignCharactersAndUnlistedLengthsAreSimplyNotFound) {
    FixtureLists lists;
    lists.write_words(Language::Russian, {{u"мой"}});
    lists.write_words(Language::English, {{u"cat", kNoun}});
    EXPECT_EQ(shown(lists.word_form(Language::Russian).rootFormDispatch(u"моé")), "-");   // é and й share a byte.
    EXPECT_EQ(shown(OcrRootForm(lists.path(), Language::English, u"cšt").value()), "-");  // So do š, cut short, and a.
    EXPECT_EQ(shown(OcrRootForm(lists.path(), Language::English, u"cats").value()), "cat");
    // An empty word is no error: value() succeeds and the optional inside it is empty.
    EXPECT_EQ(shown(OcrRootForm(lists.path(), Language::English, u"").value()), "-");
}

TEST(RootForm, JapaneseGoesByTheKana) {
    // With an empty dictionary the base forms come from the rules alone. The rules go by the
    // ending they see: 高かっ gives 高い, but 高かった gives nothing.
    const PhraseDictionary none;
    const std::pair<std::u16string_view, const char*> kForms[] = {
        {u"書かない", "書く"},     {u"書きます", "書く"},         {u"書けば", "書く"}, {u"書こう", "書く"},
        {u"食べます", "食べる"},   {u"見ます", "見る"},           {u"高かっ", "高い"}, {u"大切な", "大切な"},
        {u"学生です", "学生です"}, {u"書き始める", "書き始める"}, {u"高かった", "-"},  {u"静かな", "-"}};
    for (const auto& [word, form] : kForms) EXPECT_EQ(shown(japaneseBaseForm(word, none, nullptr).form), form);

    // The number grows with the place where the reading fails: 1 when it opens with kana, 2 when a
    // Latin letter comes second, 3 for three kanji without kana, and 4 for the whole of 高かった. The
    // nine characters of the last word give 0.
    const std::pair<std::u16string_view, std::size_t> kHopeless[] = {
        {u"かく", 1}, {u"書A", 2}, {u"日本語", 3}, {u"高かった", 4}, {u"書きましょうかねえ", 0}};
    for (const auto& [word, prefix] : kHopeless)
        EXPECT_EQ(japaneseBaseForm(word, none, nullptr).hopeless_prefix, prefix);
}

TEST(RootForm, KoreanLosesParticlesAndKeepsCompounds) {
    FixtureLists lists;
    // A particle is taken off the end (를, 에서) or the front (이) if a listed word remains, so 학에서
    // fails because 학 is not listed. 시간, from the last list, can close a compound but not open
    // one, and a compound is returned whole.
    lists.write_phrases(Language::Korean, {u"학교", u"생활"}, {{u"를"}, {u"에서"}, {u"이"}}, {{u"시간"}});
    const WordForm korean = lists.word_form(Language::Korean);
    const std::pair<std::u16string_view, const char*> kRoots[] = {
        {u"학교를", "학교"}, {u"학교에서", "학교"}, {u"이학교", "학교"}, {u"학교생활시간", "학교생활시간"},
        {u"학에서", "-"},    {u"시간학교", "-"}};
    for (const auto& [word, root] : kRoots) EXPECT_EQ(shown(korean.rootFormDispatch(word)), root);
}

TEST(Completion, GoesByLengthAndFollowsThePrefixesCapitals) {
    FixtureLists lists;
    lists.write_words(Language::French, {{u"école"}, {u"écolier"}, {u"écho"}, {u"éco"}, {u"écoute"}, {u"eco"}});
    const WordForm french = lists.word_form(Language::French);
    // Lengths 3, 5, 6 and 7 set the order. "écho" does not begin with the prefix, and "eco" lacks
    // its accent.
    EXPECT_EQ(shown(french.completions(u"éco", 9)), "éco école écoute écolier");
    EXPECT_EQ(shown(french.completions(u"Éco", 2)), "Éco École");
    EXPECT_EQ(shown(french.completions(u"ÉCOL", 9)), "ÉCOLE ÉCOLIER");
    EXPECT_EQ(shown(french.completions(u"éж", 9)), "");
    EXPECT_EQ(OcrPrefixCompletion(lists.path(), Language::French, u"é", 9).error(), EngineError::BadArgument);

    lists.write_words(Language::Vietnamese, {{u"đưa"}, {u"được"}});
    EXPECT_EQ(shown(lists.word_form(Language::Vietnamese).completions(u"đư", 9)), "đưa được");

    lists.write_phrases(Language::ChineseSimplified, {u"中国人", u"中国", u"中文", u"中国话"});
    const WordForm chinese = lists.word_form(Language::ChineseSimplified);
    // Unlike French, Chinese does not offer the prefix itself. The next line shows that the order
    // is not by length either, since 中国人 comes before 中国.
    EXPECT_EQ(shown(chinese.completions(u"中国", 9)), "中国人 中国话");
    EXPECT_EQ(shown(chinese.completions(u"中", 2)), "中国人 中国");
    EXPECT_EQ(shown(chinese.completions(u"中A", 9)), "-");
}

}  // namespace
}  // namespace pg::ocr

namespace pg::ocr {
namespace {

// The other forms come in the order of their sources: the root, the build's table, the further rule candidates.
TEST(WordForms, TheBasesAndTheRootComeFirstAndNothingRepeatsTheWord) {
    FixtureLists lists;
    lists.write_words(Language::German, {{u"spielen"}, {u"staaten"}});
    // Each row holds a word and then its bases, with the rows in ascending order. "aa" and "zz"
    // are the first and last rows, so looking them up below tries both ends of the search, and
    // "zzz" falls past the end.
    ASSERT_TRUE(write_file(lists.path() / BaseFormTable::file_name(Language::German),
                           bytes_of("aa\tb\neinen\t=\tein\nspielten\tspiel\tspielt\nstaates\tstaat\nzz\tz\n")));
    const WordForm german = lists.word_form(Language::German);
    const auto forms = [&](std::u16string_view word, std::u16string_view lowered) {
        std::string all;
        for (const std::u16string& form : german.word_forms(word, lowered)) all += to_utf8(form) + ' ';
        return all;
    };
    // "staat" is given as the table spells it, while "Staate", which is not in the table, takes
    // the capital of the word as read.
    EXPECT_EQ(forms(u"Staates", u"staates"), "staat Staate ");
    // German's rules know mostly the endings of verbs, so the spelling dictionary's bases come before the root.
    EXPECT_EQ(forms(u"spielten", u"spielten"), "spiel spielt spielen spielte spieln ");
    for (const std::u16string_view edge : {u"aa", u"zz"}) EXPECT_EQ(german.word_forms(edge, edge).size(), 1u);
    EXPECT_EQ(forms(u"zzz", u"zzz"), "");

    // A listed word that print mostly uses as another's form has that word as its commoner reading, and no forms.
    EXPECT_EQ(german.commoner_readings(u"einen", u"einen"), std::vector<std::u16string>{u"ein"});
    // The row for "staates" has no "=", so its base counts as another form and not as a commoner
    // reading.
    EXPECT_TRUE(german.commoner_readings(u"staates", u"staates").empty());
    EXPECT_EQ(forms(u"Einen", u"einen"), "Eine ");  // the rules only
}

TEST(WordForms, ChineseTriesTheShorterWordsThatBeginTheReading) {
    FixtureLists lists;
    lists.write_phrases(Language::ChineseSimplified, {u"国家"}, {}, {});
    const WordForm chinese = lists.word_form(Language::ChineseSimplified);
    std::string all;
    for (const std::u16string& form : chinese.word_forms(u"何国家", u"何国家")) all += to_utf8(form) + ' ';
    // The beginnings come longest first, without the whole reading. They need not be listed, and
    // the listed 国家 is not offered because it does not begin the reading.
    EXPECT_EQ(all, "何国 何 ");
}

// A run of letters longer than any word is no word: its forms cost time with the square of its length.
TEST(WordForms, ARunLongerThanAnyWordHasNone) {
    FixtureLists lists;
    lists.write_words(Language::German, {{u"spielen"}});
    const std::u16string longest = std::u16string(kLongestWordWithForms - 1, u'x') + u's';
    const std::u16string longer = u'x' + longest;
    // Both words get a row, so the longer one can fail only by its length. The rows stay in
    // ascending order, as "s" sorts before "x" where the two words first differ.
    const std::string table = to_utf8(longest) + '\t' + to_utf8(longest.substr(0, longest.size() - 1)) + '\n' +
                              to_utf8(longer) + '\t' + to_utf8(longer.substr(0, longer.size() - 1)) + '\n';
    ASSERT_TRUE(write_file(lists.path() / BaseFormTable::file_name(Language::German), bytes_of(table)));
    const WordForm german = lists.word_form(Language::German);
    EXPECT_FALSE(german.word_forms(longest, longest).empty());
    EXPECT_TRUE(german.word_forms(longer, longer).empty());
}

}  // namespace
}  // namespace pg::ocr
