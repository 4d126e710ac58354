/*
 * Drives whole runs of exporting and importing bookmarks and dictionaries, mostly by pressing the
 * program's own buttons and partly by calling the exchange controllers directly. The tests that
 * use the interface start the program, walk to the screen, choose where the file lies, wait for
 * the closing message, and then compare what the services hold and what remains on disk. Files
 * pass through the home folders or a cloud server that the test runs itself. State in the home
 * outlives a restart, and several tests rely on that to show what was really saved.
 */
#include <sys/mount.h>

#include <QDir>
#include <QFileDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <cerrno>
#include <cstring>

#include "app/exchange/exchange_flow.h"
#include "app/storage/file_fetch.h"
#include "platform/home_folders.h"
#include "tests/support/app/program.h"
#include "tests/support/cloud_server/cloud_server.h"
#include "tests/support/dictionary_files/imported_files.h"
#include "ui/kit/alert_view.h"
#include "ui/kit/busy_view.h"
#include "ui/kit/button.h"
#include "ui/kit/table_view.h"
#include "userdata/exchange/bookmark_exchange.h"
#include "userdata/exchange/dictionary_exchange.h"

namespace pg::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Puts a file into the program's own Documents and gives back its full path, so that a test can
// hand the result straight to an importer.
QString shared(const QString& name, const QByteArray& bytes) {
    const QString path = home::documents() + u'/' + name;
    writeBytes(path, bytes);
    return path;
}

// Hidden entries and folders are listed too, so a leftover work folder or marker file makes a
// check fail. QDir sorts by name, which gives ElementsAre a fixed order. A folder that does not
// exist gives an empty list, just as an empty one does.
QStringList namesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// The bookmark that the round trips compare against. The apostrophe, the Chinese text and the
// markup would show damage from quoting or encoding. The time has a fraction of a quarter, which a
// double holds exactly, so comparing with == is fair and a time cut to whole seconds would be
// noticed.
PGBookmarkDataModel tree() {
    return {{.sourcePhrase = "tree's",
             .targetPhrase = "樹",
             .sourceLanguage = "en",
             .targetLanguage = "zh-TW",
             .translateSourceType = TranslateSourceType::StarDict,
             .specialDictionaryName = "Mine",
             .optionString = "<b>樹</b>"},
            {},
            700'000'000.25,
            BookmarkType::Word,
            4};
}

// This is both the row to click and the value by which the helpers tell the desktop's dialog from
// a cloud folder, so it must match the text on the screen.
constexpr char kFileSharing[] = "File sharing";
// Where the distribution's packages of StarDict dictionaries put them.
constexpr char kInstalled[] = "/usr/share/stardict/dic";

// Steps shared by the tests that go through the interface. The program must be started before any
// of them is called. They return nothing because ASSERT_ needs a void function; a failed ASSERT_
// leaves the helper, not the test that called it.
class Exchange : public Program {
protected:
    // Waits for the message, then closes it with Escape. Look at anything else in the message
    // before calling this. On failure the texts on the screen are printed.
    void confirm(const QString& message) {
        ASSERT_TRUE(user.sees(message)) << qPrintable(user.texts().join('|'));
        user.screenshot("exchange-result");
        user.press(Qt::Key_Escape);
    }

    // The picker is covered until it knows the accounts.
    void chooseSpace(const QString& space) {
        ASSERT_TRUE(eventually([&] { return !user.visible<VXBusyView>(); }));
        user.clickRow(space);
    }

