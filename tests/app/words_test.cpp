// The screens around a looked-up word: entry, history, bookmarks and settings.

#include <sys/mount.h>

#include <QApplication>
#include <QAudioDevice>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMediaDevices>
#include <QMenu>
#include <QScopeGuard>
#include <QTest>
#include <cstring>
#include <functional>
#include <future>

#include "app/bookmarks/rating_stars_view.h"
#include "app/common/phrase_sections.h"
#include "app/common/speak_button.h"
#include "app/entry/entry_lookup.h"
#include "app/entry/web_search.h"
#include "app/settings/setting_view_controller.h"
#include "dictionary/data_source_repository.h"
#include "foundation/strings.h"
#include "tests/support/app/program.h"
#include "tests/support/dictionary_files/imported_files.h"
#include "tests/support/dictionary_files/meridex_package.h"
#include "tests/support/dictionary_files/quillon_package.h"
#include "tests/support/translation_server/translation_server.h"
#include "ui/kit/alert_view.h"
#include "ui/kit/web_view.h"

namespace pg::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using enum DictionaryEngineType;

// Apart from the text and the translation the fields are fixed, so a test can build the same
// phrase again to find a record that it stored earlier.
PGDictionaryPhraseModel phrase(const QString& text, const QString& translation = "Übersetzung") {
    return {.sourcePhrase = text,
            .targetPhrase = translation,
            .sourceLanguage = "en",
            .targetLanguage = "de",
            .translateSourceType = TranslateSourceType::Collins};
}

// Adds to the running program the helpers that the tests below share: some write to or read from
// the stores directly, others wait for the screen. The waiting helpers return a result instead of
// asserting, so the calling test decides whether to stop.
class Words : public Program {
protected:
    // Goes straight to the store without the editor, so a list that is to show the bookmark is
    // normally opened afterwards.
    void bookmark(const QString& text, const QStringList& tags = {}, BookmarkType type = BookmarkType::Word) {
        ASSERT_TRUE(services().bookmarks.importBookmark(
            PGBookmarkDataModel::bookmarkModelFromDictionaryPhrase(phrase(text), type), tags));
    }

    [[nodiscard]] bool pageShows(const QString& text) {
        // The web view is looked up again at each attempt, so the wait also holds when one page
        // gives way to another in the meantime.
        return eventually([&] { return user.find<VXWebView>().toPlainText().contains(text); });
    }

    // The texts of all rows of the uppermost table.
    QStringList rows() {
        QStringList texts;
        VXTableView& table = user.find<VXTableView>();
        // The index runs on across the sections, and the loop ends at the null pointer behind the
        // last row. The texts come from the model and not from painted cells, so rows that are
        // scrolled out of sight count too.
        for (int i = 0; const VXRowModel* row = table.sectionController().rowModelAtIndex(i, false); ++i)
            texts << row->text;
        return texts;
    }

    [[nodiscard]] testing::AssertionResult rowsBecome(const QStringList& expected) {
        if (eventually([&] { return rows() == expected; })) return testing::AssertionSuccess();
        // The rows are read once more after the wait has run out, so the message names what was
        // there at the end.
        return testing::AssertionFailure() << "the rows are " << qPrintable(rows().join(", "));
    }

    void replaceText(const QString& fieldName, const QString& text) {
        auto& field = user.find<QLineEdit>(fieldName);
        user.click(field);
        // Without the selection the typed text would be added to what the field already holds.
        field.selectAll();
        user.type(text);
    }

    // The bookmark must exist. It is found although the translation built here may differ: a
    // bookmark made from the entry "Fenster" is found with the default "Übersetzung".
    QStringList tagsOf(const QString& text) {
        auto& store = services().bookmarks;
        return store.tagListOfBookmark(store.bookmarkModelFromDictionaryPhrase(phrase(text)).value());
    }
};

