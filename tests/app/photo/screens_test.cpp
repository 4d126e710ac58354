/*
 * Drives the way from a photo to a translated bookmark as a user would: pick or take a picture,
 * have it read, select and collect text, translate it, then share or store it. Pages are drawn
 * from known text, so what the engine reads can be compared with what was printed. The PhotoRoad
 * fixture starts the program with English and German chosen and offers helpers that find words on
 * the page and turn them into points to click or drag. Reading runs on another thread, so tests
 * wait with eventually() or waitUntilIdle() before they look at a result. EngineHold stops that
 * thread at a known line for the tests that need to see a page half read.
 */
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QTest>

#include "app/camera/main_view_controller.h"
#include "app/photo/capture_view_controller.h"
#include "app/photo/edit_image_view_controller.h"
#include "app/photo/full_text_view_controller.h"
#include "app/photo/select_context_view.h"
#include "app/photo/text_selection_view_controller.h"
#include "ocr/controller/ocr_controller.h"
#include "platform/camera/picture_source.h"
#include "platform/notification_center.h"
#include "tests/support/app/program.h"
#include "tests/support/translation_server/translation_server.h"
#include "ui/kit/alert_view.h"
#include "ui/kit/busy_view.h"
#include "ui/kit/image_scroll_view.h"
#include "ui/kit/magnifier_view.h"
#include "ui/kit/picker_view.h"
#include "ui/kit/text_inputs.h"

namespace pg::test {
namespace {

using enum SelectionCursor;

// Five lines, each ending in a newline, so counting the newlines gives the number of lines the
// engine has to report.
const QString kStory =
    "The ferry leaves the harbour at seven.\n"
    "Most people stay inside with their tea\n"
    "and watch the rain run down the glass.\n"
    "On clear days you can see the island\n"
    "long before the engine slows down.\n";

QImage paper(QSize size, QColor color = Qt::white) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// The page takes the colour of the print's top left pixel, so the print has no visible border. It
// lies 50 from the left and 350 from the top, with 50 more to its right. The temporary painter
// ends with its statement, before the page is returned.
QImage pageOf(const QString& text) {
    const QImage print = photographOf(text.trimmed());
    QImage page = paper({print.width() + 100, 1100}, print.pixelColor(0, 0));
    QPainter(&page).drawImage(50, 350, print);
    return page;
}

// Holds the engine, on its own thread, before it reports the third line of a page.
class EngineHold {
public:
    static constexpr int kLinesReported = 2;

    EngineHold() {
        // The lambda holds its own reference to the state, so a call still running on the engine's
        // thread stays valid after this object is gone. The connection names no receiver, so the
        // lambda runs on the thread that posts, which is what lets it hold up the engine.
        const auto count = [state = state_](const Notification& step) {
            using namespace recognize_progress;
            if (step.userInfo[kRectTypeKey].toString() == kLine && ++state->lines > kLinesReported)
                state->released.wait(false);
        };
        connection_ = QObject::connect(&NotificationCenter::defaultCenter(), &NotificationCenter::posted, count);
    }
    ~EngineHold() {
        // Releasing comes first: an engine thread still waiting would otherwise never wake, since
        // disconnecting does not end a call in progress.
        release();
        QObject::disconnect(connection_);
    }

    int linesRead() const { return state_->lines; }
    // The flag is never set back, so one object holds the engine once. The value has to change
    // before the notification, or a woken thread would see false and go on waiting.
    void release() {
        state_->released = true;
        state_->released.notify_all();
    }

private:
    struct State {
        std::atomic<int> lines = 0;
        std::atomic<bool> released = false;
    };

    std::shared_ptr<State> state_ = std::make_shared<State>();
    QMetaObject::Connection connection_;
};

class PhotoRoad : public Program {
protected:
    void SetUp() override {
        start(pageOf(kStory));
        chooseLanguages("MLS_English", "MLS_German");
    }

    void chooseLanguages(const QString& from, const QString& to) {
        services().dictionary.translationLanguagePreference().setFromLanguage(from);
        services().dictionary.translationLanguagePreference().setToLanguage(to);
        ASSERT_TRUE(services().dictionary.saveTranslationLanguagePreference());
    }

    void pick(const QString& path) {
        user.click("fullText");
        user.choose("album");
        user.chooseFile(path);
    }

