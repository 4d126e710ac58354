/*
 * Imports StarDict sets from archives, folders and single files, then looks words up in what was
 * installed. The archives are built in memory, written below "in" in a temporary home and unpacked
 * by the importer into the repository's folder; the result names the installed, duplicate and
 * failed sets and the stage reached. A test then passes an installed model to use(), which has to
 * come before a lookup through the controller. Broken input is checked by its stage and by what
 * remains on disk. The last tests call the XML and markup conversion directly, without files.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <future>

#include "dictionary/offline/imported_markup.h"
#include "dictionary/offline/stardict/stardict_engine.h"
#include "dictionary/offline/stardict/stardict_import.h"
#include "foundation/strings.h"
#include "ocr/controller/ocr_controller.h"
#include "ocr/controller/stardict_requests.h"
#include "tests/dictionary/dictionary_fixture.h"
#include "tests/support/dictionary_files/imported_files.h"

namespace pg::test {
namespace {

using enum StarDictImportStage;
using Members = std::vector<TarMember>;

// Takes the left operand by value, so the sets being joined stay unchanged and can be used again.
// The order of the members is kept, which matters where a link has to precede the file that goes
// through it.
Members operator+(Members left, const Members& right) {
    left.insert(left.end(), right.begin(), right.end());
    return left;
}

// "apple" and "Apple" differ only in case and are meant to be found together. The byte E9 is not
// valid UTF-8 on its own, so "pear" shows how bad text is handled.
Members soundSet(const QString& base = "set", const QString& name = "Fruit") {
    return starDictSet(base, name, {{"apple", "round & <<red>>\nsweet"}, {"Apple", "a firm"}, {"pear", "caf\xE9"}});
}

// Member 0 is the ".ifo", 1 the ".idx" and 2 the ".dict.dz", so a test can spoil one file and
// leave the other two in order.
Members soundSetWith(int member, const QByteArray& content) {
    Members members = soundSet();
    members[member].content = content;
    return members;
}

// Gives each test an importer and a controller that work on the same repository, so what the first
// installs the second can look up.
class StarDictImport : public DictionaryFixture {
protected:
    StarDictImportResult import(const QByteArray& archive, const QString& name = "words.tar.bz2") {
        // The archive is written as a real file first, because the importer takes a path and also
        // judges the name.
        writeBytes(path("in/" + name), archive);
        return importer.phraseModelImportFromTarballBZ2File(path("in/" + name), repository.starDictFolder());
    }

    void use(const StarDictDictionaryModel& model) {
        // The model is added before its ID is made the current one, and the engine is chosen last.
        controller.starDictPreference().addDictionaryModel(model);
        controller.starDictPreference().setCurrentDictionaryID(model.dictionaryID);
        choose(DictionaryEngineType::StarDict);
    }

    // Everything in the home but the archives and the folders on the way to the dictionaries.
    QStringList leftovers() const {
        QStringList paths;
        for (QDirIterator walk(QString::fromStdString(home.path()),
                               QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                               QDirIterator::Subdirectories);
             walk.hasNext();)
            if (const QString item = walk.next();
                !item.startsWith(path("in")) && !repository.starDictFolder().startsWith(item))
                paths.append(item);
        return paths;
    }

    // A member, so that a test can set its size limit or its check for duplicates before it
    // imports.
    StarDictDataParsingController importer;
};

TEST_F(StarDictImport, ARealDictionaryAnswersAfterARestart) {
    const QString archive = makeFolder(path("in")) + "/czech.tar.bz2";
    // Needs the tar program and this dictionary installed on the system; without them the test
    // stops here.
    ASSERT_EQ(QProcess::execute("tar", {"-cjf", archive, "-C", "/usr/share/stardict", "dic/czech-cizi.ifo",
                                        "dic/czech-cizi.idx", "dic/czech-cizi.dict.dz"}),
              0);
    std::vector<std::pair<StarDictImportStage, double>> reports;
    const auto result = importer.phraseModelImportFromTarballBZ2File(
        archive, repository.starDictFolder(),
        [&](auto stage, double fraction) { reports.emplace_back(stage, fraction); });
    ASSERT_EQ(result.dictionaries.size(), 1U);
    EXPECT_EQ(result.dictionaries[0].displayName, "Slovník cizích slov");
    // The pairs compare by stage first and by fraction second, so progress may stand still but
    // never go back.
    EXPECT_TRUE(std::ranges::is_sorted(reports));
    EXPECT_NEAR(reports.back().second, 0.999, 1e-9);
    EXPECT_EQ(leftovers().size(), 5);  // the folder, its three files and the mark that it is not yet listed

    use(result.dictionaries[0]);
    ASSERT_TRUE(controller.saveAllSharedPreferenceToSetting());
    // A second controller on the same settings plays the restart: it knows the dictionary only
    // from what was saved the line before.
    VXDictionaryTranslationController restarted(settings);
    restarted.setClassOfDataSourceRepository(repository);
    const StyledHTMLResult entry = restarted.styledHTMLResultWithOriginal("a priori", true);
    EXPECT_TRUE(entry.translationResult.contains("předem")) << entry.translationResult.toStdString();
    // The definition's own markup has to work as markup; an escaped "<" would mean that it was
    // shown as text.
    EXPECT_FALSE(entry.dictionaryResult.contains("&lt;"));
}

TEST_F(StarDictImport, EachSetOfAnArchiveFaresByItself) {
    // Knows nothing of "Fruit". The second set of that name has to be refused because the first
    // one was installed moments before from the same archive.
    importer.hasDuplicateDictionaryWithName = [](const QString& name) {
        return name.compare("known", Qt::CaseInsensitive) == 0;
    };
    Members uncompressed = starDictSet("deep/down/c", "Raw", {{"word", "plain data"}});
    // The member keeps its name ending in ".dict.dz" but is not compressed. The text is the same
    // as before, so the offset and length in the index still fit.
    uncompressed[2].content = "plain data";
    Members nameless = soundSet("b");
    nameless[0].content = "version=2.4.2\n";

    const auto result =
        import(tarball(soundSet("a", "Known") + nameless + uncompressed + soundSet("e") + soundSet("f")));
    ASSERT_EQ(result.dictionaries.size(), 2U);
    EXPECT_EQ(result.duplicatedDictionaryNames, (QStringList{"Known", "Fruit"}));
    EXPECT_EQ(result.errorFileNames, QStringList{"b.ifo"});
    // The last set, "f", got no further than its name, where it was found to be a duplicate.
    EXPECT_EQ(result.stage, ReadingName);
    // One set failed and two were refused, yet the import as a whole is no failure, since two
    // others were installed.
    EXPECT_FALSE(result.error);

    use(result.dictionaries[0]);
    EXPECT_EQ(lookUp("word").dictionaryResult, "plain data<br>");
    use(result.dictionaries[1]);
    // Both spellings answer, "apple" first. "<<red>>" becomes "[red]", a line feed becomes a
    // break, and each definition ends with one.
    EXPECT_EQ(lookUp("apple").dictionaryResult, "round &amp; [red]<br>sweet<br>a firm<br>");
    // The short form drops the breaks without putting a space in their place, hence "sweeta firm".
    EXPECT_EQ(lookUp("apple").translationResult, "round & [red]sweeta firm");
    EXPECT_EQ(lookUp("pear").translationResult, "caf\uFFFD");
    EXPECT_EQ(lookUp("plum").dictionaryResult, "");
    // A word that is not in the index is an empty answer, not a failure; the index's reason is noted beside it.
    std::optional<Error> noted;
    const LookupRequest plum{
        .text = "plum", .repository = repository, .dictionary = result.dictionaries[1], .noted = &noted};
    EXPECT_EQ(StarDictDictionaryTranslationEngine().dictionaryWithString(plum), "");
    EXPECT_EQ(StarDictDictionaryTranslationEngine().translationWithString(plum), "");
    EXPECT_TRUE(noted);
    // This model names a folder that does not exist, which is an error, unlike a word that is
    // merely missing.
    use({"gone", "no-such-folder"});
    EXPECT_TRUE(lookUp("apple").error->reason.starts_with("dictionary directory path does not exist:"));
}

// Whatever the user chose: an archive of another packing, the folder that a package unpacks its sets into, or one
// set's ".ifo". The chosen files stay where and as they were.
TEST_F(StarDictImport, TakesEveryPackingAndUnpackedSetsAndLeavesTheChosenFiles) {
    Members plain = starDictSet("plain", "Plain", {{"word", "plain data"}});
    plain[2] = {"plain.dict", "plain data"};
    // The length is given because the text contains zero bytes: five letters, the closing zero and
    // a four-byte number make 10. The synonym must not raise the word count, which stays 3 for
    // this set.
    const Members synonyms{{"set.syn", QByteArray("apfel\0\0\0\0\0", 10)}};
    for (const TarMember& member : soundSet() + synonyms + plain)
        writeBytes(path("dic/" + member.name), member.content);
    writeBytes(path("in/words.tar.gz"), gzipTarball(soundSet()));
    writeBytes(path("in/words.tgz"), gzipTarball(plain));
    writeBytes(path("in/words.zip"), zipArchive(soundSet("deep/set")));
    // A zip archive under the name of a tarball, which is refused: the case below expects no set
    // and an error.
    writeBytes(path("in/words.zip.tar.gz"), zipArchive(soundSet()));

    // The folder holds both sets, so its count is 1 + 3 = 4, and "plain" comes before "set".
    // Choosing one ".ifo" takes that set alone although the other lies beside it.
    const struct {
        QString chosen;
        QStringList names;
        qint64 words;
    } cases[] = {
        {path("in/words.tar.gz"), {"Fruit"}, 3}, {path("in/words.tgz"), {"Plain"}, 1},
        {path("in/words.zip"), {"Fruit"}, 3},    {path("dic"), {"Plain", "Fruit"}, 4},
        {path("dic/plain.ifo"), {"Plain"}, 1},   {path("dic/set.ifo"), {"Fruit"}, 3},
        {path("dic/missing.ifo"), {}, 0},        {path("in/words.zip.tar.gz"), {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen.toStdString());
        // Each case starts with an empty dictionary folder, so that a set left by the case before
        // cannot count as a duplicate or answer the lookup.
        QDir(repository.starDictFolder()).removeRecursively();
        const StarDictImportResult result = importer.phraseModelImportFromPath(c.chosen, repository.starDictFolder());
        QStringList names;
        for (const auto& model : result.dictionaries) names << model.displayName;
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(result.wordCount, c.words);
        EXPECT_EQ(result.error.has_value(), c.names.isEmpty());
        if (!result.dictionaries.empty()) {
            use(result.dictionaries.back());
            // For the folder the last model is "Fruit", so "apple" is asked; only the sets with a
            // single word hold "word".
            EXPECT_FALSE(lookUp(c.words == 1 ? "word" : "apple").translationResult.isEmpty());
        }
    }
    QStringList kept = QDir(path("dic")).entryList(QDir::Files);
    // The compressed definitions are still compressed and no new file has appeared, so nothing was
    // unpacked in place.
    EXPECT_EQ(kept,
              (QStringList{"plain.dict", "plain.idx", "plain.ifo", "set.dict.dz", "set.idx", "set.ifo", "set.syn"}));
}

// What failed is said in the words the user reads, whichever way the dictionary was chosen.
TEST_F(StarDictImport, AFailureIsToldInTheUsersWords) {
    const QString noSet = strings::localizedFromTable("MLS_NoStarDictSet", "PGDataExchangeController");
    const QString unreadable = strings::localizedFromTable("MLS_DefinitionsUnreadable", "PGDataExchangeController");
    writeBytes(path("in/readme.tar.bz2"), tarball({{"readme", "nothing"}}));
    // The archive and its set are complete, but the definitions file is empty, so the failure is
    // about reading and not about a missing set.
    writeBytes(path("in/hollow.tar.bz2"), tarball(soundSetWith(2, "")));
    for (const TarMember& member : soundSet("half")) writeBytes(path("half/" + member.name), member.content);
    QFile::remove(path("half/half.idx"));
    // The last two cases reach the same broken set in two ways and have to be told in the same
    // words.
    const std::pair<QString, QString> cases[] = {
        {path("in/readme.tar.bz2"), noSet},
        {path("in/hollow.tar.bz2"), unreadable},
        {path("half"), noSet},
        {path("half/half.ifo"), noSet},
    };
    for (const auto& [chosen, told] : cases) {
        const StarDictImportResult result = importer.phraseModelImportFromPath(chosen, repository.starDictFolder());
        ASSERT_TRUE(result.error) << chosen.toStdString();
        EXPECT_EQ(QString::fromStdString(result.error->alertMessage()), told) << chosen.toStdString();
    }
}

// A set chosen as a folder or by its ".ifo" is read only from plain files inside that folder: a pipe of a set's name
// would keep the import waiting for ever, and a link that leads out of the folder would install another file as a
// dictionary. Either is refused, and named; a link to a file of the same folder is taken.
TEST_F(StarDictImport, AnUnpackedSetIsReadOnlyFromPlainFilesInsideItsFolder) {
    const QString outside = path("private/secret.txt");
    writeBytes(outside, "root:x:0:0:root:/root:/bin/bash\n");
    // An ASSERT may only stand in a function that returns nothing, and a failing one leaves just
    // this lambda, not the whole test.
    const auto pipe = [](const QString& file) { ASSERT_EQ(::mkfifo(QFile::encodeName(file).constData(), 0600), 0); };
    const auto link = [](const QString& target, const QString& file) { ASSERT_TRUE(QFile::link(target, file)); };
    const struct {
        const char* what;
        std::function<void(const QString& folder)> spoil;
        int refusal;  // the code of the failure; none for a set that is imported
    } cases[] = {
        {"a pipe beside the definitions", [&](const QString& folder) { pipe(folder + "/set.dict"); }, 0},
        {"a pipe of the compressed definitions' name beside the plain ones",
         [&](const QString& folder) {
             // The usable definitions now lie under the plain name. The importer has to pass over
             // the pipe, although it bears the name of the compressed file.
             QFile::rename(folder + "/set.dict.dz", folder + "/set.dict");
             pipe(folder + "/set.dict.dz");
         },
         0},
        {"definitions that are only a pipe",
         [&](const QString& folder) {
             QFile::remove(folder + "/set.dict.dz");
             // A pipe counts as no file at all, so the set is incomplete; a link that leads out,
             // as in the next case, is refused with a code of its own.
             pipe(folder + "/set.dict.dz");
         },
         kNoWholeStarDictSet},
        {"definitions that lead outside",
         [&](const QString& folder) {
             QFile::remove(folder + "/set.dict.dz");
             link(outside, folder + "/set.dict");
         },
         kNotAPlainFile},
        {"an index that leads outside",
         [&](const QString& folder) {
             QFile::remove(folder + "/set.idx");
             link(outside, folder + "/set.idx");
         },
         kNotAPlainFile},
        {"definitions that lead to a device",
         [&](const QString& folder) {
             QFile::remove(folder + "/set.dict.dz");
             link("/dev/zero", folder + "/set.dict");
         },
         kNotAPlainFile},
        {"definitions linked inside the folder",
         [&](const QString& folder) {
             QFile::rename(folder + "/set.dict.dz", folder + "/kept.dz");
             // Here the link's target lies in the same folder, so the set is imported like one
             // without links.
             link(folder + "/kept.dz", folder + "/set.dict.dz");
         },
         0},
    };
    int round = 0;
    for (const auto& c : cases) {
        // Both ways of choosing get a fresh folder, because the one before has already been
        // spoilt.
        for (const char* chosen : {"", "/set.ifo"}) {
            SCOPED_TRACE(std::string(c.what) + (*chosen ? ", by its .ifo" : ", as a folder"));
            const QString folder = path("unpacked" + QString::number(round++));
            for (const TarMember& member : soundSet()) writeBytes(folder + '/' + member.name, member.content);
            c.spoil(folder);
            QDir(repository.starDictFolder()).removeRecursively();

            // Runs in a thread of its own, since opening a pipe that has no writer may block for
            // ever and would take the test with it.
            auto importing = std::async(std::launch::async, [&] {
                return importer.phraseModelImportFromPath(folder + chosen, repository.starDictFolder());
            });
            if (importing.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
                // Lets the reader that waits on a pipe go, so that the test can end.
                for (const QString& name : QDir(folder).entryList(QDir::System | QDir::Files))
                    if (const int writer =
                            ::open(QFile::encodeName(folder + '/' + name).constData(), O_WRONLY | O_NONBLOCK);
                        writer >= 0)
                        ::close(writer);
                ADD_FAILURE() << "the import waits";
            }
            const StarDictImportResult result = importing.get();
            EXPECT_EQ(result.dictionaries.size(), c.refusal == 0 ? 1U : 0U);
            if (c.refusal == 0) continue;
            // The code is checked as well as the failure, so a set refused for another reason does
            // not pass.
            EXPECT_TRUE(result.error &&
                        result.error->findErrorWithConditionDict({{"StarDictDataParsingController", {c.refusal}}}));
            // A refused set must not leave even a hidden or half-made folder among the
            // dictionaries.
            EXPECT_EQ(
                QDir(repository.starDictFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                QStringList());
        }
    }
}

TEST_F(StarDictImport, TheStageIsThatOfTheLastSetWhateverFailedBefore) {
    Members nameless = soundSet("b");
    nameless[0].content = "version=2.4.2\n";
    // The failing set comes first and stops at its name; the good one after it goes on to the
    // index, and that is the stage reported. The set that failed is still listed by its file.
    const auto result = import(tarball(nameless + soundSet("e")));
    EXPECT_EQ(result.dictionaries.size(), 1U);
    EXPECT_EQ(result.errorFileNames, QStringList{"b.ifo"});
    EXPECT_EQ(result.stage, ConvertingIndex);
}

TEST_F(StarDictImport, HostileAndBrokenArchivesLeaveNothing) {
    using enum TarMember::Kind;
    // The limit is 1 MiB and the zeros below take 2 MiB, though packed they are small enough to
    // pass a check of the archive's own size.
    importer.largestUnpackedSize = 1 << 20;
    const Members sound = soundSet();
    const QByteArray whole = tarball(sound);
    const QByteArray zeros(2 << 20, '\0');
    const struct {
        const char* what;
        QByteArray archive;
        StarDictImportStage stage;
        // Before a set has been found the archive itself is named as the file at fault; from then
        // on it is the file within the set.
        const char* file = "words.tar.bz2";
    } cases[] = {
        {"empty", {}, Decompressing},
        {"not bzip2", "just some text", Decompressing},
        {"cut short", whole.first(whole.size() / 2), Decompressing},
        {"climbing", tarball(sound + Members{{"a/../../../../escaped", "x"}}), Extracting},
        {"absolute", tarball(sound + Members{{path("escaped"), "x"}}), Extracting},
        {"through a link", tarball(Members{{"up", "../..", SymbolicLink}, {"up/escaped", "x"}} + sound), Extracting},
        {"hard link", tarball(sound + Members{{"passwords", "/etc/passwd", HardLink}}), Extracting},
        {"tar bomb", tarball(sound + Members{{"zeros", zeros}}), Extracting},
        {"two files", tarball({sound[0], sound[1]}), FindingSets},
        {"no set", tarball({sound[0], sound[1], {"other.dict.dz", "x"}}), FindingSets},
        {"wide offsets", tarball(soundSetWith(0, "bookname=w\nidxoffsetbits=64\n")), ReadingName, "set.ifo"},
        {"gzip bomb", tarball(starDictSet("set", "b", {{"w", zeros}})), UnzippingDefinitions, "set.dict.dz"},
        {"gzip cut short", tarball(soundSetWith(2, sound[2].content.chopped(12))), UnzippingDefinitions, "set.dict.dz"},
        {"index cut short", tarball(soundSetWith(1, sound[1].content.chopped(3))), ConvertingIndex, "set.idx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const StarDictImportResult result = import(c.archive);
        EXPECT_EQ(result.stage, c.stage);
        EXPECT_EQ(result.errorFileNames, QStringList{c.file});
        EXPECT_TRUE(result.error && result.dictionaries.empty());
        // Also catches a file named "escaped" that landed elsewhere in the home, besides what is
        // left of the unpacking.
        EXPECT_EQ(leftovers(), QStringList());
    }
    // The content is sound and only the name is wrong, so it is the extension that this import
    // refuses.
    EXPECT_EQ(import(whole, "words.tar").error->reason, "filePath does not match extension:.bz2");
}

TEST_F(StarDictImport, AnImportedSetAnswersOneEntryInAnyCase) {
    const auto result = import(tarball(soundSet()));
    ASSERT_EQ(result.dictionaries.size(), 1U);
    // The installed files are opened directly, past the controller, by the folder of the ID and
    // the base name that the model holds.
    const QString base = repository.dbPathOfStarDictWithDictionaryID(result.dictionaries[0].dictionaryID).value() +
                         '/' + result.dictionaries[0].dictFileName;
    const auto mapping = openStarDictFileMappingWithIdxFile(base + ".idx", base + ".dict");
    ASSERT_TRUE(mapping);

    EXPECT_EQ(mapping->dictionaryResultFromStarDictWithSourcePhrase("PEAR").value(), "caf\uFFFD");
    // The array holds both entries that differ only in case, while the single call above returns
    // one text.
    EXPECT_EQ(mapping->dictionaryResultArrayFromStarDictWithSourcePhrase("apple").value().size(), 2);
    EXPECT_TRUE(mapping->dictionaryResultFromStarDictWithSourcePhrase("plum").error().reason.starts_with(
        "error while searching StarDict"));
    // An empty phrase is a failure and must not match the first entry or all of them.
    EXPECT_FALSE(mapping->dictionaryResultFromStarDictWithSourcePhrase(""));
}

// A headword that lists the spellings of a word is found by each of them, and by itself; it is still one word.
TEST_F(StarDictImport, EachSpellingOfAHeadwordFindsIt) {
    // A comma alone does not make a list of spellings: "well, then what" is one phrase, so its
    // parts find nothing of it. In "colour, color" the blank after the comma belongs to neither
    // spelling.
    const auto result = import(tarball(starDictSet(
        "set", "Spellings", {{"fazeta,faseta", "facet"}, {"colour, color", "hue"}, {"well, then what", "so"}})));
    ASSERT_EQ(result.dictionaries.size(), 1U);
    // Three headwords count as three, although five spellings and phrases lead to them.
    EXPECT_EQ(result.wordCount, 3);
    use(result.dictionaries[0]);
    for (const auto& [word, meaning] : {std::pair{"fazeta", "facet"},
                                        {"faseta", "facet"},
                                        {"fazeta,faseta", "facet"},
                                        {"colour", "hue"},
                                        {"color", "hue"},
                                        {"well, then what", "so"}}) {
        EXPECT_EQ(lookUp(word).translationResult, meaning) << word;
    }
    for (const char* part : {"well", "then what"}) EXPECT_NE(lookUp(part).translationResult, "so") << part;
}

TEST_F(StarDictImport, CompletesFromItsHeadwordsAndFindsTheLongestOnes) {
    // The comma in this headword must not split it either, or it could not be found whole.
    const QString longest = "a headword of forty-five characters, or more";
    const auto result = import(tarball(starDictSet("set", "Long", {{"apple", "1"}, {"apricot", "2"}, {longest, "3"}})));
    ASSERT_EQ(result.dictionaries.size(), 1U);
    use(result.dictionaries[0]);
    EXPECT_EQ(lookUp(longest).translationResult, "3");

    VXOCRController ocr;
    controller.setRootFormsOf(ocr);
    DictionaryChoice choice = controller.currentDictionaryChoice();
    EXPECT_EQ(controller.completionsWithPrefix("ap", choice, 5), (QStringList{"apple", "apricot"}));
    // The completion follows the case that was typed, so "AP" gives "APPLE", and a limit of 1
    // leaves out "apricot".
    EXPECT_EQ(controller.completionsWithPrefix("AP", choice, 1), QStringList{"APPLE"});
    choice.dictionary.dictionaryID = "no-such-folder";  // then the words of the language
    EXPECT_TRUE(controller.completionsWithPrefix("apric", choice, 5).contains("apricot"));
}

// A definition of tens of megabytes comes back cut, and the dictionary's other entries whole. The time is recorded.
TEST_F(StarDictImport, AnEndlessDefinitionIsCut) {
    // One round has 18 bytes, so this makes 18 × 1,200,000 = 21,600,000 bytes, while the page
    // below has to stay under 1,048,576 characters.
    const QByteArray endless = QByteArray("a word <b>and</b> ").repeated(1'200'000);
    const auto result = import(tarball(starDictSet("set", "Vast", {{"big", endless}, {"small", "a word"}})));
    ASSERT_EQ(result.dictionaries.size(), 1U);
    use(result.dictionaries[0]);
    QElapsedTimer clock;
    clock.start();
    const StyledHTMLResult entry = lookUp("big");
    RecordProperty("milliseconds", static_cast<int>(clock.elapsed()));
    RecordProperty("length", static_cast<int>(entry.dictionaryResult.size()));
    EXPECT_LT(entry.dictionaryResult.size(), 1 << 20);
    // The cut must keep the beginning, with its markup still working.
    EXPECT_TRUE(entry.dictionaryResult.contains("a word <b>and</b>"));
    EXPECT_TRUE(lookUp("small").dictionaryResult.contains("a word<br>"));
}

TEST_F(StarDictImport, AFolderThatCannotBeMadeIsAFailure) {
    // A plain file now holds the name of the dictionary folder, so the folder cannot be created.
    writeBytes(repository.starDictFolder(), "a file in the way");
    EXPECT_TRUE(import(tarball(soundSet())).error);
}

TEST(StarDictEntries, XmlShowsItsLeavesAndLoadsNothing) {
    // Each leaf ends with a break and the definition adds another, hence two at the end. Text from
    // CDATA is escaped like any other. XML that is never closed gives only the final break, and
    // the external entity leaves nothing behind while the "x" after it is kept.
    const std::pair<QString, QString> cases[] = {
        {"<word>one</word>\n<word>a &lt;b&gt;</word>", "one<br>a &lt;b&gt;<br><br>"},
        {"<单词解释块><例句 索引类型='数字'><![CDATA[<i>]]></例句></单词解释块>", "&lt;i&gt;<br><br>"},
        {"<word>never closed", "<br>"},
        {"<!DOCTYPE d [<!ENTITY e SYSTEM 'file:///etc/passwd'>]><单词解释块>&e;x</单词解释块>", "x<br><br>"},
    };
    for (const auto& [definition, html] : cases)
        EXPECT_EQ(StarDictDictionaryTranslationEngine::formattedStarDictResultWithResultArray({definition}), html);
}

TEST(ImportedMarkup, KeepsOnlyFormatting) {
    // Formatting tags stay with attributes such as a colour, and handlers, addresses, styles and
    // images go. A script, a comment or an unclosed style takes its content with it. Removing the
    // inner script from "<scr<script></script>ipt>" joins the rest into a new tag, so what remains
    // has to be escaped after the removal. An entity already in the text, "&amp;", is not escaped
    // twice.
    const std::pair<QString, QString> cases[] = {
        {"a < b & c > d <adj> &amp;", "a &lt; b &amp; c &gt; d &lt;adj&gt; &amp;"},
        {"<B onclick='x()'>bold</B><br/>", "<b>bold</b><br />"},
        {"<font color=red>r</font><k>key</k>", "<font color=\"red\">r</font>key"},
        {"a<script>alert(1)</script><!-- c -->b<style>p{}", "ab"},
        {"<scr<script></script>ipt>x", "&lt;script&gt;x"},
        {"<img src=\"file:///etc/passwd\"><a href=\"http://host\">l</a>", "<a>l</a>"},
        {"<table background=x style=\"background:url(x)\">", "<table>"},
    };
    for (const auto& [text, html] : cases) EXPECT_EQ(markup::sanitized(text), html);
}

}  // namespace
}  // namespace pg::test