    // File sharing is the desktop's file dialog, which starts in the user's Documents, or where the desktop keeps such
    // files, and shows the format's files; the program's own Documents is in its side bar.
    void importFrom(const QString& space, const QStringList& names, const QString& done = "The import is complete",
                    const QString& startsIn = home::userDocuments(), const QString& folder = home::documents()) {
        chooseSpace(space);
        if (space == kFileSharing) {
            auto& dialog = user.find<QFileDialog>();
            // Both sides are made canonical, so a home reached through a symbolic link still
            // compares equal. A folder that does not exist has an empty canonical path.
            EXPECT_EQ(QDir(dialog.directory()).canonicalPath(), QDir(startsIn).canonicalPath());
            EXPECT_TRUE(dialog.sidebarUrls().contains(QUrl::fromLocalFile(home::documents())));
            dialog.setDirectory(folder);
            // Takes the patterns out of the dialog's first filter: from "Files (*.bz2 *.ifo)" the
            // part after the bracket is "*.bz2 *.ifo)", without its last character "*.bz2 *.ifo",
            // and split at the space it gives two patterns.
            const QStringList patterns = dialog.nameFilters().value(0).section('(', 1).chopped(1).split(u' ');
            QStringList quoted;
            for (const QString& name : names) {
                // Names come without an extension, as the cloud list shows them, and the extension
                // is found here. With first.bz2 and first.ld2 side by side, the patterns of the
                // format leave one. The filter matches anywhere in a name, so a file such as
                // my-first.bz2 would make two and stop the helper.
                const QStringList files = QDir(folder).entryList(patterns).filter(name + u'.');
                ASSERT_EQ(files.size(), 1) << qPrintable(name);
                // Each name is put in quotes and the names are joined by spaces, which is how Qt's
                // dialog takes several files in its one name field.
                quoted << u'"' + files[0] + u'"';
            }
            user.chooseFile(quoted.join(u' '));
        } else {
            for (const QString& name : names) {
                ASSERT_TRUE(user.sees(name)) << qPrintable(user.texts().join('|'));
                user.clickRow(name);
            }
            user.click("import");
        }
        confirm(done);
    }

    // Begins at the screen that has the bookmarks button and needs at least the bookmark of tree()
    // in the store. It ends once the space is chosen: for file sharing the save dialog is then
    // open and the caller has to answer it, while a cloud export needs no further answer.
    void exportAllTo(const QString& space) {
        user.click("bookmarks");
        ASSERT_TRUE(user.sees("tree's"));
        user.click("more");
        user.choose("edit");
        user.click("selectAll");
        user.click("export");
        chooseSpace(space);
    }
};

TEST_F(Exchange, BookmarksReachAFreshHomeThroughFileSharingAndTheCloud) {
    CloudServer server;
    server.actAsBrowser();
    // Gives the program a home without its library, while exported files in Documents or on the
    // server stay. The program is stopped before its files are removed, and the parameters are
    // stored after the removal and before the start, so that the new run can find them.
    const auto startAfresh = [&] {
        quit();
        QDir(home::library()).removeRecursively();
        server.storeParameters();
        start();
    };
    for (const QString space : {"File sharing", "Dropbox"}) {
        startAfresh();
        ASSERT_TRUE(services().bookmarks.importBookmark(tree(), {"plants", "綠"}));
        exportAllTo(space);
        if (space == kFileSharing) {
            // Where the file goes is asked, with the user's Documents and the file's own name as the answer.
            auto& dialog = user.find<QFileDialog>();
            EXPECT_EQ(QFileInfo(dialog.selectedFiles().value(0)).absolutePath(),
                      QFileInfo(home::userDocuments()).absoluteFilePath());
            user.chooseFile(dialog.selectedFiles().value(0));
        }
        // Only looked at here, not closed: the same message also names the file and the folder,
        // which are known only after the listing below. The confirm() that follows checks that
        // part and closes it.
        ASSERT_TRUE(user.sees("The export is complete"));
        const QStringList files = space == "Dropbox" ? server.names(CloudClass::Dropbox, "/Polyglossarium")
                                                     : namesIn(home::userDocuments()).filter(".vxbm");
        ASSERT_EQ(files.size(), 1);
        const QString folder = space == "Dropbox" ? "the folder Polyglossarium on Dropbox" : home::userDocuments();
        confirm(QString("It is saved as %1 in %2.").arg(files[0], folder));
        // Whichever way the file went, no copy of it may stay behind in the caches.
        EXPECT_THAT(namesIn(home::caches()).filter(".vxbm"), IsEmpty());

        startAfresh();
        // Without this check a bookmark left over from the first run could pass for an imported
        // one.
        ASSERT_THAT(services().bookmarks.readBookmarkModels(), IsEmpty());
        user.click("bookmarks");
        user.click("more");
        user.choose("import");
        // The last five characters, ".vxbm", are cut off because importFrom() takes names without
        // their extension. The file lies where the export put it, in the user's Documents, so that
        // folder is given both as the expected start and as the place to choose from.
        importFrom(space, {files[0].chopped(5)}, "The import is complete", home::userDocuments(),
                   home::userDocuments());
        EXPECT_TRUE(user.sees("tree's"));
        PGBookmarkDataModel imported = services().bookmarks.readBookmarkModels().at(0);
        EXPECT_THAT(services().bookmarks.tagListOfBookmark(imported), ElementsAre("plants", "綠"));
        // tree() sets no ID, but a stored bookmark has one. It is cleared so that == compares the
        // remaining content.
        imported.BookmarkID.clear();
        EXPECT_TRUE(imported == tree());
    }
}