    // Up to the page with its first selection, without the guides.
    void read(const QImage& photo) {
        // Both guides would otherwise open over the page and wait to be confirmed, as the first
        // test below does by hand.
        services().preferences.setShowOCRTextSelectionGuide(false);
        services().preferences.setShowBrowseOCRResultGuide(false);
        navigator().showPickedPhoto(photo);
        user.click("usePhoto");
        waitUntilIdle();
    }

    // Idle means that no busy view is visible, so this returns at once if none has appeared yet.
    // Call it after the step that starts the work.
    void waitUntilIdle() {
        ASSERT_TRUE(eventually([this] { return !user.visible<VXBusyView>(); }));
    }

    template <typename Screen>
    bool isOn() {
        // The cast also accepts subclasses of Screen, and gives false when there is no top
        // controller.
        return qobject_cast<Screen*>(window().topViewController()) != nullptr;
    }

    VXSelectContextView& page() { return user.find<VXSelectContextView>(); }
    QString textOf(const QString& name) { return user.find<VXTextView>(name).toPlainText(); }
    // The middle of the cursor's flag in view coordinates, which is where a drag has to begin to
    // move that end of the selection.
    QPoint flagOf(SelectionCursor cursor) { return page().selectionLayout().flagFrame(cursor).center().toPoint(); }

    // Just inside the start or the end of these words.
    QPoint placeOf(const QString& words, SelectionCursor end = Front) {
        // Finds the first line that contains the words, so they must not run over a line end. A
        // line has one word model per character, so a string index serves for both: in "and watch
        // the rain run", "rain" starts at 14 and its rear is 14 + 4 - 1 = 17. The point lies 2
        // inside that character on the page and is then mapped to the view.
        for (const BlockModel& block : page().selection().contextModel().blockModels) {
            for (const LineModel& line : block.lineModels) {
                const qsizetype start = line.lineString().indexOf(words);
                if (start < 0) continue;
                const WordModel& character = line.wordModels[end == Front ? start : start + words.size() - 1];
                const qreal x = end == Front ? character.frame.left() + 2 : character.frame.right() - 2;
                return page().selectionLayout().toView(QPointF(x, line.frame.center().y())).toPoint();
            }
        }
        // ASSERT macros need a function that returns void, so missing words end the test by an
        // exception.
        throw std::runtime_error("The page does not say " + words.toStdString());
    }

    void selectLineWith(const QString& words) {
        user.clickAt(page(), placeOf(words));
        // The selection may follow the click later, and a drag needs its flags in place, so this
        // waits for the words to be selected.
        ASSERT_TRUE(eventually([&] { return page().selection().selectedString().contains(words); }));
    }

    void turnWheelTo(const QString& wheelName, const QString& language) {
        user.click("toLanguage");
        auto& wheel = user.find<VXPickerView>(wheelName);
        // This check is what lets the loop below end: typing the first letter moves on among the
        // rows until the wanted one is selected, which would never happen for a language that is
        // not in the list.
        ASSERT_THAT(wheel.rows(), testing::Contains(language));
        user.click(wheel);
        while (wheel.rows()[wheel.selectedRow()] != language) user.type(language.left(1));
        user.click("closeWheel");
    }

