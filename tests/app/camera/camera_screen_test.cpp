/*
 * Drives the camera screen as a user would, with drawn pictures in place of a camera, and checks
 * what the labels, lists, wheels and saved settings then show. A test usually starts the program
 * with a picture, waits for the bubble to name a word and its translation, then clicks, drags or
 * restarts. Recognition and lookups finish some time after the action that caused them, so results
 * are polled with eventually or bubbleShows rather than read at once. Restarts are how the tests
 * tell a saved choice from one that merely shows.
 */
#include <QDir>
#include <QElapsedTimer>
#include <QImageWriter>
#include <QLabel>
#include <QTcpServer>
#include <QTest>

#include "app/camera/camera_view.h"
#include "app/camera/candidate_table_view.h"
#include "app/camera/static_mode_overlay_view.h"
#include "app/language/language_choice.h"
#include "app/language/language_picker_controller.h"
#include "app/language/language_wheel.h"
#include "dictionary/online/online_engine.h"
#include "platform/bundle.h"
#include "platform/camera/picture_source.h"
#include "platform/home_folders.h"
#include "platform/user_defaults.h"
#include "tests/support/app/program.h"
#include "ui/kit/alert_view.h"
#include "ui/kit/image_scroll_view.h"
#include "ui/kit/picker_view.h"
#include "ui/kit/table_view_cell.h"

namespace pg::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The helpers read the screen afresh when called, because words, rows and wheels come and go while
// the camera runs. ASSERT in a helper that returns void leaves that helper but not the test that
// called it.
class CameraScreen : public Program {
protected:
    // Waits for the bubble over the crosshair.
    [[nodiscard]] bool bubbleShows(const QString& word, const QString& partOfSecondLine) {
        // The word must match exactly, while the second line need only contain the text, since it
        // may hold a longer translation or the reason for a failure. Both labels are looked up
        // again on each try, as they may not be visible yet.
        return eventually([&] {
            const QLabel* source = user.visible<QLabel>("sourcePhrase");
            const QLabel* translation = user.visible<QLabel>("translatedPhrase");
            return source && source->text() == word && translation->text().contains(partOfSecondLine);
        });
    }

    // A candidate gives its word first and its second line next, so value(0) is the newest word
    // and value(1) its translation.
    QStringList candidates() { return user.texts(&user.find<CandidateTableView>()); }

    void turnWheelTo(const QString& wheelName, const QString& language) {
        auto& wheel = user.find<VXPickerView>(wheelName);
        // The loop below ends only when the language is selected, so a language that the wheel
        // lacks must stop the helper here.
        ASSERT_THAT(wheel.rows(), testing::Contains(language));
        user.click(wheel);
        while (wheel.rows()[wheel.selectedRow()] != language) user.type(language.left(1));
    }

    // Clicks this pixel of the still.
    void clickPhoto(QPointF pixel) {
        // The pixel is mapped as an empty rectangle in image coordinates, so the click meets the
        // same spot of the photo whatever its zoom or position in the view.
        auto& photo = user.find<VXImageScrollView>();
        user.clickAt(*photo.imageView(), photo.viewRectFromImage({pixel, QSizeF(0, 0)}).topLeft().toPoint());
    }
};

// A camera that shows a picture but never delivers a still.
class SilentCamera : public PictureSource {
public:
    using PictureSource::PictureSource;
    // The handler is dropped without being called, so the screen can leave its wait only by its
    // own timeout.
    void captureStill(float, StillHandler) override {}
};

// Follows one word through the whole screen: read under the crosshair, listed, opened in the
// dictionary and found again in the history, where it arrives without being saved by hand.
TEST_F(CameraScreen, TranslatesTheWordUnderTheCrosshair) {
    start(photographOf("an old garden with trees\nthe plain window was open\nsome books on the table"));
    ASSERT_TRUE(bubbleShows("window", "窗")) << qPrintable(user.texts().join('|'));
    EXPECT_EQ(candidates().value(0), "window");
    EXPECT_TRUE(candidates().value(1).contains("窗"));

    // The search button opens the first candidate's entry once a visit.
    QWidget& search = user.find("searchDictionary");
    user.click(search);
    user.find("currentDictionary");
    // While the entry is open the button stays disabled, so a second click cannot open it twice;
    // it is enabled again on the way back.
    EXPECT_FALSE(search.isEnabled());
    user.click("back");
    EXPECT_TRUE(eventually([&] { return search.isVisible() && search.isEnabled(); }));

    user.click("history");
    EXPECT_TRUE(user.sees("window"));
    EXPECT_TRUE(user.sees("窗"));
}

