/*
 * Tests the StarDict index at both ends: the bytes that convert writes and the answers that
 * lookup, lookupAll and copyDefinition give once open has read them. The fixture writes a source
 * pair, converts the .idx into a sorted file and opens it beside the .dict. Later tests hand the
 * opened index to WordForm and offer_phrases, where it answers in place of their own lists. The
 * last test needs an installed dictionary and fails without it.
 */
#include "ocr/lexicon/stardict_index.h"

#include <gmock/gmock.h>

#include "base/byte_writer.h"
#include "ocr/lexicon/phrase_offers.h"
#include "tests/ocr/lexicon/fixture_lists.h"

namespace pg::ocr {
namespace {

using test::shown;
using testing::ElementsAre;

class StarDict : public testing::Test {
protected:
    void write_source(const std::vector<std::pair<std::string, std::string>>& entries) {
        ByteWriter index;
        ByteWriter definitions;
        for (const auto& [word, definition] : entries) {
            // The offset is the size of the definitions so far, so this line must run before the
            // definition is appended. The definitions "1" and "22" get offsets 0 and 1.
            index.text(word).u8(0).u32be(definitions.size()).u32be(definition.size());
            definitions.text(definition);
        }
        ASSERT_TRUE(write_file(source, index.bytes()));
        ASSERT_TRUE(write_file(dict, definitions.bytes()));
    }

    StarDictIndex import(const std::vector<std::pair<std::string, std::string>>& entries) {
        write_source(entries);
        // A function that returns a value cannot use ASSERT, so a failed conversion is recorded
        // here and the test runs on.
        EXPECT_TRUE(StarDictIndex::convert(source, sorted));
        return StarDictIndex::open(sorted, dict).value();
    }

    static std::vector<std::string> definitions(const StarDictIndex& index, std::u16string_view word) {
        std::vector<std::string> found;
        for (const StarDictEntry& entry : index.lookupAll(word)) found.push_back(index.copyDefinition(entry).value());
        return found;
    }