    // Opens a stored sentence and returns it as addBookmark gave it back, with its id. Its French
    // target differs from the German set in SetUp, so a test can tell the bookmark's language from
    // the preference.
    PGBookmarkDataModel openBookmark() {
        PGBookmarkDataModel sentence;
        sentence.sourcePhrase = "Good morning";
        sentence.targetPhrase = "Bonjour";
        sentence.sourceLanguage = "en";
        sentence.targetLanguage = "fr";
        sentence.bookmarkType = BookmarkType::Sentence;
        sentence.rating = 4;
        sentence = services().bookmarks.addBookmark(sentence).value();
        navigator().showBookmark(sentence);
        return sentence;
    }
};

TEST_F(PhotoRoad, FromASidewaysPageToABookmarkedSentence) {
    const QString lines = "people stay inside with their tea\nand watch the rain run down the glass.\nOn clear\n";
    // The text collected from them reads as one paragraph.
    const QString sentence = "people stay inside with their tea and watch the rain run down the glass. On clear\n";
    // The server's reply breaks this sentence before "und" and around "zu.", and ends in a
    // newline. The screen must show it as one line with single spaces.
    const QString german = "Die Leute bleiben mit ihrem Tee drinnen und sehen dem Regen zu.";
    TranslationServer server;
    // Lines come back joined as words are.
    server.setTranslation(sentence, QString(german).replace(" und", "\nund").replace(" zu.", "\n zu.\n"));

    // The page is turned a quarter to the left, and one click on rotate has to set it upright, or
    // the text read below would not equal kStory.
    pick(fileOf(pageOf(kStory).transformed(QTransform().rotate(-90))));
    user.screenshot("photo-edit");
    user.click("rotate");

    // The hold must be connected before the reading starts, or the first lines could go by
    // uncounted. While it lasts the page shows two markers, and they must be gone once the reading
    // is done.
    EngineHold engine;
    user.click("usePhoto");
    EXPECT_TRUE(eventually([&] { return page().markers().size() == EngineHold::kLinesReported; }));
    user.screenshot("photo-reading");
    engine.release();
    ASSERT_TRUE(user.sees("Click a line"));
    EXPECT_THAT(page().markers(), testing::IsEmpty());
    EXPECT_EQ(page().selection().contextModel().contextString(), kStory);
    user.screenshot("photo-guide-select");
    user.click("guideConfirm");
    user.screenshot("photo-guide-add");
    user.click("guideConfirm");

    // A click selects a whole line and brings up the flags. Dragging the front one up to "people"
    // and the rear one down to the end of "clear" makes a selection that begins and ends in the
    // middle of a line.
    selectLineWith("rain");
    user.drag(page(), flagOf(Front), placeOf("people"));
    user.drag(page(), flagOf(Rear), placeOf("On clear", Rear));
    EXPECT_FALSE(user.visible("slide"));
    user.click("addText");
    ASSERT_TRUE(user.sees("collected text"));
    user.screenshot("photo-guide-browse");
    user.click("guideConfirm");
    EXPECT_FALSE(user.visible("translate"));
    user.click("slide");
    EXPECT_EQ(textOf("collectedText"), sentence);
    user.screenshot("photo-collected");
    // Clearing asks first, and cancelling must leave the collected text as it was.
    user.click("clearText");
    user.click("alertCancel");
    EXPECT_EQ(textOf("collectedText"), sentence);

    user.click("translate");
    waitUntilIdle();
    EXPECT_EQ(textOf("translatedText"), german);
    user.screenshot("photo-translation");
    user.click("more");
    user.screenshot("photo-more");
    user.choose("share");
    // The sentence already ends in a newline, so two empty lines stand before the heading of the
    // translation.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Original:\n\n" + sentence + "\n\nTranslation:\n\n" + german);
    user.click("more");
    user.choose("bookmark");
    user.click("done");
    user.click("back");

    ASSERT_TRUE(isOn<OCRTextSelectionViewController>());
    // Going back drops the collected text but keeps the selection on the page, with the line
    // breaks that the collected text had lost.
    EXPECT_EQ(page().selection().selectedString(), lines);
    EXPECT_FALSE(user.visible("slide")) << "the collected text is gone";
    user.click("back");
    EXPECT_TRUE(isOn<MainViewController>());

    restart();
    // Confirming a guide is remembered across a restart, so neither is due again.
    EXPECT_FALSE(services().preferences.showOCRTextSelectionGuide());
    EXPECT_FALSE(services().preferences.showBrowseOCRResultGuide());
    user.click("bookmarks");
    user.click("tab1");
    user.clickRow(sentence);
    EXPECT_EQ(textOf("sourceText"), sentence);
    EXPECT_EQ(textOf("translatedText"), german);
    user.click("back");
    EXPECT_FALSE(isOn<FullTextTranslationViewController>());
    // Opening the stored bookmark shows the saved translation, so the one request made before the
    // restart remains the only one.
    EXPECT_EQ(server.requests().size(), 1);
}

// The collected text runs on where the page's lines do: a word split at a line's end is whole again, and a new
// paragraph starts on a line of its own.
TEST_F(PhotoRoad, TheCollectedTextJoinsTheLinesOfAParagraph) {
    read(pageOf("The ferry leaves the har-\nbour at seven and the\nrain runs down the glass.\n"));
    selectLineWith("ferry");
    user.drag(page(), flagOf(Rear), placeOf("glass.", Rear));
    user.click("addText");
    user.click("slide");
    EXPECT_TRUE(eventually([&] {
        return textOf("collectedText") == "The ferry leaves the harbour at seven and the rain runs down the glass.\n";
    })) << qPrintable(textOf("collectedText"));
    user.screenshot("photo-paragraph");

    // A word selected there is looked up from its menu.
    auto& collected = user.find<VXTextView>("collectedText");
    // The cursor that find() returns stands at the end of the word, so the point is at its right
    // edge. It is in viewport coordinates, which is why the clicks go to the viewport and not to
    // the text view.
    const QPoint onHarbour = collected.cursorRect(collected.document()->find("harbour")).center();
    user.doubleClickAt(*collected.viewport(), onHarbour);
    ASSERT_EQ(collected.textCursor().selectedText(), "harbour");
    user.clickAt(*collected.viewport(), onHarbour, Qt::RightButton);
    QMenu* menu = nullptr;
    // The menu opens some time after the click, so the pointer is assigned inside the condition
    // until a popup is there.
    ASSERT_TRUE(eventually([&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())); }));
    const QList<QAction*> actions = menu->actions();
    const auto lookUp = std::ranges::find(actions, QStringLiteral("Look up"), &QAction::text);
    ASSERT_NE(lookUp, actions.end());
    (*lookUp)->trigger();
    // Triggering an action from code does not close its menu, and an open popup would keep taking
    // the input.
    menu->close();
    EXPECT_TRUE(eventually([&] { return user.find<QLineEdit>("search").text() == "harbour"; }));
}