// The words around the one under the crosshair may make a phrase that the dictionary lists: "même" alone is "even,
// same", and "en même temps", the words before it and after it, is "at the same time".
constexpr int kLineStep = 40;  // a line of the photographs, on the screen

// The bubble still names the word under the crosshair; only its second line carries the meaning of
// the phrase. The restart lets the program begin with French as its source language.
TEST_F(CameraScreen, APhraseOnTheLineComesBeforeTheWordAlone) {
    start(photographOf("le jardin est grand\nIls dînent en même temps\nla porte est ouverte"));
    chooseDictionary(DictionaryEngineType::Collins, "MLS_French", "MLS_English");
    restart();
    ASSERT_TRUE(bubbleShows("même", "at the same time")) << qPrintable(user.texts().join('|'));
}

// The phrase's meaning is the word's in that line only: read in another line, the word is looked up again.
TEST_F(CameraScreen, AWordReadInAnotherLineIsNotGivenThePhrasesMeaning) {
    // In the last two lines "même" starts at the same character, the 15th, so a drag straight up
    // moves the crosshair from one to the other.
    start(photographOf("le jardin est grand\nIls dînent en même temps\nIls dînent là même ici"));
    chooseDictionary(DictionaryEngineType::Collins, "MLS_French", "MLS_English");
    restart();
    ASSERT_TRUE(bubbleShows("même", "at the same time")) << qPrintable(user.texts().join('|'));
    user.screenshot("phrase-line-first");
    auto& camera = user.find<VXCameraView>();
    // Dragging up by one line, from 120 to 80, brings the third line under the crosshair. The word
    // stays the same, so a lookup that compared words alone would keep the phrase's meaning.
    user.drag(camera, {200, 120}, {200, 120 - kLineStep});
    EXPECT_TRUE(bubbleShows("même", "even")) << qPrintable(user.texts().join('|'));
    user.screenshot("phrase-line-second");
}

// Uses the page that comes with the program, and checks that a drag moves the picture under the
// crosshair and that a tip once closed stays closed.
TEST_F(CameraScreen, OurSamplePageReadsAndMovesWhenDragged) {
    start(QImage(Bundle::main().pathForResource("SamplePage", "svg").value()));
    ASSERT_TRUE(bubbleShows("garden", "園")) << qPrintable(user.texts().join('|'));
    user.screenshot("camera-first");
    user.click("closeTip");

    auto& camera = user.find<VXCameraView>();
    user.drag(camera, {200, 120}, {170, 75});
    ASSERT_TRUE(bubbleShows("apple", "蘋果")) << qPrintable(user.texts().join('|'));
    // This drag undoes the one before: 30 to the left and 45 up, then 30 to the right and 45 down,
    // which ends on the first word again.
    user.drag(camera, {200, 120}, {230, 165});
    ASSERT_TRUE(bubbleShows("garden", "園"));
    // A word read a second time is moved in the list and not added again.
    EXPECT_EQ(candidates().count("garden"), 1);
    user.screenshot("camera");

    // The closed tip is looked for in a new run, so its closing must have been saved.
    restart();
    EXPECT_FALSE(user.visible("closeTip"));
}

