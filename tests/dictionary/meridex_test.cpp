/*
 * Writes small Meridex packages and looks words up in them through the controller, for English,
 * Chinese and Japanese. A package is a folder of files that the tests fill, and the engine is
 * offered only when they are there. Most tests write with a helper and read with the engine; one
 * compares the files with bytes worked out by hand, so that a mistake common to both sides would
 * show. The others cover the search for stems, the causes given for failures, and damaged files.
 */
#include "dictionary/offline/meridex/suffix_rules.h"
#include "tests/dictionary/damage.h"
#include "tests/dictionary/dictionary_fixture.h"
#include "tests/support/dictionary_files/meridex_package.h"

namespace pg::test {
namespace {

using namespace meridex;
using enum MeridexEntry::Slot;

class Meridex : public DictionaryFixture {
protected:
    void packEnglish() {
        // Control characters structure the text, as the expected answers show: \2 begins verb
        // senses and \1 noun senses, \33 becomes a space, \31 begins an example on its own line,
        // \32 hides what follows it, and \30 moves its text into the heading. The three entries
        // for "bow" are answered together and use different kinds of slot.
        writeMeridexDictionary(package, Direction::EnglishToChinese,
                               {{"run", "rVn", "\2(快;速)跑\33动；奔\31例<1>\32hidden\1路程\30注意"},
                                {"bow", "bAu", "\2鞠躬", WithoutPrefix},
                                {"bow", "bZu", "\1弓", Indirect},
                                {"bow", "", "\1船头"}});
        writeMeridexDictionary(package, Direction::ChineseToEnglish,
                               {{"书", "shu", "book; letter\2write\30note"},
                                {"书本", "", "books", WithoutPrefix},
                                {"跑", "", "run", Indirect},
                                {"数", "", "number"}});
    }

    void packJapanese() {
        // The numbers in braces are word classes: {1} is shown as 名 and {2} as 動. The number that
        // ends an entry changes how its spellings appear: 有る is put before its meaning, and テレビ
        // shows no reading, while 猫 has its reading in brackets.
        writeMeridexJapanese(package,
                             {{"本", "ほん", {{"书,书籍", {1}}, {"this is 本;这", {1, 3}}}},
                              {"猫", "ねこ", {{""}, {"猫;咪"}}},
                              {"有る", "ある", {{"有", {2}}}, 1},
                              {"テレビ", "てれび", {{"电视"}}, 3},
                              {"cd", "", {{"光盘"}}}},
                             {{"本", "", {{"もと"}}}, {"书", "", {{"本"}}}});
    }

    // Hides the fixture's function of the same name, so the inner call has to name its class.
    // Choosing anew each time makes a lookup independent of the one before.
    StyledHTMLResult lookUp(const QString& from, const QString& to, const QString& word) {
        choose(DictionaryEngineType::Meridex, from, to);
        return DictionaryFixture::lookUp(word);
    }

