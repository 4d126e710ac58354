/*
 * Builds small LD2 files in memory, imports them and looks words up through the controller, so
 * that unpacking, index files and formatting are tested together. An import turns the file into a
 * folder of index and text files, and later lookups read only that folder. Files that are damaged
 * or would grow too large must be refused and leave the folder empty. Running out of memory is
 * tried in a child process, and the markup conversion is called directly.
 */
#include <sys/resource.h>

#include <QCoreApplication>
#include <QProcess>
#include <cstdlib>

#include "dictionary/offline/lingoes/lingoes_engine.h"
#include "dictionary/offline/lingoes/lingoes_reader.h"
#include "tests/dictionary/dictionary_fixture.h"
#include "tests/support/dictionary_files/imported_files.h"

namespace pg::test {
namespace {

// The dictionary is registered and chosen before any file exists. The folder comes from the same
// id, so a lookup reads what the last import wrote.
class Lingoes : public DictionaryFixture {
protected:
    Lingoes() {
        controller.lingoesPreference().addDictionaryModel({"mine", "id"});
        controller.lingoesPreference().setCurrentDictionaryID("id");
        choose(DictionaryEngineType::Lingoes);
    }

    Status import(const QByteArray& file) {
        // Removing the old folder first keeps an earlier import from answering for one that
        // failed.
        QDir(folder).removeRecursively();
        writeBytes(path("in.ld2"), file);
        return LingoesDataParsingController::parseInflatedFileFromLd2File(path("in.ld2"), makeFolder(folder));
    }