// Picks a photo from a file, where a click takes the place of the crosshair. The click must find
// the right word although the file holds its pixels turned.
TEST_F(CameraScreen, AClickOnAPickedPhotoMarksAndTranslatesThatWord) {
    const QImage upright = photographOf("the river is wide\nand deep\nsummer");
    // Stored on its side, with the orientation that a camera would record.
    const QString path = fileOf(upright, "sideways.jpg");
    QImageWriter writer(path);
    // The pixels are turned a quarter to the left and the file says to turn them a quarter to the
    // right. A reader that heeds this gets the upright page back; one that ignores it would put
    // the click on another place.
    writer.setTransformation(QImageIOHandler::TransformationRotate90);
    ASSERT_TRUE(writer.write(upright.transformed(QTransform().rotate(-90))));

    start();
    user.click("pickImage");
    user.chooseFile(path);
    user.screenshot("still-empty");
    // The first line has 17 characters and "river" covers the 5th to the 9th, so its middle is
    // about 6.5 / 17, or 38 percent, of the width. A fifth of the height lies in the first of the
    // three lines.
    const QPoint inRiver(upright.width() * 38 / 100, upright.height() / 5);
    clickPhoto(inRiver);
    ASSERT_TRUE(user.sees("河")) << qPrintable(user.texts().join('|'));
    EXPECT_EQ(candidates().value(0), "river");
    const QRect mark = user.find<StaticModeOverlayView>().selectionRect();
    // The mark may miss the point by up to 4 px in height, as it hugs the letters. The width test
    // shows that a word is marked and not the line: 5 of 17 characters are less than a third.
    EXPECT_TRUE(mark.adjusted(0, -4, 0, 4).contains(inRiver));
    EXPECT_LT(mark.width(), upright.width() / 3);
    user.screenshot("still");

    user.click("rotateRight");
    // A quarter turn swaps width and height, and the new picture appears only after a while. The
    // old mark belongs to the picture before the turn, so it must be gone.
    EXPECT_TRUE(
        eventually([&] { return user.find<VXImageScrollView>().image().size() == upright.size().transposed(); }));
    EXPECT_TRUE(user.find<StaticModeOverlayView>().selectionRect().isEmpty());
    user.press(Qt::Key_Escape);
    EXPECT_TRUE(user.visible("takePhoto"));
}

// Takes one photo with saving on and one with it off, and counts the files in the pictures folder,
// which must hold just the first.
TEST_F(CameraScreen, TheShutterSavesAStillUnlessThatIsSwitchedOff) {
    const auto savedPhotos = [] { return QDir(home::pictures()).entryList(QDir::Files).size(); };
    start();
    user.click("takePhoto");
    clickPhoto({300, 300});
    EXPECT_EQ(user.find<VXAlertView>().message(), "No text found");
    // The file may be written after the still is shown, so the count is polled.
    EXPECT_TRUE(eventually([&] { return savedPhotos() == 1; }));
    user.click("alertDefault");

    user.click("back");
    user.click("settings");
    user.click("MLS_SaveToAlbum");
    user.click("back");
    // The camera has to run again after the settings are closed, or the click on the shutter would
    // come too early.
    ASSERT_TRUE(eventually([&] { return user.find<VXCameraView>().isRunning(); }));
    user.click("takePhoto");
    user.find("rotateLeft");
    // A file that must not appear cannot be waited for, so the count is taken once the program has
    // ended.
    quit();
    EXPECT_EQ(savedPhotos(), 1);
}

// Uses a camera that takes the order for a still and never answers. The screen has to give up by
// itself, say so, and remain usable, which opening the history shows.
TEST_F(CameraScreen, ACameraThatNeverAnswersDoesNotLockTheScreen) {
    launch({.makeFrameSource = [] { return std::make_unique<SilentCamera>(photographOf("word")); }});
    user.click("guideConfirm");
    ASSERT_TRUE(eventually([&] { return user.find<VXCameraView>().isRunning(); }));
    // Shortened from outside so that the test need not sit through the usual wait; it has to be
    // set before the shutter is clicked.
    user.find<VXCameraView>().setStillTimeout(std::chrono::milliseconds(50));
    user.click("takePhoto");
    EXPECT_TRUE(user.sees("did not take the photo"));
    user.click("alertDefault");
    user.click("history");
    EXPECT_TRUE(user.visible("listMode"));
}

// An empty picture stands for a device that cannot be opened. The shutter is then disabled, while
// a picked photo still goes through reading and translation.
TEST_F(CameraScreen, WithoutACameraPicturesStillWork) {
    launch({.makeFrameSource = [] { return std::make_unique<PictureSource>(QImage()); }, .offlineAtFirstStart = true});
    EXPECT_TRUE(user.sees("No camera could be opened"));
    user.click("alertDefault");
    user.click("guideConfirm");
    user.screenshot("no-camera");
    EXPECT_FALSE(user.find("takePhoto").isEnabled());
    EXPECT_FALSE(user.visible("closeTip")) << "there is nothing to focus";

    const QImage photo = photographOf("some cold\nwater\nto drink");
    user.click("pickImage");
    user.chooseFile(fileOf(photo));
    // Half the height is the second of three lines, and a third of the width falls within "water",
    // whose 5 characters take more than half of the widest line's 9.
    clickPhoto(QPoint(photo.width() / 3, photo.height() / 2));
    EXPECT_TRUE(user.sees("水"));
}