// The server reports that it is full, so the upload cannot end well. The user must be told so, and
// the file prepared for the upload must be gone from the caches all the same.
TEST_F(Exchange, AFailedUploadIsNoSuccess) {
    CloudServer server;
    server.storeParameters();
    server.actAsBrowser();
    server.setFault(CloudFault::Full);
    start();
    ASSERT_TRUE(services().bookmarks.importBookmark(tree(), {}));
    exportAllTo("Dropbox");
    confirm("Upload failed");
    EXPECT_THAT(namesIn(home::caches()).filter(".vxbm"), IsEmpty());
}

TEST_F(Exchange, AFirstImportFromTheCloudSaysWhatItLookedForAndWhere) {
    CloudServer server;
    server.storeParameters();
    server.actAsBrowser();
    start();
    user.click("settings");
    user.clickRow("StarDict dictionaries");
    user.click("import");
    ASSERT_TRUE(eventually([&] { return !user.visible<VXBusyView>(); }));
    user.click("MLS_Dropbox");
    ASSERT_TRUE(user.sees("StarDict"));
    // The folder appears on the server during this first visit. Waiting for it, and then for the
    // busy view to go, makes sure that the message read below belongs to the finished listing.
    ASSERT_TRUE(eventually([&] { return server.names(CloudClass::Dropbox, "/").contains("Polyglossarium"); }));
    ASSERT_TRUE(eventually([&] { return !user.visible<VXBusyView>(); }));
    user.screenshot("cloud-import-empty");
    EXPECT_TRUE(user.sees("No bz2 files are in this folder.\n(/Polyglossarium)")) << qPrintable(user.texts().join('|'));

    // In a wide window the heading keeps to the list's column.
    window().resize(1280, 800);
    // A window may take its new size only after events have run, so the layout is measured once
    // the width has arrived.
    ASSERT_TRUE(eventually([&] { return window().width() == 1280; }));
    user.screenshot("cloud-import-empty-1280x800");
    const QWidget& heading = user.find("listHeading");
    const QWidget& list = user.find<VXTableView>();
    EXPECT_EQ(heading.width(), list.width());
    // Both positions are mapped to the window, because x() counts from each widget's own parent
    // and could differ for widgets that stand in line.
    EXPECT_EQ(heading.mapTo(&window(), QPoint()).x(), list.mapTo(&window(), QPoint()).x());
}

TEST_F(Exchange, DictionariesAreImportedAnswerTheCameraAndAreDeleted) {
    // Both formats get files of the same names, so the dialog must tell them apart by its
    // patterns. Every dictionary holds the one word "window", in German for StarDict and in French
    // for Lingoes, so the translation shows which format answered.
    for (const QString name : {"first", "second"}) {
        shared(name + ".bz2", tarball(starDictSet(name, name, {{"window", "Fenster"}})));
        shared(name + ".ld2", ld2File({{"window", "fenêtre"}}));
    }
    for (const bool isStarDict : {true, false}) {
        const QString format = isStarDict ? "StarDict" : "Lingoes";
        // Built anew at each call, so that after restart() it reads the services of the new run
        // and not those of the old.
        const auto listed = [&] {
            return ImportedDictionaries(services().dictionary,
                                        isStarDict ? SpecialDictionaryType::StarDict : SpecialDictionaryType::Lingoes);
        };
        // "window" is the only word of the picture that the dictionaries know; it stands in the
        // middle of the second of three lines.
        start(photographOf("an old garden with trees\nthe plain window was open\nsome books on the table"));
        user.click("settings");
        user.screenshot("exchange-settings");
        user.clickRow(format + " dictionaries");
        user.screenshot("dictionaries-empty");
        EXPECT_FALSE(user.find<VXButton>("edit").isEnabled());
        user.click("import");
        EXPECT_THAT(user.texts().filter("iCloud"), IsEmpty());
        if (isStarDict)
            importFrom("File sharing", {"first", "second"}, "The import is complete.\nWords imported: 2", kInstalled);
        else
            importFrom("File sharing", {"first", "second"});
        user.click("back");
        user.click("back");

        user.click("fromLanguage");
        user.click("translateSource");
        user.choose("MLS_" + format);
        user.choose(listed().preference().dictionaryModelArray().at(0).dictionaryID);
        user.press(Qt::Key_Escape);
        EXPECT_TRUE(user.sees(isStarDict ? "Fenster" : "fenêtre")) << qPrintable(user.texts().join('|'));

        user.click("settings");
        user.clickRow(format + " dictionaries");
        ASSERT_TRUE(user.find<VXButton>("edit").isEnabled());
        user.click("edit");
        // The first dictionary was chosen for translating above, so deleting it is refused with a
        // message. The second is not in use and goes.
        user.click("delete:first");
        EXPECT_TRUE(user.sees("“first” is in use"));
        user.screenshot("dictionaries-editing");
        user.click("delete:second");
        // The deletion must be saved at once: the editing mode is never left properly, and the new
        // run must still list one dictionary and have only that one's folder on disk.
        restart();  // without Done
        const auto models = listed().preference().dictionaryModelArray();
        ASSERT_EQ(models.size(), 1);
        EXPECT_THAT(namesIn(listed().commonFolder()), ElementsAre(models[0].dictionaryID));
    }
}