TEST_F(Words, InstalledPackagesAreOfferedAndShown) {
    // The packages are written before the program starts, so that it finds them when it comes up.
    // Both contain "garden", with different text, so the page tells which dictionary has answered.
    const QString packages = DictionaryDataSourceRepository().userFolder();
    writeQuillonDictionary(packages + "/quillon", quillon::kEnglishToSimplified,
                           {{"garden", "~Agarden\n~Cn.\n~I1. 庭园\n~Ea walled garden\n"}});
    writeMeridexDictionary(packages + "/meridex", meridex::Direction::EnglishToChinese, {{"garden", "", "\1菜园"}});
    start(photographOf("garden"));
    chooseDictionary(Meridex, "MLS_English", "MLS_ChineseSimplified");
    ASSERT_TRUE(user.sees("菜园"));
    user.clickRow("garden");
    // The entry opens with Meridex, so Quillon comes first: that way both passes are a real change
    // of dictionary.
    for (const auto& [engine, text] : {std::pair{Quillon, "a walled garden"}, {Meridex, "菜园"}}) {
        // A disabled button ignores clicks, so a click made before it is enabled would be lost.
        ASSERT_TRUE(eventually([&] { return user.find("dictionarySource").isEnabled(); }));
        user.click("dictionarySource");
        user.clickRow(strings::localized(engineNameFromEngineType(engine)));
        EXPECT_TRUE(pageShows(text));
    }
}

TEST_F(Words, FromTheCameraToABookmarkAndOutAgain) {
    start(photographOf("garden"));
    chooseDictionary(Collins, "MLS_English", "MLS_German");
    ASSERT_TRUE(user.sees("Garten"));
    user.clickRow("garden");
    ASSERT_TRUE(pageShows("Garten"));
    user.screenshot("entry");

    // Typed without a click on the search field first: the open entry has to pass the keys on to
    // it.
    user.type("windo");
    ASSERT_TRUE(eventually([&] { return rows().contains("window"); }));
    user.screenshot("completions");
    user.clickRow("window");
    ASSERT_TRUE(pageShows("Fenster"));

    user.click("bookmark");
    auto& stars = user.find<RatingStarsView>();
    // The drag ends on the fourth star, which gives the rating of 4 that is read back after the
    // restart.
    user.drag(stars, stars.starRect(1).center(), stars.starRect(4).center());
    user.click("addTag");
    user.type("Unfiled");
    EXPECT_EQ(user.find<VXAlertView>().message(), "This name is taken.");
    // Return must not close the dialog while the name is taken. The next line relies on its text
    // field still being there.
    user.press(Qt::Key_Return);
    replaceText("alertText", "House");
    user.press(Qt::Key_Return);
    user.screenshot("editor");
    user.click("done");
    EXPECT_THAT(tagsOf("window"), ElementsAre("House")) << "a tag made in the editor is the bookmark's";

    // The apostrophe tests that the texts are quoted properly in tag filters and searches. The
    // second bookmark has no tag and shares the beginning of the first, so the filter and the
    // search can be told apart.
    bookmark("o'clock", {"House"});
    bookmark("o'clockwise");
    restart();
    user.click("bookmarks");
    ASSERT_TRUE(rowsBecome({"window", "o'clock", "o'clockwise"})) << "within the day, in the order they were kept";
    EXPECT_EQ(services().bookmarks.bookmarkModelFromDictionaryPhrase(phrase("window"))->rating, 4);
    user.screenshot("bookmarks");
    user.click("tags");
    user.screenshot("drawer");
    user.clickRow("House");
    ASSERT_TRUE(rowsBecome({"window", "o'clock"}));
    // Both "o'clock" and "o'clockwise" contain this text, but the search works within the chosen
    // tag, and just the first has the tag "House".
    replaceText("search", "o'c");
    ASSERT_TRUE(rowsBecome({"o'clock"}));

    user.click("more");
    user.choose("edit");
    user.click("retag");
    EXPECT_TRUE(user.sees("Select some bookmarks first."));
    user.click("selectAll");
    user.screenshot("bookmarks-edit");
    user.click("retag");
    user.choose("0");
    // The bookmark has lost the tag by which the list is still filtered, so its row disappears,
    // though the bookmark itself is kept as "Unfiled".
    ASSERT_TRUE(rowsBecome({}));
    EXPECT_THAT(tagsOf("o'clock"), ElementsAre("Unfiled"));

    replaceText("search", "w");
    user.clickRow("window");
    user.click("delete");
    user.click("alertDestructive");
    ASSERT_TRUE(rowsBecome({}));
    // "o'clock" and "o'clockwise" remain. The count goes over all tags, so it does not depend on
    // the filter.
    EXPECT_EQ(services().bookmarks.numberOfBookmarksFromTag(), 2);
}