// Without a key for the online service, a first start takes the dictionary that comes with the program, so that the
// first word is looked up; a later start keeps what was chosen.
TEST_F(CameraScreen, WithoutAKeyTheFirstStartIsOffline) {
    // Launches from a parsed command line instead of start, so that the program makes its own
    // choice of engine on its first start.
    launch(parseCommandLine({"polyglossarium", "--camera", fileOf(photographOf("garden"))}).value());
    user.screenshot("guide");
    user.click("guideConfirm");
    EXPECT_TRUE(bubbleShows("garden", "園"));
    EXPECT_EQ(services().dictionary.currentDictionaryChoice().engineType, DictionaryEngineType::VantaRex);

    // An online engine is chosen although there is still no key; the restart must not replace it
    // with the offline one, as the first start did.
    chooseDictionary(DictionaryEngineType::DefaultOnline, "MLS_English", "MLS_German");
    restart();
    EXPECT_EQ(services().dictionary.currentDictionaryChoice().engineType, DictionaryEngineType::DefaultOnline);
}

TEST_F(CameraScreen, WithAKeyTheDefaultEngineIsOnlineAndSaysWhenItCannotBeReached) {
    // The key must be stored before the launch, because the first start picks the engine by it.
    ASSERT_TRUE(UserDefaults().setValue(online_settings::kGoogleKey, "mine"));
    launch(parseCommandLine({"polyglossarium", "--camera", fileOf(photographOf("garden"))}).value());
    user.click("guideConfirm");
    EXPECT_TRUE(bubbleShows("garden", "cannot be reached"));
    user.screenshot("offline");
    EXPECT_EQ(services().dictionary.currentDictionaryChoice().engineType, DictionaryEngineType::DefaultOnline);
}

// A service that takes the connection and never answers: the word's lookup ends with its time, the candidate says
// why, and the frames that follow do not ask again.
// A candidate that found nothing keeps its row, one line high; what it says in full is under the pointer.
TEST_F(CameraScreen, ACandidateThatFoundNothingSaysWhyInFullUnderThePointer) {
    start(photographOf("garden"));
    ASSERT_TRUE(bubbleShows("garden", "園"));
    // The engine changes while the word is already on the screen, so the same word is looked up
    // again, now by a service that has no key.
    chooseDictionary(DictionaryEngineType::DefaultOnline, "MLS_English", "MLS_German");
    const QString why = "No API key is set for Google's translation service.";
    const VXTableViewCell* failed = nullptr;
    ASSERT_TRUE(eventually([&] {
        // The cell is found by the beginning of its second line, since the row may hold a shorter
        // text than the tooltip that is compared below.
        for (const VXTableViewCell* cell : user.find<CandidateTableView>().findChildren<VXTableViewCell*>())
            if (cell->isVisible() && cell->detailTextLabel()->text().startsWith("No API key")) failed = cell;
        return failed != nullptr;
    })) << qPrintable(candidates().join('|'));
    EXPECT_EQ(failed->toolTip(), why);
}

TEST_F(CameraScreen, ALookupThatFailedShowsWhyOnceAndIsNotAskedAgainByEachFrame) {
    // The server listens on this machine and counts connections but sends nothing, so a lookup
    // stays open until its timeout. A free port is picked by the system and written into the
    // settings below.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    int connections = 0;
    QObject::connect(&silent, &QTcpServer::newConnection, [&] { ++connections; });
    start(photographOf("garden"));
    ASSERT_TRUE(bubbleShows("garden", "園"));
    UserDefaults settings;
    ASSERT_TRUE(
        settings.setValue(online_settings::kGoogleAddress, QString("http://127.0.0.1:%1").arg(silent.serverPort())));
    ASSERT_TRUE(settings.setValue(online_settings::kGoogleKey, "key"));
    // 300 ms makes the failure come soon. The limit of 3000 ms below leaves room for slow machines
    // and still shows that this setting ended the lookup.
    ASSERT_TRUE(settings.setValue(online_settings::kTimeoutMilliseconds, 300));

    chooseDictionary(DictionaryEngineType::DefaultOnline, "MLS_English", "MLS_German");
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(bubbleShows("garden", "cannot be reached"));
    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_TRUE(eventually([&] { return candidates().contains("The online service cannot be reached"); }));

    // The wait is five times the timeout. If frames asked again after a failure, further
    // connections would be counted by then.
    QTest::qWait(1500);  // frames go on reading the word meanwhile
    EXPECT_TRUE(bubbleShows("garden", "cannot be reached"));
    EXPECT_EQ(connections, 1);
}