// The dialog of a format starts in the folder from which its last file was chosen, for as long as that folder is there.
TEST_F(Exchange, TheFileDialogStartsWhereTheLastFileOfItsFormatWasChosen) {
    const QString lists = home::userDocuments() + "/word lists";
    ASSERT_TRUE(QDir().mkpath(lists));
    PGBookmarkDataController elsewhere;
    ASSERT_TRUE(PGBookmarkDataExchangeController(elsewhere).exportObject({tree()}, lists + "/trees.vxbm").succeeded);
    // Each look starts afresh, with whatever the settings keep.
    const auto startingFolder = [&](const QString& format) {
        restart();
        if (format == "bookmarks") {
            user.click("bookmarks");
            user.click("more");
            user.choose("import");
        } else {
            user.click("settings");
            user.clickRow(format);
            user.click("import");
        }
        chooseSpace(kFileSharing);
        return QDir(user.find<QFileDialog>().directory()).canonicalPath();
    };
    start();
    EXPECT_EQ(startingFolder("bookmarks"), QDir(home::userDocuments()).canonicalPath());
    user.chooseFile(lists + "/trees.vxbm");
    confirm("The import is complete");

    EXPECT_EQ(startingFolder("bookmarks"), QDir(lists).canonicalPath());
    EXPECT_EQ(startingFolder("Lingoes dictionaries"), QDir(home::userDocuments()).canonicalPath())
        << "another format keeps its own";
    ASSERT_TRUE(QDir(lists).removeRecursively());
    EXPECT_EQ(startingFolder("bookmarks"), QDir(home::userDocuments()).canonicalPath()) << "a folder that has gone";
}

// A folder of unpacked dictionaries is imported whole from the dialog that shows it, and is left in place.
TEST_F(Exchange, AFolderOfStarDictDictionariesIsImportedWhole) {
    const QString folder = home::userDocuments() + "/dictionaries";
    // Each dictionary is three loose files with two words. Two dictionaries therefore give the 4
    // words in the message, and 6 files that must still be there afterwards.
    for (const QString name : {"first", "second"})
        for (const TarMember& member : starDictSet(name, name, {{"window", "Fenster"}, {"door", "Tür"}}))
            writeBytes(folder + u'/' + member.name, member.content);
    start();
    user.click("settings");
    user.clickRow("StarDict dictionaries");
    user.click("import");
    chooseSpace(kFileSharing);
    auto& dialog = user.find<QFileDialog>();
    dialog.setDirectory(folder);
    QTest::mouseClick(dialog.findChild<QPushButton*>("importFolder"), Qt::LeftButton);
    confirm("The import is complete.\nWords imported: 4");
    EXPECT_EQ(services().dictionary.starDictPreference().dictionaryModelArray().size(), 2U);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 6);

    user.click("import");
    chooseSpace(kFileSharing);
    EXPECT_EQ(QDir(user.find<QFileDialog>().directory()).canonicalPath(), QDir(folder).canonicalPath())
        << "the next dialog starts in the folder imported";
}