// Ctrl+A selects every bookmark of the page while the list is edited, as the bar's button does; the search field
// keeps it for its own text.
TEST_F(Words, CtrlASelectsEveryBookmarkWhileTheListIsEdited) {
    start();
    for (const char* text : {"window", "garden", "tree"}) bookmark(text);
    user.click("bookmarks");
    for (const char* text : {"window", "garden", "tree"}) ASSERT_TRUE(user.sees(text)) << text;
    // Pressed before editing has begun. The second press, in editing, is the one after which the
    // button must offer to deselect.
    user.press(Qt::Key_A, Qt::ControlModifier);
    user.click("more");
    user.choose("edit");
    user.press(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(user.find<VXButton>("selectAll").toolTip(), "Deselect all");
    user.click("delete");
    user.click("alertDestructive");
    ASSERT_TRUE(rowsBecome({}));
    // The count shows that the deletion reached all three bookmarks, and not merely the rows on
    // the screen.
    EXPECT_EQ(services().bookmarks.numberOfBookmarksFromTag(), 0);
}

// The entry's page is what the keys act on once it is open: Ctrl+A, as the page's own menu offers it, selects the
// page, and so does "Select All" in that menu; Ctrl+C then copies it. In a wide window the entry stands beside the
// camera, which goes on reading.
TEST_F(Words, SelectAllOnTheEntrySelectsWhatCtrlCCopies) {
    const auto chooseSelectAllInTheMenu = [this](VXWebView& page) {
        // The click is sent to the native window at the middle of the page, so it takes the usual
        // way through Qt to whichever widget lies there.
        const QPoint middle = page.viewport()->mapTo(&window(), page.viewport()->rect().center());
        QTest::mouseClick(window().windowHandle(), Qt::RightButton, {}, middle);
        QMenu* menu = nullptr;
        // The assignment is intended: the wait ends with the first popup that is a QMenu, and
        // keeps the pointer to it.
        ASSERT_TRUE(eventually([&] { return menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()); }));
        // The list needs a name of its own, because a range algorithm gives no usable iterator
        // into a temporary.
        const QList<QAction*> actions = menu->actions();
        const auto selectAll = std::ranges::find_if(
            actions, [](const QAction* action) { return action->text().remove('&').startsWith("Select All"); });
        ASSERT_NE(selectAll, actions.end());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(*selectAll).center());
        // As long as the popup is open it receives the keys, and Ctrl+C would not reach the page.
        ASSERT_TRUE(eventually([] { return !QApplication::activePopupWidget(); }));
    };
    const auto pressCtrlA = [this](VXWebView&) { user.press(Qt::Key_A, Qt::ControlModifier); };
    const struct {
        const char* way;
        QSize window;
        std::function<void(VXWebView&)> selectAll;
    } cases[] = {
        {"the menu, wide", {1280, 800}, chooseSelectAllInTheMenu},
        {"Ctrl+A, wide", {1280, 800}, pressCtrlA},
        {"Ctrl+A, narrow", {414, 736}, pressCtrlA},
    };
    // The photograph has two lines, so there is text around the word that is looked up, and the
    // camera has something to go on reading.
    start(photographOf("an old garden with trees\nthe plain window was open"));
    for (const auto& [way, size, selectAll] : cases) {
        SCOPED_TRACE(way);
        window().resize(size);
        ASSERT_TRUE(user.sees("窗"));
        user.clickRow("window");
        ASSERT_TRUE(pageShows("窗"));
        auto& page = user.find<VXWebView>();
        selectAll(page);
        // A fixed wait, since there is no event to wait for: the selection has to survive while
        // the camera beside the entry continues to work.
        QTest::qWait(500);
        EXPECT_TRUE(page.textCursor().hasSelection());
        // Otherwise the text copied in the case before could satisfy the check, even if Ctrl+C did
        // nothing.
        QGuiApplication::clipboard()->clear();
        user.press(Qt::Key_C, Qt::ControlModifier);
        EXPECT_THAT(QGuiApplication::clipboard()->text().toStdString(), testing::HasSubstr("窗"));
        // Returns to the camera, from which the next case starts at its own window size.
        user.click("back");
    }
}

// A computer without a sound output would speak into the void: the user is told that nothing can be heard.
TEST_F(Words, SpeakingWithNothingToPlayItOnSaysSo) {
    if (!QMediaDevices::audioOutputs().isEmpty()) GTEST_SKIP() << "this computer has a sound output";
    start();
    user.click("searchDictionary");
    user.type("window");
    user.press(Qt::Key_Return);
    user.click("speak");
    EXPECT_TRUE(user.sees("Nothing can be heard: this computer has no sound output."));
    // The button must not go on as if it were speaking when nothing is played.
    EXPECT_FALSE(user.find<SpeakButton>("speak").isAnimating());
}