// Goes through the engine list and the wheel by hand, then restarts, and at last swaps the
// languages and reads a German page with the same dictionary.
TEST_F(CameraScreen, AChangeOfEngineAndLanguagesTakesEffectAndSurvivesARestart) {
    start(photographOf("garden"));
    ASSERT_TRUE(bubbleShows("garden", "園"));

    user.click("toLanguage");
    user.click("translateSource");
    user.screenshot("engines");
    user.choose("MLS_Collins");
    turnWheelTo("toWheel", "German");
    user.screenshot("wheel");
    user.press(Qt::Key_Return);  // as the check button does
    ASSERT_TRUE(bubbleShows("garden", "Garten")) << qPrintable(user.texts().join('|'));
    // Translations of the former target language must have left the list along with the former
    // choice.
    EXPECT_THAT(candidates().filter("園"), IsEmpty());

    restart();
    EXPECT_TRUE(bubbleShows("garden", "Garten"));

    // The new picture has a German word, which can be translated only once the swap has made
    // German the source.
    start(photographOf("Fenster"));
    user.click("swapLanguages");
    EXPECT_EQ(user.find<QAbstractButton>("fromLanguage").text(), "German");
    EXPECT_TRUE(bubbleShows("Fenster", "window")) << qPrintable(user.texts().join('|'));
}

// The picker tells, as it closes, which side was changed. It tells this once for a closing, and
// also when nothing was changed.
TEST_F(CameraScreen, ClosingTheWheelTellsWhichLanguageChanged) {
    start();
    auto& picker = user.find<LanguagePickerController>();
    QList<std::pair<bool, bool>> told;
    QObject::connect(&picker, &LanguagePickerController::dismissed,
                     [&](bool fromChanged, bool toChanged) { told << std::pair(fromChanged, toChanged); });
    user.click("toLanguage");
    turnWheelTo("toWheel", "Chinese (Simplified)");
    picker.closeLanguagePickerView();
    // The signal may arrive after the call has returned, so it is waited for before its values are
    // read.
    ASSERT_TRUE(eventually([&] { return !told.isEmpty(); }));
    EXPECT_THAT(told, ElementsAre(std::pair(false, true)));
    EXPECT_EQ(user.find<QAbstractButton>("toLanguage").text(), "Chinese (Simplified)");
    EXPECT_TRUE(eventually([&] { return !user.visible<VXPickerView>("toWheel"); }));

    picker.closeLanguagePickerView();  // with no wheel, nothing
    EXPECT_EQ(told.size(), 1);

    // A click beside the wheel closes it too.
    user.click("toLanguage");
    user.clickAt(user.find<LanguageWheel>(), {20, 20});
    ASSERT_TRUE(eventually([&] { return told.size() == 2; }));
    // The wheel was opened and closed without being turned, so neither side counts as changed.
    EXPECT_EQ(told.back(), std::pair(false, false));
}

// Chinese as a source needs a direction of writing, as a target it does not. Swapping it in adds
// "(Landscape)" to the name, and swapping it out takes that away again.
TEST_F(CameraScreen, ChineseIsSwappedInWithItsDirectionAndOneTip) {
    start();
    chooseDictionary(DictionaryEngineType::DefaultOnline, "MLS_English", "MLS_ChineseTraditional");
    restart();
    const auto pair = [&] {
        const DictionaryChoice choice = services().dictionary.currentDictionaryChoice();
        return QStringList{choice.fromLanguage, choice.toLanguage};
    };
    user.click("swapLanguages");
    EXPECT_THAT(pair(), ElementsAre("MLS_ChineseTraditional(Landscape)", "MLS_English"));
    EXPECT_TRUE(user.sees("first character"));
    user.screenshot("tip");
    user.click("alertDefault");
    user.click("swapLanguages");
    EXPECT_THAT(pair(), ElementsAre("MLS_English", "MLS_ChineseTraditional"));
    // The third swap makes Chinese the source a second time, and the tip must not come again.
    user.click("swapLanguages");
    EXPECT_FALSE(user.visible<VXAlertView>());
}