    const QString folder = *repository.dbPathOfLingoesWithDictionaryID("id");
};

TEST_F(Lingoes, AnswersInEveryLayoutAndCharset) {
    // The longest text that a lookup still returns. The entry "longer" has one character more: its
    // import succeeds, but its answer is empty.
    const QString longText(65'533, 'x');
    // The numbers after a definition are positions in this list, counted from 0, whose texts are
    // appended in that order. "ran" refers to 3 and 1 and so reads "past of " + "move fast; " +
    // "summer".
    const std::vector<Ld2Entry> entries = {
        {"zebra", "<g>horse</g>\tand 馬"},
        {"été", "summer"},
        {"ran", "past of ", {3, 1}},
        {"run", "move fast; "},
        {"Run", "a name"},
        {"long", longText},
        {"longer", longText + 'x'},
    };
    // Blocks of 64 bytes make the long texts run across many blocks, while the large size keeps
    // much more together.
    for (const Ld2Options& options : {Ld2Options{},
                                      {.utf16Headwords = true, .blockSize = 100'000},
                                      {.utf16Definitions = true, .hasInformationSection = true, .blockSize = 64}}) {
        ASSERT_TRUE(import(ld2File(entries, options)));
        // "ZEBRA" finds "zebra", but "Été" does not find "été": only the case of plain Latin
        // letters is ignored here. "Run" and "run" are separate entries, and the exact spelling
        // wins.
        const std::pair<QString, QString> cases[] = {
            {"ZEBRA", "<strong>horse</strong>\tand 馬"},
            {"été", "summer"},
            {"Été", ""},
            {"Run", "a name"},
            {"ran", "past of move fast; summer"},
            {"long", longText},
            {"longer", ""},
            {"rut", ""},
            {"unheard-of", ""},
        };
        for (const auto& [word, html] : cases) EXPECT_EQ(lookUp(word).dictionaryResult, html);
        EXPECT_EQ(lookUp("zebra").translationResult, "horse\tand 馬");
    }
}

TEST_F(Lingoes, ATabDoesNotMakeUtf16) {
    // The four bytes of this definition could also be read as two UTF-16 characters.
    ASSERT_TRUE(import(ld2File({{"ab", "a\tbc"}})));
    EXPECT_EQ(lookUp("ab").dictionaryResult, "a\tbc");
}

TEST_F(Lingoes, IndexFilesHaveTheirExactLayout) {
    // The index is sorted, so "a" comes before "bc" although the file has them the other way
    // round. Each record is the headword, the offset and length of its text, the number of
    // references and the position of the first: "a" has its two letters at 0x26, and "bc" its one
    // letter at 0x25 and one reference.
    ASSERT_TRUE(import(ld2File({{"bc", "Y", {1}}, {"a", "XZ"}})));
    // The definitions begin at 0x25: after three index records, a reference and three letters.
    EXPECT_EQ(readBytes(folder + "/dict.idx").toHex(), QByteArray("61 26000000 02000000 00 00000000"
                                                                  "6263 25000000 01000000 01 00000000")
                                                           .replace(" ", ""));
    // The one reference is kept as the offset and length of the text of "a", so no headword is
    // looked up to follow it.
    EXPECT_EQ(readBytes(folder + "/dict.crossref").toHex(), "2600000002000000");
    // The last six numbers are two triples, each ending in the first and last byte of a record in
    // dict.idx. The record of "a" takes 1 + 13 bytes, from 0 to 0x0d, and that of "bc" 2 + 13,
    // from 0x0e to 0x1c.
    EXPECT_EQ(readBytes(folder + "/dict.idxheader").toHex(),
              QByteArray("01000000 02000000 01000000 00000000 0d000000 02000000 0e000000 1c000000").replace(" ", ""));

    // A dictionary without entries is valid: it imports, and a lookup finds nothing without an
    // error.
    ASSERT_TRUE(import(ld2File({})));
    EXPECT_FALSE(lookUp("a").error);
}

TEST_F(Lingoes, DamagedFilesAreRefusedWhole) {
    const QByteArray sound = ld2File({{"one", "first", {1}}, {"two", "second"}}, {.blockSize = 24});
    // Changes one byte of a good file. The offsets used below fit only this file, so other entries
    // or options would move them.
    const auto with = [&](int offset, char byte) { return QByteArray(sound).replace(offset, 1, QByteArray(1, byte)); };
    std::vector<QByteArray> files = {
        with(96, 21),                      // the section's type
        with(95, '\x7F'),                  // its offset
        with(111, '\x7F'),                 // the length of the index
        with(112, 1),                      // that of the headwords
        ld2File({{"one", "first", {1}}}),  // a reference to the record that only ends the last entry
        ld2File({{"one", "first", {-1}}}),
    };
    // Cuts the file at every seventh length, beginning with an empty file.
    for (qsizetype size = 0; size < sound.size(); size += 7) files.push_back(sound.first(size));
    for (const QByteArray& file : files) {
        EXPECT_FALSE(import(file)) << &file - files.data();
        EXPECT_TRUE(QDir(folder).isEmpty());
    }

    ASSERT_TRUE(import(sound));
    // Damage after a good import has to show up as an error of the lookup.
    writeBytes(folder + "/dict.inflated", "cut");
    EXPECT_TRUE(lookUp("one").error);
    QDir(folder).removeRecursively();
    EXPECT_TRUE(lookUp("one").error->reason.starts_with("dictionary directory path does not exist:"));
}

// A few hundred kilobytes that unpack to thousands of entries, each referring to 255 others, or to one huge text.
TEST_F(Lingoes, AFileThatWouldUnpackToFarMoreThanItsSizeIsRefused) {
    std::vector<Ld2Entry> referring;
    // 8000 entries with 255 references each make 2,040,000 references, but they are all alike and
    // compress to very little.
    for (int i = 0; i < 8000; ++i) referring.push_back({"w" + QString::number(i), "x", std::vector<int>(255, 0)});
    const std::vector<QByteArray> files = {ld2File(referring, {.blockSize = 1 << 20}),
                                           ld2File({{"huge", QString(24 << 20, u'a')}}, {.blockSize = 1 << 26})};
    for (const QByteArray& file : files) {
        ASSERT_LT(file.size(), 1 << 20);
        const Status imported = import(file);
        ASSERT_FALSE(imported) << file.size();
        // The reason is checked too, since a refusal on other grounds would prove nothing about
        // the limit.
        EXPECT_NE(imported.error().reason.find("far more than its file's size"), std::string::npos);
        EXPECT_TRUE(QDir(folder).isEmpty());
    }
}

TEST_F(Lingoes, ABadBlockOrHeadwordCostsOnlyWhatItHolds) {
    // A block whose checksum is wrong still gives all that it inflates to.
    const QByteArray sound = ld2File({{"one", "first", {1}}, {"two", "second"}}, {.blockSize = 24});
    // Inverting the last byte is certain to change the checksum and leaves the compressed data
    // alone.
    ASSERT_TRUE(import(QByteArray(sound).replace(sound.size() - 1, 1, QByteArray(1, ~sound.back()))));
    EXPECT_EQ(lookUp("one").dictionaryResult, "firstsecond");
    EXPECT_EQ(lookUp("two").dictionaryResult, "second");

    // A headword that ends where it starts is empty, and the entries after it stay.
    const auto endsTheFirstHeadwordAtItsStart = [](QByteArray inflated) {
        // Index records take ten bytes, so byte 10 opens the second one. With 0 there, "a" ends at
        // 0, where it also begins.
        return inflated.replace(10, 1, QByteArray(1, '\0'));  // where the second record's headword starts
    };
    ASSERT_TRUE(
        import(ld2File({{"a", "first"}, {"b", "second"}, {"c", "third"}}, {.damage = endsTheFirstHeadwordAtItsStart})));
    EXPECT_EQ(lookUp("a").dictionaryResult, "");
    EXPECT_EQ(lookUp("c").dictionaryResult, "third");
}

// Within its bounds a file may still need more memory than there is: the import fails, and the program goes on. The
// test runs itself again as a fresh process with little address space; the sanitizers reserve more than any such
// limit, so they skip it.
TEST_F(Lingoes, RunningOutOfMemoryFailsTheImportAndNotTheProgram) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "The sanitizers need more address space than the limit allows";
#endif
    constexpr char kChildFile[] = "LINGOES_TEST_LIMITED_FILE";
    constexpr char kChildFolder[] = "LINGOES_TEST_LIMITED_FOLDER";
    // The variable is set only for the child, which takes this branch and never reaches the code
    // that starts a process.
    if (qEnvironmentVariableIsSet(kChildFile)) {
        QFile status("/proc/self/status");
        status.open(QIODevice::ReadOnly);
        // The size is given in kilobytes, and the shift by 10 turns it into bytes.
        const qint64 used = QString(status.readAll()).section("VmSize:", 1).section("kB", 0, 0).toLongLong() << 10;
        // Leaves 6 MiB beyond what is in use at this moment, too little for a text of 12 MiB. The
        // limit is set last, so that starting up is not hindered by it.
        const rlimit limit{static_cast<rlim_t>(used + (6 << 20)), static_cast<rlim_t>(used + (6 << 20))};
        setrlimit(RLIMIT_AS, &limit);
        const Status parsed =
            LingoesLd2Reader::parse(qEnvironmentVariable(kChildFile), qEnvironmentVariable(kChildFolder));
        // Leaves at once, without the test framework's report. Only a failure that names the lack
        // of memory gives 0; a success or another reason gives 1.
        std::_Exit(!parsed && parsed.error().reason.find("not enough memory") != std::string::npos ? 0 : 1);
    }

    writeBytes(path("in.ld2"), ld2File({{"huge", QString(12 << 20, u'a')}}, {.blockSize = 1 << 26}));
    // The child calls the reader directly and not through import(), so the folder has to be there
    // already.
    QDir().mkpath(folder);
    QProcess limited;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kChildFile, path("in.ld2"));
    environment.insert(kChildFolder, folder);
    limited.setProcessEnvironment(environment);
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    // The filter selects this very test, so the child runs the same body.
    limited.start(QCoreApplication::applicationFilePath(),
                  {QString("--gtest_filter=%1.%2").arg(test->test_suite_name(), test->name())});
    ASSERT_TRUE(limited.waitForFinished(60'000));
    // A crash is told apart from an ordinary exit here, before the exit code is looked at.
    EXPECT_EQ(limited.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(limited.exitCode(), 0);
    EXPECT_TRUE(QDir(folder).isEmpty());
}

TEST(LingoesMarkup, BecomesHarmlessHtml) {
    using Engine = LingoesDictionaryTranslationEngine;
    // Tags with no counterpart vanish and their text stays. A link loses its target, a script goes
    // together with its content, and a bare "<" in character data is escaped.
    const std::pair<QString, QString> cases[] = {
        {"<C><F><H /><N>a<n />b</N></F></C>", "<div>a<br />b</div>"},
        {"<Y O=\"dict://key\">link</Y> [?s]", "<a>link</a> Synonym:"},
        {"<Ô P=\"color:red\">r</Ô>\"s</Ô>", "<span style=\"color:red\">r<span>s"},
        {"<J D=\"[?phrase]\"><x K=\"#009\">p</x></J>", "常用詞組: <br><font color=\"#009\">p</font>"},
        {"<![CDATA[<script>alert(1)</script>1 < 2]]><img src=\"a.png\"/>", "1 &lt; 2 "},
    };
    for (const auto& [raw, html] : cases) EXPECT_EQ(Engine::formattedLingoesResultFromRawResult(raw), html);
    EXPECT_EQ(Engine::noHTMLResultFromHTMLResult("<div>a<br />b</div>"), "a\nb\n");
}

}  // namespace
}  // namespace pg::test