TEST_F(Words, SwitchingTheEngineOfAnEntryLeavesThePreferenceAlone) {
    start();
    chooseDictionary(DefaultOnline, "MLS_English", "MLS_German");
    user.click("searchDictionary");
    user.screenshot("entry-empty");
    user.type("tree");
    user.press(Qt::Key_Return);
    ASSERT_TRUE(pageShows("tree"));
    user.screenshot("entry-offline");

    user.click("dictionarySource");
    user.choose("MLS_Collins");
    EXPECT_TRUE(pageShows("Baum"));
    EXPECT_EQ(user.find<QLabel>("currentDictionary").text(), "Bilingual dictionaries");
    // The switch changes the page and the label of this entry, while the choice for later lookups,
    // read from the service, is still the one made at the beginning.
    EXPECT_EQ(services().dictionary.currentDictionaryChoice().engineType, DefaultOnline);
}

TEST_F(Words, MovingOutOfTheSearchFieldLooksTheWordUpButNotMovingIntoItsCompletions) {
    start();
    chooseDictionary(DefaultOnline, "MLS_English", "MLS_German");
    user.click("searchDictionary");
    user.type("windo");
    ASSERT_TRUE(eventually([&] { return rows().contains("window"); }));
    // The focus moves from the field into the list of completions. That must not count as leaving
    // the field, or the lookup would take the list away.
    user.press(Qt::Key_Down);
    EXPECT_TRUE(rows().contains("window")) << "the completions stay while one is chosen";

    // Focus given without a reason leaves the text unselected, so the added letter turns "windo"
    // into "window" instead of replacing it.
    user.find("search").setFocus();
    user.type("w");
    // The tab reason imitates a user who leaves the field with the Tab key. No Return is pressed,
    // so the lookup comes from the loss of focus alone.
    user.find("back").setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(pageShows("window"));
}

TEST_F(Words, AnOfflineMissGoesOnlineUnlessThatIsSwitchedOff) {
    start();
    TranslationServer server;
    server.setTranslation("zzyzzy", "from the network");
    const auto lookUp = [this](const QString& text) {
        user.click("searchDictionary");
        user.type(text);
        user.press(Qt::Key_Return);
    };
    lookUp("zzyzzy");
    ASSERT_TRUE(pageShows("from the network"));
    EXPECT_TRUE(user.sees("Not in the offline dictionary"));
    EXPECT_EQ(user.find<QLabel>("currentDictionary").text(), "Online dictionary");
    // The history names the service that answered, and not the offline dictionary that was asked
    // first.
    EXPECT_EQ(services().history.getHistoryModels().at(0).translateSourceType, TranslateSourceType::Google);

    user.click("back");
    user.click("settings");
    // The option is on at the start, as the first lookup has shown, so this click switches it off.
    user.click("MLS_ChangeToOnlineDictionaryWhenOfflineFailed");
    user.click("back");
    lookUp("qxqxqx");
    ASSERT_TRUE(pageShows("qxqxqx"));
    // The server would have recorded a request for "qxqxqx". That the list holds nothing but the
    // first word shows that the second lookup stayed offline.
    EXPECT_THAT(server.requests(), testing::Each(testing::Field(&TranslationServer::Request::text, "zzyzzy")));
}

// With no online service set up, a word that the dictionary lacks is said to be not in it, and nothing is said of
// the service.
TEST_F(Words, AnOfflineMissWithNoServiceSetUpSaysTheWordIsNotInThisDictionary) {
    // Unlike the test above, this one creates no translation server, so there is no service for
    // the lookup to turn to.
    start();
    user.click("searchDictionary");
    user.type("zzyzzy");
    user.press(Qt::Key_Return);
    ASSERT_TRUE(pageShows("Not in this dictionary"));
    EXPECT_EQ(user.find<QLabel>("currentDictionary").text(), "Word database");
    EXPECT_FALSE(user.find<VXWebView>().toPlainText().contains("online", Qt::CaseInsensitive));
}