// The page, its text and its translation at the sizes of a small window, a netbook, a laptop and a large monitor.
TEST_F(PhotoRoad, EveryPageOfTheRoadFitsEverySize) {
    for (const QSize size : {QSize(414, 736), QSize(800, 600), QSize(1280, 800), QSize(2560, 1440)}) {
        const QString suffix = QStringLiteral("-%1x%2").arg(size.width()).arg(size.height());
        window().resize(size);
        read(pageOf(kStory));
        user.screenshot("tour-selection" + suffix);
        EXPECT_THAT(user.cutOffControls(), testing::IsEmpty()) << qPrintable(suffix);
        selectLineWith("rain");
        user.click("addText");
        user.click("slide");
        ASSERT_TRUE(eventually([&] { return textOf("collectedText").contains("rain"); }));
        user.screenshot("tour-collected" + suffix);
        EXPECT_THAT(user.cutOffControls(), testing::IsEmpty()) << qPrintable(suffix);
        // Back to the root, so that the next size starts from the same screen.
        window().topViewController()->goRoot();
        waitUntilIdle();
    }
}

TEST_F(PhotoRoad, ACursorDoesNotPanButScrollsAtTheEdge) {
    read(pageOf(kStory));
    selectLineWith("rain");
    auto& photo = user.find<VXImageScrollView>();
    // The double click zooms in. Without that the page would have no room to scroll and the
    // offsets below would prove nothing.
    user.doubleClickAt(page(), placeOf("watch"));
    ASSERT_GT(photo.zoomScale(), 2);
    // Starts at the left border, which leaves the way to the right free for scrolling at the edge.
    photo.setContentOffset({0, photo.contentOffset().y()});
    const QPoint offset = photo.contentOffset();

    QWindow* handle = window().windowHandle();
    const QPoint onWatch = page().mapTo(&window(), placeOf("watch"));
    // The events are sent one by one because the checks have to run while the button is still
    // down.
    QTest::mousePress(handle, Qt::LeftButton, {}, page().mapTo(&window(), flagOf(Front)));
    QTest::mouseMove(handle, onWatch);
    EXPECT_EQ(page().selection().selectedString(), "watch the rain run down the glass.\n");
    EXPECT_EQ(photo.contentOffset(), offset);
    EXPECT_TRUE(user.visible<VXMagnifierView>());
    user.screenshot("photo-loupe");

    // The last pixel column of the window. One move there, with the cursor held, scrolls the page
    // by 10 to the right.
    const QPoint atEdge(window().width() - 1, onWatch.y());
    QTest::mouseMove(handle, atEdge);
    EXPECT_EQ(photo.contentOffset(), offset + QPoint(10, 0));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, atEdge);
    EXPECT_FALSE(user.visible<VXMagnifierView>());

    // With the cursor let go, the same gesture pans again: 100 to the left adds 100 to the 10 from
    // the edge, which makes 110.
    user.drag(photo, {200, 500}, {100, 500});
    EXPECT_EQ(photo.contentOffset(), offset + QPoint(110, 0));
}