    // Only a path: the folder does not exist until a test writes to it.
    const QString package = repository.userFolder() + "/meridex";
};

TEST_F(Meridex, IsOfferedAndAnswersInAllDirections) {
    // Nothing has been written yet, so the engine is not offered; the same controller offers it
    // once the files are there.
    EXPECT_FALSE(controller.supportDictionaryEngineNames().contains("MLS_Meridex"));
    packEnglish();
    packJapanese();
    // The brief answer drops what is in brackets and stops at the first separator: "(快;速)跑 动；奔"
    // becomes "跑动". The heading repeats the word as it was asked, even where it was found by its
    // stem, in the other kana or in narrow letters.
    const struct {
        QString from, to, word, brief, full;
    } cases[] = {
        {kEnglish, kSimplified, "Run", "跑动",
         "Run [rʌn@X:注意]<BR>Meaning<BR>v.(快;速)跑 动；奔<BR>\t例&lt;1&gt;<BR>n.路程<BR>"},
        {kEnglish, kSimplified, "bows", "鞠躬弓船头",
         "bows [bɑu]<BR>Meaning<BR>v.鞠躬<BR> [bəu]<BR>Meaning<BR>n.弓<BR>Meaning<BR>n.船头<BR>"},
        {kSimplifiedRows, kEnglish, "书", "book", "书 [shu]<BR>Meaning<BR>book; letter<BR>v.write<BR>"},
        {kSimplifiedRows, kEnglish, "书本", "books", "书本<BR>Meaning<BR>books<BR>"},
        {kSimplifiedRows, kEnglish, "跑", "run", "跑<BR>Meaning<BR>run<BR>"},
        {kSimplifiedRows, kEnglish, "书包", "", ""},
        {kJapaneseRows, kSimplified, "本", "书",
         "本 [ほん]<BR>Meaning<BR>&lt;名&gt;书,书籍<BR>\t&lt;名,b&gt;this is 本;这<BR>"},
        {kJapaneseRows, kSimplified, "ネコ", "猫", "ネコ [ねこ]<BR>Meaning<BR><BR>\t猫;咪<BR>"},
        {kJapaneseRows, kSimplified, "ある", "有", "ある<BR>Meaning<BR>&lt;動&gt;有る,有<BR>"},
        {kJapaneseRows, kSimplified, "テレビ", "电视", "テレビ<BR>Meaning<BR>电视<BR>"},
        {kJapaneseRows, kSimplified, "ＣＤ", "光盘", "ＣＤ<BR>Meaning<BR>光盘<BR>"},
        {kJapaneseRows, kSimplified, "书", "", ""},
        {kSimplifiedRows, kJapanese, "本", "もと", "本<BR>Meaning<BR>もと<BR>"},
        {kSimplifiedRows, kJapanese, "书", "本", "书<BR>Meaning<BR>本<BR>"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(controller.supportedDictionaryEngineNamesWithFromLanguage(c.from, c.to).contains("MLS_Meridex"));
        const StyledHTMLResult result = lookUp(c.from, c.to, c.word);
        EXPECT_EQ(result.translationResult, c.brief);
        EXPECT_EQ(result.dictionaryResult, c.full);
    }
}

TEST_F(Meridex, InflectedEnglishFindsItsStem) {
    const std::pair<QString, QString> cases[] = {
        {"runs", "run"},      {"wolves", "wolf"},  {"knives", "knife"},  {"studies", "study"}, {"boxes", "box"},
        {"swimming", "swim"}, {"makings", "make"}, {"played", "play"},   {"stopped", "stop"},  {"tried", "try"},
        {"bigger", "big"},    {"biggest", "big"},  {"happier", "happy"}, {"farthest", "far"},  {"women", "woman"},
        {"a", "a"},           {"x-ray", "x-ray"},  {"3d", "3d"},
    };
    // A map, because several words share a stem, such as "bigger" and "biggest". "care" is added
    // so that "careless" fails although its stem is there.
    std::map<QString, MeridexEntry> stems = {{"care", {"care", "", "\1care"}}};
    for (const auto& [word, stem] : cases) stems[stem] = {stem, "", '\1' + stem};
    // Seven entries of one word, of which an answer joins only five.
    std::vector<MeridexEntry> entries(7, {"many", "", "\1m"});
    for (const auto& stem : stems) entries.push_back(stem.second);
    writeMeridexDictionary(package, Direction::EnglishToChinese, entries);

    // The stem is asked for as well, since a word that has an entry must be found as it stands.
    for (const auto& [word, stem] : cases)
        for (const QString& asked : {word, stem})
            EXPECT_EQ(lookUp(kEnglish, kSimplified, asked).translationResult, stem);
    // Only inflections are undone: "happiness" and "careless" are words of their own. "as" must
    // not be cut to "a", which does have an entry.
    for (const char* word : {"happiness", "careless", "as", "书"})
        EXPECT_EQ(lookUp(kEnglish, kSimplified, word).error->cause->reason, "iResult:0");
    EXPECT_EQ(lookUp(kEnglish, kSimplified, "many").translationResult, "mmmmm");
    // The candidates drop S, then ES, then replace VES by F and by FE. They are made without
    // asking the dictionary, so some are no words, and they keep the case of the input.
    EXPECT_EQ(stemCandidates("LEAVES"), (std::vector<std::string>{"LEAVE", "LEAV", "LEAF", "LEAFE"}));
}

TEST_F(Meridex, FilesHoldBytesWorkedOutByHand) {
    // The record's first four bytes are 70 00 01 78. Combined by exclusive or with B8 77 66 55,
    // the key's bytes from the lowest up, they give c8 77 67 2d. The key grows by one for the next
    // four bytes, which are zero and therefore show the key itself: b9 77 66 55.
    writeMeridexDictionary(package, Direction::EnglishToChinese, {{"ab", "p", "\1x"}});
    // The record "p", 0, 1, "x", 0 lies at 0x30, under B + 0x30 = 0x556677B8; its slot at 0x38, under A + 0x38.
    EXPECT_EQ(readBytes(package + "/ecdict.dat").sliced(48, 16).toHex(' '),
              "c8 77 67 2d b9 77 66 55 4c 33 22 11 7c 52 40 11");
    // The group ends 0, 1, 1, 1 under B, C = 0x0504010D, A, and B turned by one bit.
    EXPECT_EQ(readBytes(package + "/ecdict.key").sliced(60, 16).toHex(' '),
              "88 77 66 55 0c 01 04 05 45 33 22 11 c5 3b b3 2a");

    writeMeridexJapanese(package, {{"A", "", {{"B本"}}}}, {});
    // The number at 0x22C works out as 0x44332210 - 0x22C00 = 0x4430F610, stored lowest byte
    // first. In the last text, 42 00 under 11 22 gives 53 22, and 2C 67 under 22 33 gives 0e 54.
    const QByteArray japanese = readBytes(package + "/jpdict.idx");
    // The first word of the first table, at 0x22C: (1 ^ 0x44332211) - (0x22C << 8).
    EXPECT_EQ(japanese.sliced(0x22C, 4).toHex(' '), "10 f6 30 44");
    // The last text: U+0042 and U+672C under the key bytes 11, 22 and 22, 33.
    EXPECT_EQ(japanese.last(5).toHex(' '), "02 53 22 0e 54");
    EXPECT_EQ(lookUp(kJapaneseRows, kSimplified, "a").translationResult, "B本");
}

TEST_F(Meridex, FailuresNameTheirCause) {
    // The engine's own reason lies one level down, in the cause of the error that the lookup
    // returns.
    const auto cause = [&](const QString& from, const QString& to) {
        return lookUp(from, to, "run").error->cause->reason;
    };
    EXPECT_EQ(cause(kEnglish, kSimplified), "dbPath does not exist");
    // Each step builds on the one before: no folder, then a folder without files, then files with
    // the wrong content. The code changes from -2 to -4 when the files exist but cannot be used.
    makeFolder(package);
    EXPECT_EQ(cause(kEnglish, kSimplified), "IniDict failed, errorCode:-2");
    EXPECT_EQ(cause(kJapaneseRows, kSimplified), "iInitDictJC failed, errorCode:-2");
    EXPECT_EQ(cause(kEnglish, kJapanese), "Not supported language pair.");
    // The rows form of Chinese serves as a source only and is refused as a target.
    EXPECT_EQ(cause(kEnglish, kSimplifiedRows), "Not supported language pair.");

    for (const char* name : {"/ecdict.dat", "/ecdict.key", "/jpdict.idx"})
        writeBytes(package + name, QByteArray(4000, 'x'));
    EXPECT_EQ(cause(kEnglish, kSimplified), "IniDict failed, errorCode:-4");
    EXPECT_EQ(cause(kJapaneseRows, kSimplified), "iInitDictJC failed, errorCode:-4");
}

TEST_F(Meridex, DamagedFilesAreSurvived) {
    packEnglish();
    packJapanese();
    int errors = 0;
    // The answers are not compared, because damage may or may not touch the words asked for. What
    // matters is that every lookup returns.
    withEachFileDamaged(package, [&] {
        for (const char* word : {"bows", "run", "书本"})
            errors += lookUp(kEnglish, kSimplified, word).error.has_value();
        for (const char* word : {"本", "ネコ"}) errors += lookUp(kJapaneseRows, kSimplified, word).error.has_value();
    });
    // Without a single error, the damage would have missed all that the lookups read, and the test
    // would show nothing.
    EXPECT_GT(errors, 0);
}

}  // namespace
}  // namespace pg::test