TEST_F(Words, AFailedLookupReplacesNoResult) {
    start();
    // An earlier online result for "tree", with its page, is put into both the history and the
    // bookmarks, so that a later lookup has something to overwrite.
    PGDictionaryPhraseModel online = phrase("tree", "Baum");
    online.translateSourceType = TranslateSourceType::Google;
    online.optionString = "<p>Baum</p>";
    ASSERT_TRUE(services().history.recordLookup(online));
    const PGBookmarkDataModel stored = services().bookmarks.addBookmark({online}).value();

    // This lookup brings no page of its own, as the empty text shows. The history and the bookmark
    // must then keep "<p>Baum</p>" and not take over the empty one.
    EXPECT_EQ(lookUpEntry(services(), "tree", {DefaultOnline, "MLS_English", "MLS_German"}).phrase.optionString, "");
    EXPECT_EQ(services().history.historyModelFromDictionaryPhrase(online)->optionString, "<p>Baum</p>");
    EXPECT_EQ(services().bookmarks.bookmarkModelFromBookmarkID(stored.BookmarkID), stored);
}

// Another program that holds the bookmarks keeps a lookup's page waiting only a moment: the entry is looked up and
// shown, and the bookmark, which cannot be brought up to date, keeps what it had.
TEST_F(Words, ALookupWaitsOnlyAMomentForBookmarksThatAnotherProgramHolds) {
    start();
    bookmark("garden");
    const PGBookmarkDataModel before = *services().bookmarks.bookmarkModelFromDictionaryPhrase(phrase("garden"));
    // A second controller on the same folder has its own connection, so its lock acts on the
    // program as that of another process would.
    PGBookmarkDataController other(PhraseStore::defaultFolder());
    ASSERT_TRUE(other.runCommand("BEGIN EXCLUSIVE;"));
    const auto asked = std::chrono::steady_clock::now();
    // The lookup runs on a thread of its own, but get() waits for it at once, so the time measured
    // covers the whole lookup.
    const Entry entry = std::async(std::launch::async, [&] {
                            return lookUpEntry(services(), "garden", services().dictionary.currentDictionaryChoice());
                        }).get();
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(2));
    EXPECT_TRUE(entry.page.contains("garden", Qt::CaseInsensitive));
    // The lock has to be released before the bookmark is read back. The whole record is compared,
    // so a partial update would show as well.
    ASSERT_TRUE(other.runCommand("COMMIT;"));
    EXPECT_EQ(services().bookmarks.bookmarkModelFromBookmarkID(before.BookmarkID), before);
}

TEST_F(Words, AStoredAddressIsNotFollowedAndALostDictionaryIsNamed) {
    start();
    PGBookmarkDataModel withAddress{phrase("tree")};
    // The address stands where a stored page is expected. "Baum" must therefore come from a new
    // lookup, since the phrase itself holds the default translation, and no address may be handed
    // to the desktop.
    withAddress.optionString = "https://example.org/trap";
    PGBookmarkDataModel orphan{phrase("orphan")};
    orphan.translateSourceType = TranslateSourceType::StarDict;
    // No dictionary of this name is installed, so the entry cannot be looked up and has to name
    // what is missing.
    orphan.specialDictionaryName = "Gone";
    for (const auto& record : {withAddress, orphan}) ASSERT_TRUE(services().bookmarks.importBookmark(record, {}));

    user.click("bookmarks");
    user.clickRow("orphan");
    EXPECT_TRUE(user.sees("“Gone” has been removed"));
    user.clickRow("tree");
    EXPECT_TRUE(pageShows("Baum"));
    EXPECT_FALSE(user.visible("search"));
    EXPECT_THAT(desktop.opened, IsEmpty());
}