TEST_F(PhotoRoad, AWholeLineIsSelectedInAnyScript) {
    for (const auto& [language, text] : std::initializer_list<std::pair<const char*, const char*>>{
             {"MLS_Arabic", "ذهب الولد إلى المدرسة في الصباح\nثم عاد إلى البيت مع صديقه"},
             {"MLS_Thai", "วันนี้อากาศดีมากและฉันอยู่ที่นี่\nเด็กไปโรงเรียนทุกวันกับพี่"},
         }) {
        chooseLanguages(language, "MLS_English");
        // The print starts at 350, so the cut at 700 keeps its upper 350 rows and drops the empty
        // paper below.
        read(pageOf(text).copy(0, 0, 900, 700));
        // Works on a copy, so selecting line after line leaves the page's own selection alone. The
        // middle of a line must select it whole, whether it is written from right to left or
        // without spaces between words.
        TextSelection selection = page().selection();
        ASSERT_FALSE(selection.isEmpty()) << language;
        for (const LineModel& line : page().selection().block().lineModels) {
            selection.selectLineAt(line.frame.center());
            EXPECT_EQ(selection.selectedString(), line.lineString() + u'\n') << language;
        }
        user.click("back");
    }
}

// The page is first read as English, which is no use for Cyrillic. Choosing Russian has to start a
// second reading without a new photo.
TEST_F(PhotoRoad, AnotherSourceLanguageReadsThePageAgain) {
    read(pageOf("Сегодня хорошая погода в городе\nи дети играют во дворе"));
    turnWheelTo("fromWheel", "Russian");
    waitUntilIdle();
    EXPECT_TRUE(page().selection().contextModel().contextString().contains("погода"));
}

TEST_F(PhotoRoad, WhatCannotBeReadIsRefusedWithAReason) {
    // Opening for writing empties the picture, so the file keeps the name of a PNG but holds plain
    // text. The flush puts the bytes on disk before the program opens it.
    QFile notes(fileOf(paper({1, 1}), "notes.png"));
    ASSERT_TRUE(notes.open(QFile::WriteOnly) && notes.write("shopping list") > 0 && notes.flush());
    pick(notes.fileName());
    EXPECT_TRUE(user.sees("not a picture"));
    user.press(Qt::Key_Escape);
    EXPECT_TRUE(isOn<MainViewController>());

    // One pixel below the accepted width: 799 is refused, while 800 by 768 further down gets as
    // far as the engine, which then finds no text on blank paper.
    pick(fileOf(paper({799, 768})));
    user.click("usePhoto");
    EXPECT_TRUE(user.sees("too small"));
    user.press(Qt::Key_Escape);

    user.click("retake");
    user.chooseFile(fileOf(paper({800, 768})));
    user.click("usePhoto");
    EXPECT_TRUE(user.sees("No text was found"));
    window().resize(400, 700);
    EXPECT_FALSE(user.visible<VXBusyView>()) << "a new layout is no reason to read again";
    user.click("addText");
    EXPECT_TRUE(user.sees("Select some text"));
}

TEST_F(PhotoRoad, LeavingStopsTheEngine) {
    EngineHold engine;
    navigator().showPickedPhoto(pageOf(kStory));
    user.click("usePhoto");
    // A count of 3 means that the engine is now waiting at the third line. Escape must work at
    // this point, so leaving cannot depend on the engine finishing.
    ASSERT_TRUE(eventually([&] { return engine.linesRead() > EngineHold::kLinesReported; }));
    user.press(Qt::Key_Escape);
    EXPECT_TRUE(isOn<EditImageForTranslationViewController>());
    engine.release();
    user.press(Qt::Key_Escape);
    EXPECT_TRUE(isOn<MainViewController>());
    quit();
    // Fewer than the five lines of the story may have been counted after the program has ended,
    // which shows that the reading was broken off and did not run on unseen.
    EXPECT_LT(engine.linesRead(), kStory.count(u'\n'));
}