    test::TempDir folder;
    // These paths are built from folder, which therefore has to be declared first.
    const std::filesystem::path source = folder / "words.idx", sorted = folder / "sorted.idx",
                                dict = folder / "words.dict";
};

TEST_F(StarDict, WritesGroupsByLength) {
    import({{"b", "1"}, {"a", "22"}, { "Ab", "333" }});
    ByteWriter expected;
    // The signature and 41 numbers take 4 + 41 * 4 = 168 bytes, which is where the entries begin.
    // Then comes the end of each length's group: two one-letter entries of 2 + 4 + 4 bytes end at
    // 20, and the 12 bytes of "Ab" bring the rest to 32.
    expected.text("DE10").u32le(168).u32le(20);
    for (int length = 2; length <= 40; ++length) expected.u32le(32);
    expected.u16le('a').u32le(1).u32le(2).u16le('b').u32le(0).u32le(1).u16le('A').u16le('b').u32le(3).u32le(3);
    EXPECT_EQ(read_file(sorted).value(), text_of(expected.bytes()));
}

TEST_F(StarDict, FindsAnyCaseWithTheExactFormFirst) {
    const StarDictIndex index = import({{"Äpfel", "apples"},
                                        {"Zweig", "twig"},
                                        {"ärger", "worse"},
                                        {"Москва", "city"},
                                        {"US", "1"},
                                        {"Us", "2"},
                                        {"uS", "3"},
                                        {"us", "4"},
                                        {"us", "5"},
                                        {"𠮷野", std::string("a\0b", 3)},
                                        {std::string(45, 'x'), "long"}});
    for (const auto* word : {u"Äpfel", u"äpfel", u"ÄPFEL"})
        EXPECT_THAT(definitions(index, word), ElementsAre("apples"));
    EXPECT_THAT(definitions(index, u"москва"), ElementsAre("city"));
    // Both entries spelled "us" come first, in source order. "US" follows, while "Us" and "uS" are
    // left out.
    EXPECT_THAT(definitions(index, u"us"), ElementsAre("4", "5", "1"));
    EXPECT_EQ(index.lookup(u"Us")->word, u"Us");
    // The first character is a surrogate pair, so this word counts as three units. The zero byte
    // inside its definition comes back as a line break.
    EXPECT_THAT(definitions(index, u"𠮷野"), ElementsAre("a\nb"));
    // The headword of 45 letters is found by its first 40 as well as by its full length.
    EXPECT_THAT(definitions(index, std::u16string(40, u'x')), ElementsAre("long"));

    EXPECT_THAT(definitions(index, std::u16string(45, u'x')), ElementsAre("long"));
    EXPECT_EQ(index.lookup(u"").error(), StarDictIndex::Miss::BadLength);
    // No headword has four units, whereas "Apfel" shares its length with "Äpfel" and fails only in
    // the search: an umlaut is not folded away.
    EXPECT_EQ(index.lookup(u"pear").error(), StarDictIndex::Miss::NoWordOfThatLength);
    EXPECT_EQ(index.lookup(u"Apfel").error(), StarDictIndex::Miss::NotFound);
    // In 32 bits this offset plus 2 would wrap round to 1 and seem to lie within the definitions.
    EXPECT_FALSE(index.copyDefinition({u"us", 0xFFFFFFFF, 2}));
}

TEST_F(StarDict, RefusesDamagedFiles) {
    import({{"one", "1"}, { "two", "2" }});
    const std::string good_source = read_file(source).value();
    const std::string good_index = read_file(sorted).value();
    EXPECT_EQ(StarDictIndex::convert(source, folder / "absent/sorted.idx").error().code,
              StarDictIndex::kUnwritableTarget);

    for (const std::string& bytes :
         {good_index.substr(0, good_index.size() - 1), good_index.substr(0, 100), "XX" + good_index.substr(2)}) {
        ASSERT_TRUE(write_file(sorted, bytes));
        EXPECT_FALSE(StarDictIndex::open(sorted, dict));
    }
    // The loop above left a damaged file here. With it gone, the check below shows that a failed
    // convert leaves no target behind.
    std::filesystem::remove(sorted);
    for (const std::size_t cut : {1, 8, 9}) {  // Within the numbers, before them, and within the headword.
        ASSERT_TRUE(write_file(source, good_source.substr(0, good_source.size() - cut)));
        EXPECT_EQ(StarDictIndex::convert(source, sorted).error().code, StarDictIndex::kUnreadableSource);
        EXPECT_FALSE(std::filesystem::exists(sorted));
    }
}

TEST_F(StarDict, ServesWordFormsOnlyWhenHandedOver) {
    const StarDictIndex index = import({{"zyx", "1"}, {"zyxes", "2"}, {"z", "3"}});
    test::FixtureLists lists;
    lists.write_words(Language::English, {{u"zygote"}});
    const WordForm english = lists.word_form(Language::English);
    EXPECT_EQ(shown(english.rootFormDispatch(u"zyx")), "-");
    EXPECT_EQ(shown(english.rootFormDispatch(u"zyx", &index)), "zyx");
    EXPECT_EQ(shown(english.completions(u"Zy", 9)), "Zygote");
    // "zygote" from the word list is not offered once the index is given, nor is the headword "z",
    // which equals the prefix.
    EXPECT_EQ(shown(english.completions(u"z", 9, &index)), "zyx zyxes");
}

TEST_F(StarDict, TakesThePlaceOfThePhrases) {
    const StarDictIndex index = import({{"申文", "1"}, {"申请", "2"}, {"中午", "3"}});
    test::FixtureLists lists;
    lists.write_phrases(Language::ChineseSimplified, {u"中文"});
    const WordForm chinese = lists.word_form(Language::ChineseSimplified);
    // The word list knows 中文 and the index knows 申文, so the rank chosen at the first position
    // tells which of them was asked.
    const std::vector<LatticePosition> positions = {{{{u'中', 400}, {u'申', 450}}}, {{{u'文', 300}}}};
    EXPECT_EQ(offer_phrases(positions, false, chinese, nullptr).at(0).ranks[0], 0);
    EXPECT_EQ(offer_phrases(positions, false, chinese, &index).at(0).ranks[0], 1);
}

TEST_F(StarDict, FindsEveryHeadwordOfARealDictionary) {
    const std::filesystem::path real = "/usr/share/stardict/dic/czech-cizi.idx";
    ASSERT_TRUE(StarDictIndex::convert(real, sorted));
    ASSERT_TRUE(write_file(dict, "unused"));
    const StarDictIndex index = StarDictIndex::open(sorted, dict).value();

    const MappedFile file = MapDataFile(real).value();
    int count = 0;
    for (ByteReader reader = file.reader(); !reader.at_end(); ++count) {
        const std::u16string word = to_utf16(reader.terminated_text()).substr(0, StarDictIndex::kLongestWord);
        const std::uint32_t offset = reader.u32be();
        reader.u32be();
        // Headwords may repeat or differ only in case, so the record's offset need only be among
        // the hits.
        ASSERT_THAT(index.lookupAll(word), testing::Contains(testing::Field(&StarDictEntry::offset, offset)))
            << to_utf8(word);
    }
    // Keeps the test from passing on a file that held few records or none.
    EXPECT_GT(count, 18'000);
}

}  // namespace
}  // namespace pg::ocr