TEST_F(Words, TheHistoryIsSortedSearchedLinkedAndCleared) {
    start();
    user.click("history");
    user.click("clear");
    // An empty history has nothing to lose, so the button asks for no confirmation.
    EXPECT_FALSE(user.visible<VXAlertView>());
    user.screenshot("history-empty");
    user.click("back");

    constexpr double kDay = 86400;
    // Noon leaves room on both sides: one second later is still the same day, and two days earlier
    // is clearly another. Stored times are counted in seconds.
    const double noon = storedTimeFromDate(QDateTime({2024, 3, 1}, {12, 0}));
    for (const auto& [text, time] : {std::pair{"zebra", noon}, {"4x4", noon + 1}, {"apple", noon - 2 * kDay}})
        ASSERT_TRUE(services().history.addHistoryData({phrase(text), 0, time}));
    // Bookmarked, but not from the history: the editor has to find it by its phrase.
    bookmark("apple", {"Food"});
    user.click("history");
    ASSERT_TRUE(rowsBecome({"zebra", "4x4", "apple"})) << "the newest day first, each day in the store's order";
    user.screenshot("history");
    user.click("listMode");
    user.choose("MLS_ListByAlphabet");
    // Words that begin with a letter come first; "4x4" follows after "zebra".
    ASSERT_TRUE(rowsBecome({"apple", "zebra", "4x4"}));

    // Capitals find "apple" too, so the search does not heed the case.
    replaceText("search", "AP");
    ASSERT_TRUE(rowsBecome({"apple"}));
    user.click("bookmark");
    auto& stars = user.find<RatingStarsView>();
    // The corner of the fifth star already counts as that star, so no gap at its edge gives a
    // lower rating.
    user.clickAt(stars, stars.starRect(5).topLeft());
    user.click("done");
    const PGBookmarkDataModel saved = services().bookmarks.bookmarkModelFromDictionaryPhrase(phrase("apple")).value();
    EXPECT_EQ(saved.rating, 5);
    // The tag from before is still there: the editor has changed the existing bookmark and has not
    // put a new one in its place.
    EXPECT_THAT(tagsOf("apple"), ElementsAre("Food"));
    // Saving in the editor also ties the history record to the bookmark, which it was not when
    // both were stored separately.
    EXPECT_EQ(services().history.historyModelFromDictionaryPhrase(phrase("apple"))->linkedBookmarkID, saved.BookmarkID);

    user.clickRow("apple");
    EXPECT_TRUE(pageShows("apple"));
    user.click("back");
    user.click("clear");
    user.click("alertDestructive");
    EXPECT_TRUE(rowsBecome({}));
    EXPECT_EQ(services().preferences.historyListMode(), ListMode::Alphabetical);
}

// A damaged database is no empty one: the lists say that they cannot be read, and the file stays for repair.
TEST_F(Words, AnUnreadableDatabaseIsShownAsAnErrorAndKept) {
    // The first run creates the folder, and quitting closes the databases, so that they can be
    // overwritten while the program does not hold them.
    start();
    quit();
    const QByteArray junk = QByteArray("not a database ").repeated(400);
    for (const char* name : {"/BookMarkerDB.db", "/HistoryDB.db"})
        writeBytes(PhraseStore::defaultFolder() + name, junk);
    start();
    for (const char* screen : {"bookmarks", "history"}) {
        // An alert from the start or from the screen before would catch the click, so it is closed
        // first.
        if (user.visible<VXAlertView>()) user.press(Qt::Key_Escape);
        user.click(screen);
        const auto& list = user.find<VXTableView>();
        EXPECT_TRUE(eventually([&] { return list.emptyText().contains("cannot be read"); }))
            << qPrintable(list.emptyText());
        user.screenshot(QString(screen) + "-unreadable");
        user.click("back");
    }
    for (const char* name : {"/BookMarkerDB.db", "/HistoryDB.db"})
        EXPECT_EQ(readBytes(PhraseStore::defaultFolder() + name), junk) << name;
}

// Lookups on a full disk cannot be kept in the history; the user is told, on a file system so small that it fills.
// Only root can mount one; elsewhere the test is skipped.
TEST_F(Words, AFullDiskIsToldWhenALookupCannotBeKept) {
    // The folder has to exist before something can be mounted on it, and no database in it may be
    // open.
    start();
    quit();
    const QString folder = PhraseStore::defaultFolder();
    // The mount hides the databases of the first run, so the next start begins on an empty file
    // system of 512 KiB.
    if (mount("tmpfs", qPrintable(folder), "tmpfs", 0, "size=512k") != 0)
        GTEST_SKIP() << "No file system can be mounted here: " << std::strerror(errno);
    // Runs on a failed assertion as well, so the mount does not outlive the test. The program
    // quits first, to close its files, and the folder is then detached even if something still
    // uses it.
    const auto unmount = qScopeGuard([&] {
        quit();
        umount2(qPrintable(folder), MNT_DETACH);
    });
    // The program starts while there is still room to create its databases; only after that is the
    // disk filled.
    start();
    QFile filler(folder + "/filler");
    // Without a buffer the result of each write tells the state of the disk directly. The loop
    // ends at the first block that is not written in full.
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    while (filler.write(QByteArray(4096, 'x')) == 4096) continue;

    for (const char* word : {"garden", "window"}) {
        const Entry entry = lookUpEntry(services(), word, services().dictionary.currentDictionaryChoice());
        EXPECT_FALSE(services().history.isDictionaryPhraseExistsInHistory(entry.phrase)) << word;
    }
    EXPECT_TRUE(user.sees("not being added to the history")) << qPrintable(user.texts().join('|'));
    user.screenshot("history-full-disk");
}