// A dictionary that a package installed is chosen by its ".ifo", where the dialog starts, and is left in place.
TEST_F(Exchange, AnInstalledStarDictDictionaryIsImportedFromItsFolder) {
    // The package that brings this dictionary has to be installed on the machine; without the file
    // the test stops here.
    QFile information(QString(kInstalled) + "/czech-cizi.ifo");
    ASSERT_TRUE(information.open(QIODevice::ReadOnly));
    // Takes the number from the line of the word count: from "wordcount=120" followed by a line
    // break it keeps "120". The expected count thus follows the installed file and not a number
    // written here. The message shows it with the grouping of the locale, so it is formatted the
    // same way below.
    const QString words = QString(information.readAll()).section("wordcount=", 1).section('\n', 0, 0);
    start();
    user.click("settings");
    user.clickRow("StarDict dictionaries");
    user.click("import");
    chooseSpace(kFileSharing);
    auto& dialog = user.find<QFileDialog>();
    EXPECT_EQ(dialog.directory().path(), kInstalled);
    user.chooseFile("czech-cizi.ifo");
    confirm("The import is complete.\nWords imported: " + QLocale().toString(words.toLongLong()));
    EXPECT_EQ(services().dictionary.starDictPreference().dictionaryModelArray().at(0).displayName,
              "Slovník cizích slov");
    EXPECT_TRUE(QFileInfo::exists(information.fileName()));
}

TEST_F(Exchange, ADictionaryKeepsTheCaseOfItsNameAndAnArchiveShowsWithoutItsExtensions) {
    VXDictionaryTranslationController dictionary;
    const QString archive = shared("czech-cizi.tar.bz2", tarball(starDictSet("cizi", "Czech Cizí", {{"a", "b"}})));
    ASSERT_TRUE(StarDictDataExchangeController(dictionary).importDataFromFilePath({archive}).succeeded);
    const StarDictDictionaryModel installed = dictionary.starDictPreference().dictionaryModelArray().at(0);
    EXPECT_EQ(installed.displayName, "Czech Cizí");
    // Whatever the files in the archive are called, here "cizi", they are installed under the name
    // "dict", and the definitions are unpacked. The dictionary's folder bears its ID.
    EXPECT_THAT(namesIn(dictionary.classOfDataSourceRepository().starDictFolder() + u'/' + installed.dictionaryID),
                ElementsAre("dict.dict", "dict.idx", "dict.ifo"));
    // Both extensions of an archive go, but a name is not simply cut at its first dot:
    // "my.words.ld2" keeps "my.words".
    EXPECT_EQ(shownNameOfFile(archive), "czech-cizi");
    EXPECT_EQ(shownNameOfFile("/Polyglossarium/my.words.ld2"), "my.words");
}

// An import that is killed cannot clear its work folder, which may hold gigabytes; the next start does.
TEST_F(Exchange, TheWorkOfAKilledImportIsClearedAtTheNextStart) {
    start();
    const QString folder = ImportedDictionaries(services().dictionary, SpecialDictionaryType::StarDict).commonFolder();
    writeBytes(folder + "/.import-Ab12Cd/archive/set/set.dict", "half of it");
    // This folder is in no list either, but it has no ".unlisted" marker. The marker and the
    // missing entry together condemn a folder, so this one has to stay.
    writeBytes(folder + "/kept/set.ifo", "StarDict's dict ifo file");
    // Killed after a dictionary was installed and before it was listed, and after the list was saved.
    writeBytes(folder + "/unlisted/.unlisted", "");
    writeBytes(folder + "/unlisted/dict.dict", "a whole dictionary");
    writeBytes(folder + "/listed/.unlisted", "");
    writeBytes(folder + "/listed/dict.dict", "a whole dictionary");
    services().dictionary.starDictPreference().addDictionaryModel({"Listed", "listed"});
    ASSERT_TRUE(services().dictionary.saveStarDictPreference());
    restart();
    // The work folder and the unlisted dictionary are gone. The listed one stays and loses only
    // its marker, as the next check shows.
    EXPECT_THAT(namesIn(folder), ElementsAre("kept", "listed"));
    EXPECT_THAT(namesIn(folder + "/listed"), ElementsAre("dict.dict"));
}