TEST_F(PhotoRoad, TheCameraGivesItsWholeStillAndNeverLocksTheScreen) {
    struct Camera : PictureSource {
        using PictureSource::PictureSource;
        void captureStill(float bias, StillHandler handler) override {
            // exchange returns the old value, so the first call hands over an empty result and
            // later calls take a real still. The second attempt thus shows that a failed one
            // leaves the camera usable.
            std::exchange(worksNow, true) ? PictureSource::captureStill(bias, handler) : handler({});
        }
        bool worksNow = false;
    };
    launch({.makeFrameSource = [] { return std::make_unique<Camera>(pageOf(kStory)); }});
    services().preferences.setAutoSaveToAlbum(false);
    user.click("fullText");
    user.choose("camera");
    user.click("flash");
    EXPECT_EQ(user.find("flash").toolTip(), "Flash: on");

    user.click("takePhoto");
    EXPECT_TRUE(user.find<VXAlertView>().message().contains("photo"));
    user.press(Qt::Key_Escape);
    QTest::qWait(100);
    user.screenshot("photo-capture");
    user.click("takePhoto");
    user.find("usePhoto");
    // The picture must have the full size of the camera's frame, not that of the preview on the
    // screen.
    EXPECT_EQ(user.find<VXImageScrollView>().image().size(), PictureSource::kFrameSize);

    user.click("retake");
    EXPECT_EQ(user.find("flash").toolTip(), "Flash: automatic");
    user.click("cancel");
    EXPECT_TRUE(isOn<MainViewController>());
}

TEST_F(PhotoRoad, AFailedTranslationSaysSoAndKeepsTheText) {
    // No translation server is set up in this test, so each attempt to translate fails.
    openBookmark();
    user.click("translateAgain");
    EXPECT_TRUE(user.sees("could not be translated"));
    user.screenshot("photo-translation-failed");
    user.press(Qt::Key_Escape);
    // The source is unchanged, so the old translation still fits and stays. After the edit below
    // it no longer does, and the field must be empty even though the new attempt fails.
    EXPECT_EQ(textOf("translatedText"), "Bonjour");

    user.click("sourceText");
    user.type(" all");
    user.click("translateAgain");
    EXPECT_TRUE(user.sees("could not be translated"));
    EXPECT_EQ(textOf("sourceText"), "Good morning all");
    EXPECT_EQ(textOf("translatedText"), "") << "it belonged to another text";
}

TEST_F(PhotoRoad, LeavingAChangedBookmarkAsksWhatIsToBecomeOfIt) {
    TranslationServer server;
    const QString id = openBookmark().BookmarkID;
    // Reads the bookmark anew at each call, so the checks see what is stored and not what the
    // screen shows.
    const auto stored = [&] { return services().bookmarks.bookmarkModelFromBookmarkID(id); };

    user.click("more");
    user.choose("bookmark");
    user.click("done");
    user.click("sourceText");
    user.type(" all");
    user.click("back");
    // The default button saves. The text was edited but not translated again by hand, so the new
    // translation must be made on the way out; the server answers with the language in brackets
    // before the text.
    user.click("alertDefault");
    EXPECT_EQ(stored()->targetPhrase, "[fr] Good morning all");
    EXPECT_EQ(stored()->rating, 4);
    // The bookmark is in French, yet working on it must leave the general choice of German as it
    // was.
    EXPECT_EQ(services().dictionary.translationLanguagePreference().toLanguage(), "MLS_German");

    navigator().showBookmark(*stored());
    turnWheelTo("toWheel", "Arabic");
    waitUntilIdle();
    EXPECT_EQ(textOf("translatedText"), "[ar] Good morning all");
    // Arabic runs from the right, so the text cursor must stand well away from the left border.
    auto& translation = user.find<VXTextView>("translatedText");
    EXPECT_GT(translation.cursorRect().left(), translation.width() / 3) << "flush right";
    user.click("back");
    // Cancelling discards the change of language, and the stored bookmark stays French.
    user.click("alertCancel");
    EXPECT_EQ(stored()->targetLanguage, "fr");

    navigator().showBookmark(*stored());
    user.click("clearText");
    // The first destructive button confirms emptying the text. The second, on leaving, deletes the
    // bookmark itself, so the lookup then finds nothing.
    user.click("alertDestructive");
    user.click("back");
    user.click("alertDestructive");
    EXPECT_FALSE(stored());
    EXPECT_TRUE(isOn<MainViewController>());
}

}  // namespace
}  // namespace pg::test