TEST_F(Words, TagsAreRenamedMovedSortedAndDeleted) {
    start();
    user.click("bookmarks");
    user.screenshot("bookmarks-empty");
    bookmark("pear", {"banana"});
    bookmark("plum", {"Cherry"});
    user.click("tags");
    user.clickRow("banana");
    user.click("tags");
    user.click("editTags");

    // While the tags are edited, a click on a row renames the tag, where it otherwise chooses the
    // filter.
    user.clickRow("banana");
    replaceText("alertText", "date");
    user.press(Qt::Key_Return);
    auto& table = user.find<VXTableView>();
    // The renamed tag is in the third row. Dragging it up by two row heights brings it to the top,
    // above the two built-in entries.
    user.drag(*table.cellAt({0, 2}), {150, 20}, {150, 20 - 2 * table.rowHeight()});
    EXPECT_THAT(rows(), ElementsAre("date", "All bookmarks", "Unfiled", "Cherry"));
    user.screenshot("tags");
    user.click("sortTags");
    user.click("alertDefault");
    // Sorting puts "All bookmarks" and "Unfiled" back at the top and orders just the user's tags
    // after them.
    EXPECT_THAT(rows(), ElementsAre("All bookmarks", "Unfiled", "Cherry", "date"));
    user.click("addTag");
    replaceText("alertText", "fig");
    user.press(Qt::Key_Return);
    EXPECT_TRUE(eventually([&] { return rows().contains("fig"); }));

    // The filter follows its tag's new name over a restart, and falls back to all bookmarks when the tag is deleted.
    restart();
    user.click("bookmarks");
    ASSERT_TRUE(rowsBecome({"pear"}));
    user.click("tags");
    user.click("editTags");
    user.click("deleteTag:date");
    user.click("back");
    user.press(Qt::Key_Escape);
    EXPECT_TRUE(rowsBecome({"pear", "plum"}));
    // The bookmark outlives the deletion of its one tag and is then counted as unfiled.
    EXPECT_THAT(tagsOf("pear"), ElementsAre("Unfiled"));
}

TEST_F(Words, BothPagesKeepTheirOwnOrderAndShareOneSelection) {
    start();
    // One word for the first page and two sentences for the second. The sentences are stored
    // against the alphabet, so the sorted list differs from the stored order.
    bookmark("word");
    bookmark("Zebras run.", {}, BookmarkType::Sentence);
    bookmark("Ants walk.", {}, BookmarkType::Sentence);
    user.click("bookmarks");
    user.click("tab1");
    user.click("more");
    user.choose("listMode");
    user.choose("MLS_ListByAlphabet");
    restart();
    user.click("bookmarks");
    // The list shows the sentences without a click on the tab, so the page that was open is
    // remembered together with its order.
    ASSERT_TRUE(rowsBecome({"Ants walk.", "Zebras run."}));

    user.click("more");
    user.choose("edit");
    user.clickRow("Ants walk.");
    // Changing the page in the middle of editing must keep the sentence selected, so that a single
    // deletion removes one bookmark from each page and leaves "Zebras run." alone.
    user.click("tab0");
    user.clickRow("word");
    user.click("delete");
    user.click("alertDestructive");
    EXPECT_EQ(services().bookmarks.readBookmarkModels().at(0).sourcePhrase, "Zebras run.");
    EXPECT_EQ(services().bookmarks.numberOfBookmarksFromTag(), 1);
}