TEST_F(Exchange, BadDictionaryFilesAreNamedAndLeaveNothing) {
    VXDictionaryTranslationController dictionary;
    const ExchangeReport noSet = StarDictDataExchangeController(dictionary)
                                     .importDataFromFilePath({shared("empty.bz2", tarball({{"readme", "nothing"}}))});
    EXPECT_FALSE(noSet.succeeded);
    EXPECT_TRUE(noSet.message.contains("empty.bz2"));
    EXPECT_TRUE(noSet.message.contains("A dictionary is three files of one name")) << qPrintable(noSet.message);
    EXPECT_THAT(namesIn(dictionary.classOfDataSourceRepository().starDictFolder()), IsEmpty());

    const QString good = shared("good.ld2", ld2File({{"a", "b"}}));
    // One bad file does not keep the others out: "good" is installed at its first mention and
    // reported as already there at its second. The whole still counts as failed, because bad.ld2
    // could not be read, and exactly one dictionary is left.
    const ExchangeReport mixed =
        LingoesDataExchangeController(dictionary).importDataFromFilePath({shared("bad.ld2", "junk"), good, good});
    EXPECT_FALSE(mixed.succeeded);
    EXPECT_EQ(mixed.message, "Already imported:\ngood\n\nImport failed:\nbad.ld2");
    EXPECT_EQ(dictionary.lingoesPreference().dictionaryModelArray().size(), 1);
    EXPECT_EQ(namesIn(dictionary.classOfDataSourceRepository().lingoesFolder()).size(), 1);
}