// Picks as the source the language that is the target at that moment, so that the old target is no
// longer on offer.
TEST_F(CameraScreen, ANewSourceWithoutTheTargetTakesTheFirstTargetItOffers) {
    start();
    LanguageChoice choice(services().dictionary, LanguagePickType::Dictionary);
    choice.chooseToLanguage("MLS_ChineseSimplified");
    choice.chooseFromLanguage("MLS_ChineseSimplified(Landscape)");
    // The test has a point only if the old target is really missing from the list, so this is made
    // sure of first.
    ASSERT_FALSE(choice.toLanguages().contains("MLS_ChineseSimplified"));
    const QString first = choice.toLanguages().front();
    EXPECT_EQ(choice.toLanguage(), first) << "not the former source";
    restart();
    // A new object over the restarted program's dictionary reads what was saved and not what the
    // first one remembers.
    EXPECT_EQ(LanguageChoice(services().dictionary, LanguagePickType::Dictionary).toLanguage(), first) << "saved";
}

// The two values set here have no part in the pair being swapped, so finding them after the
// restart shows that the swap saves more than its own languages.
TEST_F(CameraScreen, ASwapSavesEveryPreference) {
    start();
    services().dictionary.starDictPreference().setDictionaryModelArray({{"StarDict", "kept"}});
    services().dictionary.translationLanguagePreference().setFromLanguage("MLS_German");
    user.click("swapLanguages");
    restart();
    EXPECT_EQ(services().dictionary.starDictPreference().dictionaryModelArray().size(), 1u);
    EXPECT_EQ(services().dictionary.translationLanguagePreference().fromLanguage(), "MLS_German");
}

// Choosing an imported dictionary takes two steps, first the kind and then the dictionary. It has
// a fixed pair, so one wheel remains and there is nothing to swap.
TEST_F(CameraScreen, AnImportedDictionaryIsChosenInASecondListAndHasOneWheel) {
    start();
    // Two dictionaries with the name of an engine: rows must not be told apart by their texts.
    services().dictionary.starDictPreference().setDictionaryModelArray({{"Lingoes", "first"}, {"Lingoes", "second"}});
    user.click("fromLanguage");
    user.click("translateSource");
    user.choose("MLS_StarDict");
    user.choose("second");
    EXPECT_FALSE(user.visible("toWheel"));
    EXPECT_THAT(user.find<VXPickerView>("fromWheel").rows(), testing::Not(testing::Contains("Japanese")));
    user.press(Qt::Key_Escape);
    EXPECT_FALSE(user.find("swapLanguages").isEnabled());

    restart();
    EXPECT_EQ(user.find<QAbstractButton>("toLanguage").text(), "StarDict") << "the kind of dictionary, not its name";
    user.screenshot("to-button");
    // Both entries share a name, so the ID is what shows that the second one was chosen and saved.
    EXPECT_EQ(services().dictionary.currentDictionaryChoice().dictionary.dictionaryID, "second");
}

// Tells two states apart: a paused camera keeps its picture and can go on, while an opened
// settings page stops it altogether.
TEST_F(CameraScreen, ThePreviewRestsWhilePausedOrAListIsOpen) {
    start();
    auto& camera = user.find<VXCameraView>();
    user.click("pausePreview");
    EXPECT_TRUE(camera.isPaused());
    EXPECT_FALSE(user.find("takePhoto").isEnabled());

    // The full text is opened from the pause, and closing it leads back to a moving preview and
    // not to the pause.
    user.click("fullText");
    user.screenshot("full-text-source");
    user.press(Qt::Key_Escape);
    EXPECT_FALSE(camera.isPaused());

    user.click("settings");
    EXPECT_FALSE(camera.isRunning());
}

}  // namespace
}  // namespace pg::test