TEST_F(Words, SettingsAreKeptAndTheirPagesOpen) {
    start();
    user.click("settings");
    user.screenshot("settings");
    user.click("MLS_ChangeToOnlineDictionaryWhenOfflineFailed");
    user.click("MLS_RecognizeHKCharset");
    // After the restart the two options are read from the preferences, so they must have been
    // stored and not merely shown as switched.
    restart();
    EXPECT_FALSE(services().preferences.useOnlineDictionaryWhenOfflineDictionaryFailed());
    EXPECT_TRUE(services().preferences.useHKCharsetWhenRecognizing());

    user.click("settings");
    user.clickRow("Help");
    EXPECT_TRUE(pageShows("crosshair"));
    user.screenshot("help");
    user.click("back");
    user.clickRow("Privacy and licences");
    EXPECT_TRUE(pageShows("never sent"));
    user.click("back");
    user.clickRow("About");
    EXPECT_TRUE(user.sees(VXOCRController::versionNumber()));
    user.screenshot("about");
    user.click("back");

    // The address is set before the click, so the expected value does not depend on the one that
    // comes with the program.
    services().preferences.setStringValue("help@example.org", PreferenceController::kSupportMailAddress);
    user.clickRow("Support");
    ASSERT_EQ(desktop.opened.size(), 1);
    // In a mail address opened as a URL, the path holds the recipient.
    EXPECT_EQ(desktop.opened.front().path(), "help@example.org");
}

TEST(Sections, ByRatingHaveTheMostStarsFirst) {
    // The second record keeps its default rating. It ends up in a last section whose title is a
    // single space, behind the sections with five and three stars.
    std::vector<PGBookmarkDataModel> records(3);
    records[0].rating = 3;
    records[2].rating = 5;
    QStringList titles;
    for (const VXSectionModel& section : sectionsOfRecords(records, ListMode::ByRating)) titles << section.title;
    EXPECT_THAT(titles, ElementsAre("★ ★ ★ ★ ★", "★ ★ ★", " "));
}

TEST(Sections, ByTimeKeepTheStoresOrderWithinADay) {
    // Builds a history record for a day in March 2026. The hour varies within a day, so that an
    // order by hour would show.
    const auto at = [](const char* word, int day, int hour) {
        PGHistoryDataModel record;
        record.sourcePhrase = word;
        record.historyAddTime = storedTimeFromDate(QDateTime(QDate(2026, 3, day), QTime(hour, 0)));
        return record;
    };
    // Rows in an order of the store's own: each day lists them so in either mode.
    const std::vector records{at("second", 1, 18), at("first", 1, 9), at("third", 2, 8), at("fourth", 2, 8)};
    // Section titles and row texts are put into one list, so a single comparison checks the order
    // of the days, the order within them and the place of each row.
    const auto listed = [&](ListMode mode) {
        QStringList rows;
        for (const VXSectionModel& section : sectionsOfRecords(records, mode)) {
            rows << section.title;
            for (const VXRowModel& row : section.rowModels) rows << row.text;
        }
        return rows;
    };
    // The mode turns round the order of the days alone: "second", from 18 o'clock, stands before
    // "first", from 9 o'clock, both here and with the oldest day first.
    EXPECT_THAT(listed(ListMode::NewestFirst),
                ElementsAre("2026/03/02", "third", "fourth", "2026/03/01", "second", "first"));
    EXPECT_THAT(listed(ListMode::OldestFirst),
                ElementsAre("2026/03/01", "second", "first", "2026/03/02", "third", "fourth"));
}

TEST(Addresses, AreEncryptedAndEscaped) {
    using enum AdvanceSearchType;
    // The locale decides on more than the language parameter: a web search goes to Baidu for
    // "zh_CN" and to Google for "ja_JP", and an encyclopedia search for "zh_TW" goes to the
    // Chinese Wikipedia.
    const std::tuple<AdvanceSearchType, const char*, const char*> cases[] = {
        {Web, "ja_JP", "https://www.google.com/m/search?hl=ja&q=c%2B%2B%20%26%20x&num=10&pws=0"},
        {Web, "zh_CN", "https://m.baidu.com/s?word=c%2B%2B%20%26%20x"},
        {Encyclopedia, "zh_TW", "https://zh.m.wikipedia.org/wiki/c%2B%2B%20%26%20x"},
        {Video, "de_DE", "https://m.youtube.com/results?q=c%2B%2B%20%26%20x"},
    };
    for (const auto& [type, locale, address] : cases)
        EXPECT_EQ(urlWithSearchString("c++ & x", type, QLocale(locale)).toString(QUrl::FullyEncoded), address);
    EXPECT_EQ(helpPageAddress("https://example.org/", SystemLanguage::Korean).path(), "/v370//Lexiro_Help_KO.htm");
}

}  // namespace
}  // namespace pg::test