// A failure that the user can mend says what to do.
TEST_F(Exchange, AFailedDictionaryImportSaysWhatTheUserCanDo) {
    VXDictionaryTranslationController dictionary;
    std::vector<TarMember> emptyDefinitions = starDictSet("set", "Set", {{"a", "b"}});
    // The third member of the set is its packed definitions, set.dict.dz. Emptied, it leaves an
    // archive that opens well but whose dictionary cannot be unpacked.
    emptyDefinitions[2].content.clear();
    const ExchangeReport empty = StarDictDataExchangeController(dictionary)
                                     .importDataFromFilePath({shared("hollow.bz2", tarball(emptyDefinitions))});
    EXPECT_EQ(empty.message,
              "Unpacking the definitions failed:\nset.dict.dz\n\nThe dictionary’s definitions file is "
              "empty or damaged.");

    // A disk of its own, which only root can mount; elsewhere that case is left out.
    const QString folder = dictionary.classOfDataSourceRepository().starDictFolder();
    ASSERT_TRUE(QDir().mkpath(folder));
    if (mount("tmpfs", qPrintable(folder), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "No file system can be mounted here: " << std::strerror(errno);
    // Made only after the mount has succeeded. The guard also runs when a check ends the test
    // early, and MNT_DETACH takes the disk away even if a file on it is still open; a folder with
    // a disk mounted on it could not be removed.
    const auto unmount = qScopeGuard([&] { umount2(qPrintable(folder), MNT_DETACH); });
    QByteArray large;
    for (int line = 0; line < 20'000; ++line) large += QByteArray::number(line * 7919 % 100'003) + ' ';
    const ExchangeReport full =
        StarDictDataExchangeController(dictionary)
            .importDataFromFilePath({shared("large.bz2", tarball(starDictSet("large", "Large", {{"a", large}})))});
    EXPECT_FALSE(full.succeeded);
    EXPECT_TRUE(full.message.contains("There is not enough room on the disk")) << qPrintable(full.message);
    EXPECT_THAT(namesIn(folder), IsEmpty());
}

// Needs no running program, as the text is made from the error alone. The terse reason inside the
// error, such as "WriteFileFail", must not reach the user. The last two errors share their advice
// and differ only in the number, and one case must give no text at all.
TEST(ExchangeMessages, ADownloadThatFailsSaysWhatHappenedInWordsOfItsOwn) {
    const auto cloudError = [](int code, const char* reason, const char* domain = "VXCloudController") {
        return Error{.domain = domain, .code = code, .reason = reason};
    };
    const std::pair<Error, QString> cases[] = {
        {cloudError(VXCloudErrorChunkUnreadable, "ReadChunkFileFail"),
         "The files could not be fetched (error 5008).\nThe service sent other bytes than those of the file. Try "
         "again; if it keeps happening, download the file with the service’s own program and import it from this "
         "computer."},
        {cloudError(VXCloudErrorNotFound, "File not found", "VXStorageFileSelectViewController"), ""},
        {cloudError(VXCloudErrorWriteFailed, "WriteFileFail"),
         "The files could not be fetched (error 5009).\nThe downloaded file could not be saved on this computer. Make "
         "sure there is room on the disk, and try again."},
        {cloudError(VXCloudErrorSpaceNotEnough, "SpaceNotEnough"),
         "The files could not be fetched (error 5010).\nThe downloaded file could not be saved on this computer. Make "
         "sure there is room on the disk, and try again."},
    };
    for (const auto& [error, text] : cases)
        EXPECT_EQ(PGDataExchangeFlowController::downloadFailureText(error), text) << error.reason;
}

TEST_F(Exchange, AHandEncodedFileReadsAndBrokenOnesChangeNothing) {
    // Writes the key, one byte for the length, and the value. A single byte is enough because
    // every value here is short; the longest, the whole first item, has 57 bytes.
    const auto field = [](const char* key, const QByteArray& value) {
        return QByteArray::fromHex(key) + static_cast<char>(value.size()) + value;
    };
    // No version; dictionary 3, a sentence, and the rating 9, which is not in the enum.
    const QByteArray item = field("3a", "en") + field("42", "de") + field("4a", "tree") + field("52", "Baum") +
                            field("72", "9.783073000000e+08") + field("9201", "plants") +
                            QByteArray::fromHex("3003 800102 880109");
    // The second item has a language and nothing else, so it cannot become a bookmark.
    const QByteArray file = field("0a", item) + field("0a", field("3a", "en"));

    PGBookmarkDataController store;
    PGBookmarkDataExchangeController format(store);
    const QString good = shared("good.vxbm", file);
    // An empty file and one that lacks its last byte. Unlike with dictionaries, one broken file
    // holds back the whole import: the good file beside it adds nothing to the store.
    for (const QByteArray& broken : {QByteArray(), file.chopped(1)}) {
        const ExchangeReport report = format.importDataFromFilePath({shared("broken.vxbm", broken), good});
        EXPECT_FALSE(report.succeeded);
        EXPECT_EQ(report.message, "Import failed:\nbroken.vxbm");
        EXPECT_THAT(store.readBookmarkModels(), IsEmpty());
    }
    EXPECT_FALSE(format.exportObject({tree()}, home::caches() + "/no/such.vxbm").succeeded);
    // This day already belongs to the first ISO week of 2025, so a name built from the year of the
    // week would be wrong. Single digits are padded to two.
    EXPECT_EQ(format.fileNameOfDataExport(QDateTime({2024, 12, 30}, {1, 2, 3})), "2024-12-30-010203.vxbm");

    const ExchangeReport report = format.importDataFromFilePath({good});
    // One of two items fails, yet the import succeeds and reports the failure in its counts.
    EXPECT_EQ(std::tuple(report.succeeded, report.importBookmarkCount, report.itemCount, report.failedCount),
              std::tuple(true, 1, 2, 1));
    const PGBookmarkDataModel read = store.readBookmarkModels().at(0);
    // The unknown rating 9 is read as 0. The file counts seconds from 1970 and the bookmark from
    // 2001, so 978307300 - 978307200 gives 100.
    EXPECT_EQ(
        std::tuple(read.targetPhrase, read.translateSourceType, read.bookmarkType, read.rating, read.BookmarkAddTime),
        std::tuple("Baum", TranslateSourceType::Offline, BookmarkType::Sentence, 0, 100.0));
    EXPECT_THAT(store.tagListOfBookmark(read), ElementsAre("plants"));
}

TEST_F(Exchange, ClosingTheWindowDuringAnImportAsksAndLetsItFinish) {
    std::vector<PGBookmarkDataModel> bookmarks(10'000, tree());
    // Every phrase gets its own number, from "tree's0" to "tree's9999", because equal phrases
    // would be kept as one bookmark. The amount keeps the import busy long enough for the window
    // to be closed in the middle of it.
    for (int number = 0; PGBookmarkDataModel & bookmark : bookmarks) bookmark.sourcePhrase += QString::number(number++);
    PGBookmarkDataController elsewhere;
    ASSERT_TRUE(PGBookmarkDataExchangeController(elsewhere)
                    .exportObject(bookmarks, home::documents() + "/many.vxbm")
                    .succeeded);
    start();
    user.click("bookmarks");
    user.click("more");
    user.choose("import");
    chooseSpace(kFileSharing);
    user.chooseFile(home::documents() + "/many.vxbm");
    window().close();
    ASSERT_TRUE(user.sees("Work is still going on")) << qPrintable(user.texts().join('|'));
    user.click("alertDefault");
    EXPECT_FALSE(window().isVisible());
    // The window is gone but the task goes on. Once the count falls to 0, all the bookmarks must
    // be in the store.
    EXPECT_EQ(services().backgroundTasks.taskCount(), 1);
    EXPECT_TRUE(eventually([&] { return services().backgroundTasks.taskCount() == 0; }));
    EXPECT_EQ(services().bookmarks.numberOfBookmarksFromTag(), 10'000);
}

TEST_F(Exchange, ClosingTheWindowDuringAnExportAsksAndLetsItFinish) {
    start();
    std::vector<PGBookmarkDataModel> bookmarks(10'000, tree());
    for (int number = 0; PGBookmarkDataModel & bookmark : bookmarks) bookmark.sourcePhrase += QString::number(number++);
    // The store is filled through a file, with the same exchange that is tested. That file is
    // removed afterwards, so the one checked at the end is the user's export.
    PGBookmarkDataExchangeController format(services().bookmarks);
    const QString many = format.filePathOfDataExport();
    ASSERT_TRUE(format.exportObject(bookmarks, many).succeeded);
    ASSERT_TRUE(format.importDataFromFilePath({many}).succeeded);
    QFile::remove(many);

    exportAllTo(kFileSharing);
    auto& dialog = user.find<QFileDialog>();
    // The path is copied before the dialog is answered, since the file is looked for after the
    // dialog and the window have closed.
    const QString chosen = dialog.selectedFiles().value(0);
    user.chooseFile(chosen);
    window().close();
    ASSERT_TRUE(user.sees("Work is still going on")) << qPrintable(user.texts().join('|'));
    user.click("alertDefault");
    EXPECT_FALSE(window().isVisible());
    EXPECT_TRUE(eventually([&] { return services().backgroundTasks.taskCount() == 0; }));
    EXPECT_TRUE(QFileInfo::exists(chosen));
}

// A file may hold one phrase many times, or phrases already bookmarked: only those that it adds are counted as added.
TEST_F(Exchange, AnImportCountsTheBookmarksItAdds) {
    // Four copies of "tree's" and one "bush" are five items but two bookmarks. The first import
    // adds 2 and finds 3 already kept; the second adds 0 and finds 5. Adding nothing is still a
    // success, and no duplicate counts as failed.
    std::vector<PGBookmarkDataModel> copies(5, tree());
    copies[4].sourcePhrase = "bush";
    PGBookmarkDataController store;
    PGBookmarkDataExchangeController format(store);
    const QString path = format.filePathOfDataExport();
    ASSERT_TRUE(format.exportObject(copies, path).succeeded);
    for (const auto& [added, told] :
         {std::pair{2, "Bookmarks added: 2, already kept: 3"}, {0, "Bookmarks added: 0, already kept: 5"}}) {
        const ExchangeReport report = format.importDataFromFilePath({path});
        EXPECT_EQ(std::tuple(report.succeeded, report.importBookmarkCount, report.itemCount, report.failedCount),
                  std::tuple(true, added, 5, 0));
        EXPECT_EQ(report.message, QString("The import is complete.\n") + told);
        EXPECT_EQ(store.numberOfBookmarksFromTag(), 2);
    }
}

// The same amount as in the closing tests, but without the program, so a failure here points to
// the format or the store and not to the interface. The numbered phrases keep the bookmarks
// distinct, so the store must count every one.
TEST_F(Exchange, TenThousandBookmarksComeBack) {
    std::vector<PGBookmarkDataModel> bookmarks(10'000, tree());
    for (int number = 0; PGBookmarkDataModel & bookmark : bookmarks) bookmark.sourcePhrase += QString::number(number++);
    PGBookmarkDataController store;
    PGBookmarkDataExchangeController format(store);
    const QString path = format.filePathOfDataExport();
    ASSERT_TRUE(format.exportObject(bookmarks, path).succeeded);
    EXPECT_TRUE(format.importDataFromFilePath({path}).succeeded);
    EXPECT_EQ(store.numberOfBookmarksFromTag(), 10'000);
}

}  // namespace
}  // namespace pg::test
