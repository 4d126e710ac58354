/*
 * Drives the whole program as a user would, at window sizes from 360 x 600 to 2560 x 1440, and
 * judges it by what shows. The window tests start it with a drawn page as the camera, act through
 * the user object and compare texts or rectangles, with inWindow bringing widgets of different
 * parents into one coordinate system. What the program does in its own time is polled with
 * eventually, so a check that something has stopped is worth something only after it was seen
 * running. The last two tests run the program as a separate process and judge it by its history
 * file, exit code and output.
 */
#include <sys/types.h>
#include <unistd.h>

#include <csignal>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTest>

#include "app/bookmarks/rating_stars_view.h"
#include "app/camera/camera_view.h"
#include "app/camera/candidate_table_view.h"
#include "app/entry/dictionary_view_controller.h"
#include "app/photo/full_text_view_controller.h"
#include "foundation/background_task_controller.h"
#include "foundation/strings.h"
#include "platform/bundle.h"
#include "platform/camera/picture_source.h"
#include "tests/support/app/program.h"
#include "tests/support/temp_dir.h"
#include "ui/kit/alert_view.h"
#include "ui/kit/bar_view.h"
#include "ui/kit/image_scroll_view.h"
#include "ui/kit/theme.h"
#include "ui/kit/web_view.h"

namespace pg::test {
namespace {

using DesktopWindow = Program;

// Widgets have positions relative to their parents, so two of them can be compared only after both
// are mapped to the window. A button at (10, 5) in a bar that stands at (0, 600) gets the
// rectangle that starts at (10, 605).
QRect inWindow(const QWidget& view) {
    return QRect(view.mapTo(view.window(), QPoint()), view.size());
}

TEST_F(DesktopWindow, TheCameraScreensControlsShowApartInSmallAndWideWindows) {
    start(QImage(Bundle::main().pathForResource("SamplePage", "svg").value()));
    // The order goes from wide to small and to a middle size, so the layout has to follow the
    // window both when it shrinks and when it grows.
    for (const QSize size : {QSize(1280, 800), QSize(360, 600), QSize(800, 600)}) {
        SCOPED_TRACE(qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
        window().resize(size);
        // A resize may take effect later than the call. Rectangles read before the window has its
        // new size would belong to the old layout.
        ASSERT_TRUE(eventually([&] { return window().size() == size; }));
        user.screenshot(QStringLiteral("camera-%1x%2").arg(size.width()).arg(size.height()));

        std::vector<std::pair<QString, QRect>> controls;
        for (const char* name : {"takePhoto", "pickImage", "pausePreview", "fullText", "bookmarks", "history",
                                 "settings", "searchDictionary"})
            controls.emplace_back(name, inWindow(user.find(name)));
        controls.emplace_back("candidates", inWindow(user.find<CandidateTableView>()));
        // Each pair is compared once: nine rectangles make 36 pairs, and starting at the next one
        // keeps a control from being compared with itself.
        for (auto one = controls.begin(); one != controls.end(); ++one) {
            EXPECT_TRUE(window().rect().contains(one->second)) << qPrintable(one->first);
            // Controls may touch. A QRect at x 0 with width 100 ends at pixel 99, so a neighbour
            // that begins at 100 does not intersect it.
            for (auto other = std::next(one); other != controls.end(); ++other)
                EXPECT_FALSE(one->second.intersects(other->second))
                    << qPrintable(one->first) << " covers " << qPrintable(other->first);
        }
    }
}

// Every screen at the sizes of a small window, a netbook, a laptop and a large monitor: no button or text may be cut
// off by the window's edge.
TEST_F(DesktopWindow, EveryScreenFitsEverySize) {
    start(photographOf("an old garden with trees\nthe plain window was open\nsome books on the table"));
    // The screen's name with the size, such as "history-800x600", goes into the message, since one
    // failure among four sizes and several screens could not be placed otherwise.
    const auto allInside = [&](const QString& screen) {
        EXPECT_THAT(user.cutOffControls(), testing::IsEmpty()) << qPrintable(screen);
    };
    for (const QSize size : {QSize(414, 736), QSize(800, 600), QSize(1280, 800), QSize(2560, 1440)}) {
        const QString suffix = QStringLiteral("-%1x%2").arg(size.width()).arg(size.height());
        window().resize(size);
        ASSERT_TRUE(eventually([&] { return window().size() == size; }));
        // The word for "window" shows that the page has been read and looked up. The click on the
        // row "window" below needs that candidate in the list.
        ASSERT_TRUE(user.sees("窗"));
        user.screenshot("tour-camera" + suffix);
        allInside("camera" + suffix);
        for (const char* screen : {"history", "bookmarks", "settings"}) {
            user.click(screen);
            user.screenshot(QStringLiteral("tour-%1%2").arg(screen, suffix));
            allInside(screen + suffix);
            // Esc leads back to the camera screen, where the buttons for the next screen are.
            // Without it the next click would look for its button on the wrong screen.
            user.press(Qt::Key_Escape);
        }
        user.clickRow("window");
        ASSERT_TRUE(user.sees("Word database"));
        user.screenshot("tour-entry" + suffix);
        allInside("entry" + suffix);
        user.press(Qt::Key_Escape);

        user.click("pickImage");
        user.chooseFile(fileOf(photographOf("the river is wide\nand deep")));
        // The control of the still's screen is looked up first, so that the screenshot and the
        // check concern the still and not the camera behind the file choice.
        user.find("rotateLeft");
        user.screenshot("tour-still" + suffix);
        allInside("still" + suffix);
        user.press(Qt::Key_Escape);
    }
}

// In a wide window the lists keep to a readable column, but each screen's title bar spans the window.
TEST_F(DesktopWindow, EveryScreensTitleBarSpansAWideWindow) {
    start();
    window().resize(1280, 800);
    ASSERT_TRUE(eventually([&] { return window().width() == 1280; }));
    for (const char* screen : {"history", "bookmarks", "settings"}) {
        user.click(screen);
        EXPECT_EQ(inWindow(user.find<VXNavigationBarView>()), QRect(0, 0, 1280, theme::kBarHeight)) << screen;
        // The width is checked only on a screen that shows a search field; a null pointer skips a
        // screen without one.
        if (QLineEdit* search = user.visible<QLineEdit>()) {
            EXPECT_LE(search->width(), VXViewController::kReadableWidth) << screen;
        }
        user.press(Qt::Key_Escape);
    }

    PGDictionaryPhraseModel phrase;
    phrase.sourcePhrase = "garden";
    user.click("history");
    // The entry opens over the history, and the bookmark editor below over the entry, so their
    // columns are measured on screens reached by navigation as well as by a button.
    navigator().showDictionary(phrase);
    const QRect search = inWindow(user.find<QLineEdit>("search"));
    EXPECT_LE(search.width(), VXViewController::kReadableWidth) << "the entry's field stands over its column";
    // One pixel of difference is allowed because centres are whole numbers: a field and a column
    // of odd and even widths cannot share one exactly.
    EXPECT_NEAR(search.center().x(), inWindow(user.find<DictionaryViewController>()).center().x(), 1);

    navigator().showBookmarkEditor(PGBookmarkDataModel::bookmarkModelFromDictionaryPhrase(phrase));
    const QRect stars = inWindow(user.find<RatingStarsView>());
    const QRect tags = inWindow(user.find<VXTableView>());
    // Equal margins left and right mean a common centre. With tags from 280 to 999 and stars from
    // 400 to 879, both margins are 120.
    EXPECT_EQ(stars.left() - tags.left(), tags.right() - stars.right()) << "the rating and the tags share a column";
    EXPECT_LE(stars.width(), VXViewController::kReadableWidth);
}

// The two languages of a bar stand as far apart on the screens of a photo as they do on the camera's.
TEST_F(DesktopWindow, TheLanguagesStayTogetherOnEveryBarOfAWideWindow) {
    start();
    window().resize(1280, 800);
    ASSERT_TRUE(eventually([&] { return window().width() == 1280; }));
    // Both labels are found again at each call, because the screen of the photo has a bar of its
    // own. The distance runs from centre to centre.
    const auto apart = [&] {
        const QWidget& from = user.find("fromLanguage");
        const QWidget& to = user.find("toLanguage");
        return inWindow(to).center().x() - inWindow(from).center().x();
    };
    const int onTheCamera = apart();
    user.click("fullText");
    user.choose("album");
    user.chooseFile(fileOf(photographOf("the river is wide")));
    user.find("usePhoto");
    EXPECT_EQ(apart(), onTheCamera);

    // So do the wheels that choose them, and a click beside their sheet closes it.
    user.click("fromLanguage");
    // The union is the smallest rectangle around both wheels, so its width includes the gap
    // between them and its centre is that of the pair.
    const QRect wheels = inWindow(user.find("fromWheel")) | inWindow(user.find("toWheel"));
    EXPECT_LE(wheels.width(), VXViewController::kReadableWidth);
    EXPECT_NEAR(wheels.center().x(), window().width() / 2, 1);
    // Half the left margin is a point surely outside the wheels: if they begin at 300, the click
    // lands at 150, level with their middle.
    user.clickAt(window(), {wheels.left() / 2, wheels.center().y()});
    EXPECT_TRUE(eventually([&] { return !user.visible("fromWheel"); }));
}

// On the page of a whole text, in a wide window, each text's buttons stand over the text, not at the window's edge.
TEST_F(DesktopWindow, TheButtonsOfAWholeTextStandOverIt) {
    start();
    PGDictionaryPhraseModel phrase;
    phrase.sourcePhrase = "the river is wide";
    navigator().open<FullTextTranslationViewController>(phrase, QString());
    // Each text is paired with the buttons that belong to it, so that a button is held against its
    // own column and not the other text's.
    const std::vector<std::pair<QString, QStringList>> texts{{"sourceText", {"clearText", "speakSource"}},
                                                             {"translatedText", {"translateAgain"}}};
    for (const QSize size : {QSize(414, 736), QSize(800, 600), QSize(1280, 800), QSize(2560, 1440)}) {
        SCOPED_TRACE(qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
        window().resize(size);
        ASSERT_TRUE(eventually([&] { return window().size() == size; }));
        user.screenshot(QStringLiteral("full-text-%1x%2").arg(size.width()).arg(size.height()));
        for (const auto& [text, buttons] : texts) {
            const QRect column = inWindow(user.find(text));
            EXPECT_LE(column.width(), VXViewController::kReadableWidth);
            for (const QString& button : buttons) {
                const QRect place = inWindow(user.find(button));
                // Only left and right edges are compared, since the buttons stand above or below
                // the text and not within its rectangle.
                EXPECT_TRUE(column.left() <= place.left() && place.right() <= column.right()) << qPrintable(button);
            }
        }
    }
}

// Goes from a wide window to a narrow one and back with an entry open. The camera view must be the
// same object throughout, since the reference taken here is still asked for its state and width at
// the end.
TEST_F(DesktopWindow, InAWideWindowTheEntryStandsBesideTheRunningCamera) {
    start(photographOf("an old garden with trees\nthe plain window was open\nsome books on the table"));
    window().resize(1280, 800);
    ASSERT_TRUE(user.sees("窗"));
    user.clickRow("window");
    const auto& entry = user.find<DictionaryViewController>();
    ASSERT_TRUE(user.sees("Word database"));
    auto& camera = user.find<VXCameraView>();
    // The camera has to be seen running here, or the later check that it has stopped could pass
    // without its ever having started.
    EXPECT_TRUE(eventually([&] { return camera.isRunning() && !camera.isPaused(); }));
    EXPECT_FALSE(inWindow(camera).intersects(inWindow(entry)));
    EXPECT_TRUE(user.visible("takePhoto"));
    user.screenshot("entry-beside-camera");
    user.click("searchDictionary");
    // One entry, not two, may remain after the second is opened. The first may be gone by now, so
    // the later lines look the entry up afresh instead of using the reference above.
    EXPECT_EQ(window().findChildren<DictionaryViewController*>().size(), 1) << "the next entry takes the place";

    window().resize(800, 600);
    EXPECT_TRUE(eventually([&] { return !user.visible("takePhoto") && !camera.isRunning(); }))
        << "a narrow window has room for the entry alone";
    // The entry fills the window to the last pixel, which leaves no strip for the hidden camera.
    EXPECT_EQ(user.find<DictionaryViewController>().size(), window().size());
    window().resize(1280, 800);
    EXPECT_TRUE(eventually([&] { return user.visible("takePhoto") && camera.isRunning(); }));

    user.press(Qt::Key_Escape);
    EXPECT_FALSE(user.visible<DictionaryViewController>());
    EXPECT_EQ(user.find<VXCameraView>().window()->size(), QSize(1280, 800));
    // With the entry closed the camera takes back the full width, not just the part it had beside
    // the entry.
    EXPECT_EQ(camera.width(), 1280);
}

// An entry that the view could not lay out for minutes is shown cut, with a note that says so, and the window still
// answers the keyboard.
TEST_F(DesktopWindow, AHugeEntryIsShownCutAndTheWindowAnswers) {
    start();
    PGDictionaryPhraseModel phrase;
    phrase.sourcePhrase = "vast";
    // This makes 200,000 opening tags of five characters, none of them closed, and 20,000 times
    // eleven characters of text: 1,220,000 characters, nested as deep as the tags are many.
    phrase.optionString = QString("<div>").repeated(200'000) + QString("many words ").repeated(20'000);
    const QString note = strings::localizedFromTable("MLS_PageCut", "VXWebView");
    for (const QSize size : {QSize(1280, 800), QSize(414, 736)}) {
        window().resize(size);
        ASSERT_TRUE(eventually([&] { return window().size() == size; }));
        QElapsedTimer clock;
        clock.start();
        navigator().showDictionary(phrase);
        auto& page = user.find<VXWebView>();
        // The note has to be the very last text, after the point where the entry was cut, so that
        // a reader who scrolls to the end meets it.
        EXPECT_TRUE(page.toPlainText().endsWith(note));
        const QString name = QStringLiteral("entry-cut-%1x%2").arg(size.width()).arg(size.height());
        user.screenshot(name);
        // The time is written into the test's results and not held to a limit. It covers opening,
        // finding the page and the screenshot, but not the scrolling below.
        RecordProperty(name.toStdString() + " milliseconds", static_cast<int>(clock.elapsed()));
        page.verticalScrollBar()->setValue(page.verticalScrollBar()->maximum());
        user.screenshot(name + "-end");
        user.press(Qt::Key_Escape);
        // The entry must be gone before the next round, or the page found there could be the old
        // one, laid out for the other size.
        EXPECT_TRUE(eventually([&] { return !user.visible<DictionaryViewController>(); }));
    }
}

TEST_F(DesktopWindow, TheWindowOpensWhereItWasLeft) {
    start();
    EXPECT_EQ(window().size(), QSize(414, 736)) << "the first size, on a screen that has room for it";
    // Position and size both differ from the first start's, so the comparison after the restart
    // cannot succeed by falling back to the defaults.
    window().setGeometry(100, 80, 900, 640);
    window().close();
    restart();
    EXPECT_EQ(window().geometry(), QRect(100, 80, 900, 640));

    // Ended without closing, as a kill or the end of the session ends it, it still opens where it was last put.
    window().setGeometry(60, 40, 700, 760);
    // The event loop runs on for a second. No close follows, so the new place must have been
    // stored within that time for the restart to find it.
    QTest::qWait(1000);
    restart();
    EXPECT_EQ(window().geometry(), QRect(60, 40, 700, 760));
}

TEST_F(DesktopWindow, TheDesktopsKeysWorkOnEveryScreen) {
    start();
    user.press(Qt::Key_F, Qt::ControlModifier);
    auto& search = user.find<QLineEdit>("search");
    EXPECT_TRUE(search.hasFocus());
    user.type("garden");
    user.press(Qt::Key_F, Qt::ControlModifier);
    // After the first Ctrl+F the field has the focus but no word. The second press must keep the
    // typed word and select it, not clear it.
    EXPECT_EQ(search.selectedText(), "garden") << "a second Ctrl+F selects the word to be typed over";

    user.press(Qt::Key_Escape);
    EXPECT_TRUE(user.visible("takePhoto"));
    user.press(Qt::Key_F1);
    EXPECT_TRUE(user.find<VXWebViewController>().isVisible());
    user.press(Qt::Key_Escape);

    // Each key must hide the window, so the program is started anew after each one; the check at
    // the top of the loop makes sure that the second key meets a visible window.
    for (const Qt::Key key : {Qt::Key_Q, Qt::Key_W}) {
        ASSERT_TRUE(window().isVisible());
        user.press(key, Qt::ControlModifier);
        EXPECT_FALSE(window().isVisible());
        restart();
    }
}

// Tab goes through the camera screen as it is read: the header, the lens, the list, then the tab bar; Shift+Tab the
// other way. In a wide window the list stands beside the lens, and still comes after it.
TEST_F(DesktopWindow, TabFollowsTheScreenAsItIsRead) {
    start(photographOf("garden"));
    ASSERT_TRUE(user.sees("花園"));
    const QStringList named{"searchDictionary", "fromLanguage", "swapLanguages", "toLanguage", "closeTip",
                            "pickImage",        "takePhoto",    "pausePreview",  "candidates", "fullText",
                            "bookmarks",        "history",      "settings"};
    // Presses Tab and notes the named controls in the order of their first visit. Other widgets
    // that take the focus, or no focus at all, are passed over, and a second visit on the next way
    // round adds nothing.
    const auto focusedAfter = [&](Qt::KeyboardModifiers modifiers) {
        QStringList seen;
        // Thirteen names give 39 presses, which leaves room for widgets that are not in the list
        // and still goes round the whole screen.
        for (int press = 0; press < 3 * named.size(); ++press) {
            user.press(Qt::Key_Tab, modifiers);
            const QString name = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
            if (named.contains(name) && !seen.contains(name)) seen << name;
        }
        return seen;
    };
    for (const QSize size : {QSize(414, 736), QSize(1280, 800)}) {
        SCOPED_TRACE(qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
        window().resize(size);
        ASSERT_TRUE(eventually([&] { return window().size() == size; }));
        user.find("searchDictionary").setFocus();
        QStringList forward = focusedAfter(Qt::NoModifier);
        // The walk begins on the first control, and Tab leaves it at once. It is therefore noted
        // last, when the round closes: fromLanguage, and so on to settings, then searchDictionary.
        EXPECT_EQ(forward, QStringList(named.begin() + 1, named.end()) << named.front());
        user.find("searchDictionary").setFocus();
        QStringList backward = focusedAfter(Qt::ShiftModifier);
        // Going backwards from searchDictionary the first stop is settings and the last is
        // searchDictionary itself, so the reversed list must equal the named one without any
        // shift.
        std::reverse(backward.begin(), backward.end());
        EXPECT_EQ(backward, named);
    }
}

TEST_F(DesktopWindow, TheArrowsMoveAPictureUsedAsTheCamera) {
    start(QImage(Bundle::main().pathForResource("SamplePage", "svg").value()));
    // Polls the label under the lens. While no label is visible the pointer is null, which counts
    // as not yet and is tried again.
    const auto bubbleShows = [&](const QString& word) {
        return eventually([&] {
            const QLabel* source = user.visible<QLabel>("sourcePhrase");
            return source && source->text() == word;
        });
    };
    ASSERT_TRUE(bubbleShows("garden"));
    user.press(Qt::Key_Down);
    user.press(Qt::Key_Right);
    EXPECT_TRUE(bubbleShows("apple")) << qPrintable(user.texts().join('|'));
    // The opposite keys must undo the two moves, so that the lens stands over the first word
    // again.
    user.press(Qt::Key_Up);
    user.press(Qt::Key_Left);
    EXPECT_TRUE(bubbleShows("garden"));
}

// While the candidate list has the focus, the arrows go through its rows rather than move the page.
TEST_F(DesktopWindow, TheArrowsGoThroughTheCandidatesWhileTheyHaveTheFocus) {
    start(QImage(Bundle::main().pathForResource("SamplePage", "svg").value()));
    auto& candidates = user.find<VXTableView>("candidates");
    // Two rows must be there before the second one's text is read, since the row's model is
    // dereferenced without a test.
    ASSERT_TRUE(eventually([&] { return candidates.rowCount() >= 2; }));
    const QString second = candidates.rowModelAt({0, 1})->text;
    candidates.setFocus(Qt::TabFocusReason);
    user.press(Qt::Key_Down);
    user.press(Qt::Key_Return);
    // The text noted before the key presses is compared with the search field of the entry that
    // Return opened, which tells that the second row was taken and not the first.
    EXPECT_EQ(user.find<QLineEdit>().text(), second);
}

// Return keeps a bookmark being edited, as it would close a dialog with its default button; Esc leaves it unkept.
TEST_F(DesktopWindow, ReturnKeepsTheBookmarkBeingEdited) {
    start();
    PGDictionaryPhraseModel phrase;
    phrase.sourcePhrase = "garden";
    phrase.targetPhrase = "花園";
    phrase.sourceLanguage = "en";
    phrase.targetLanguage = "zh-TW";
    // Esc has to come first. Both rounds use the same phrase, so a bookmark kept by Return would
    // still be stored when the Esc round expects none.
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        navigator().showBookmarkEditor(PGBookmarkDataModel::bookmarkModelFromDictionaryPhrase(phrase));
        user.find("done");
        user.press(key);
        EXPECT_TRUE(eventually([&] { return !user.visible("done"); }));
        // One comparison serves both keys: after Esc no bookmark may be found and the right side
        // is false, after Return one must be found and it is true.
        EXPECT_EQ(services().bookmarks.bookmarkModelFromDictionaryPhrase(phrase).has_value(), key == Qt::Key_Return);
    }
}

TEST_F(DesktopWindow, PlusAndMinusZoomAStill) {
    start();
    user.click("pickImage");
    user.chooseFile(fileOf(photographOf("the river is wide")));
    auto& photo = user.find<VXImageScrollView>();
    const qreal fitted = photo.zoomScale();
    user.press(Qt::Key_Plus);
    EXPECT_GT(photo.zoomScale(), fitted);
    user.press(Qt::Key_Minus);
    // Minus has to undo Plus: the comparison forgives rounding in the last digits only, not a step
    // of a different size.
    EXPECT_DOUBLE_EQ(photo.zoomScale(), fitted);
}

// A picture dragged from a file manager opens as one chosen with the gallery button does; another file is told.
TEST_F(DesktopWindow, APictureDroppedOnTheCameraOpensAsAStill) {
    start(photographOf("garden"));
    const QString picture = fileOf(photographOf("the river is wide"));
    QFile text(QFileInfo(picture).dir().filePath("notes.txt"));
    // A write returns the number of bytes, here 6, or -1 on failure. Closing the file then brings
    // the buffered text to the disk before the program reads it.
    ASSERT_TRUE(text.open(QIODevice::WriteOnly) && text.write("garden") > 0);
    text.close();
    ASSERT_TRUE(user.dropFile(text.fileName()));
    EXPECT_TRUE(user.find<VXAlertView>().message().contains("not a picture"));
    user.click("alertDefault");

    ASSERT_TRUE(user.dropFile(picture));
    EXPECT_EQ(user.find<VXImageScrollView>().image().size(), photographOf("the river is wide").size());
}

// "Open with" in a file manager names the files after the options, as the desktop entry's %F asks.
TEST_F(DesktopWindow, APictureNamedOnTheCommandLineOpensAsAStill) {
    const QImage page = photographOf("the river is wide");
    const QString camera = fileOf(photographOf("garden"), "camera.png");
    // Two pictures are named after the options. The size checked below is that of the first,
    // page.png, so the second must not take its place.
    launch(parseCommandLine({"polyglossarium", "--quick-start", "--camera", camera, fileOf(page, "page.png"),
                             fileOf(photographOf("garden"), "second.png")})
               .value());
    // The guide does not have to appear here, so its button is clicked only if it shows.
    if (user.visible("guideConfirm")) user.click("guideConfirm");
    ASSERT_TRUE(user.visible<VXImageScrollView>());
    EXPECT_EQ(user.find<VXImageScrollView>().image().size(), page.size());

    // A file that is there but no picture is told in the window.
    QFile text(QFileInfo(camera).dir().filePath("notes.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly) && text.write("garden") > 0);
    text.close();
    launch(parseCommandLine({"polyglossarium", "--quick-start", "--camera", camera, text.fileName()}).value());
    EXPECT_TRUE(user.find<VXAlertView>().message().contains("not a picture"));
}

TEST_F(DesktopWindow, TheCameraLetsGoWhileTheWindowIsMinimised) {
    start(photographOf("garden"));
    auto& camera = user.find<VXCameraView>();
    // Waits for a running camera first; otherwise the check after minimising would pass on a
    // camera that had not started yet.
    ASSERT_TRUE(eventually([&] { return camera.isRunning() && !camera.isPaused(); }));
    window().showMinimized();
    EXPECT_TRUE(eventually([&] { return !camera.isRunning(); }));
    window().showNormal();
    EXPECT_TRUE(eventually([&] { return camera.isRunning() && !camera.isPaused(); }));
}

// Two cameras, as a laptop with one on the desk has, each looking at its own page. The one on the desk may be busy.
class TwoCameras : public FrameSource {
public:
    // The empty name is no camera's, so the choice falls to the first one. This also makes the
    // first view, so the methods below never meet a null one.
    TwoCameras() { setCameraDeviceName({}); }

    QStringList cameraNames() const override { return {"Integrated Camera", "Desk Camera"}; }
    void setCameraDeviceName(const QString& name) override {
        // An unknown name, such as that of a camera no longer plugged in, gives the integrated
        // camera instead of an error.
        chosen_ = cameraNames().contains(name) ? name : cameraNames().front();
        // Each camera is known by the word on its page: "window" for the desk, "garden" for the
        // other. The old view is destroyed here, and its connection goes with it, which is why the
        // new one is connected again. The new view is not started here.
        view_ = std::make_unique<PictureSource>(photographOf(chosen_ == "Desk Camera" ? "window" : "garden"));
        connect(view_.get(), &FrameSource::frameArrived, this, &FrameSource::frameArrived);
    }
    QString cameraDeviceName() const override { return chosen_; }

    bool start() override {
        // A timer of zero delivers the failure from the event loop, after start() has returned.
        // The view starts all the same and its result is returned, so the failure is known by the
        // signal alone. With this object as context, nothing is sent once it is destroyed.
        if (deskIsBusy && chosen_ == "Desk Camera") QTimer::singleShot(0, this, &FrameSource::failed);
        return view_->start();
    }
    void stop() override { view_->stop(); }
    void captureStill(float bias, StillHandler handler) override { view_->captureStill(bias, std::move(handler)); }
    bool isMovable() const override { return true; }
    void moveScene(QPointF distance) override { view_->moveScene(distance); }
    void setAimPoint(QPointF point) override { view_->setAimPoint(point); }

    // Shared by all objects of the class, because the test hands over a factory and never holds
    // the source that the program uses.
    static inline bool deskIsBusy = false;

private:
    QString chosen_;
    std::unique_ptr<PictureSource> view_;
};

TEST_F(DesktopWindow, TheChosenCameraIsKeptAndABusyOneIsSaidSo) {
    const auto bubbleShows = [&](const QString& word) {
        return eventually([&] {
            const QLabel* source = user.visible<QLabel>("sourcePhrase");
            return source && source->text() == word;
        });
    };
    // The factory's sources begin with the integrated camera. Reading "window" after a restart
    // therefore shows that the program stored the name and chose it again.
    launch({.makeFrameSource = [] { return std::make_unique<TwoCameras>(); }, .offlineAtFirstStart = true});
    user.click("guideConfirm");
    ASSERT_TRUE(bubbleShows("garden")) << qPrintable(user.texts().join('|'));
    user.click("switchCamera");
    EXPECT_TRUE(bubbleShows("window"));
    restart();
    EXPECT_TRUE(bubbleShows("window")) << "the choice is kept";

    TwoCameras::deskIsBusy = true;
    restart();
    EXPECT_TRUE(user.sees("Another program may be using it"));
    user.click("alertDefault");
    // Leaving the camera screen and coming back starts the camera once more, so the message has to
    // appear a second time.
    user.click("history");
    user.click("back");
    EXPECT_TRUE(user.sees("Another program may be using it")) << "said again at every failure";
    user.click("alertDefault");
    // The flag outlives this test. The checks since it was set are EXPECTs, so a failed one still
    // reaches this line.
    TwoCameras::deskIsBusy = false;
}

TEST_F(DesktopWindow, ClosingDuringLongWorkAsksAndWaitsForIt) {
    start();
    // The task stays registered until its key is removed below, which stands for work that does
    // not end by itself while the window is being closed.
    ASSERT_TRUE(services().backgroundTasks.addTaskWithKey("export"));
    window().close();
    EXPECT_TRUE(window().isVisible());
    EXPECT_TRUE(user.find<VXAlertView>().message().contains("still going on"));
    user.click("alertCancel");
    EXPECT_TRUE(window().isVisible());

    window().close();
    user.click("alertDefault");
    // The window disappears although the task is still registered: agreeing to close hides it at
    // once, while the work goes on.
    EXPECT_FALSE(window().isVisible());
    services().backgroundTasks.removeTaskWithKey("export");
    window().close();
}

// A window that can be seen keeps the camera live while another program has the keys. With no window manager, the
// program's window never has them: the program reads all the same, and keeps what it reads in the history.
TEST(CommandLine, TheCameraReadsInAWindowThatNeverHasTheKeys) {
    const QString xvfb = QStandardPaths::findExecutable("xvfb-run");
    if (xvfb.isEmpty()) GTEST_SKIP() << "there is no Xvfb";
    const TempDir scratch;
    const QString home = QString::fromStdString(scratch.path());
    const QString picture = home + "/garden.png";
    ASSERT_TRUE(photographOf("garden").save(picture));

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // An inherited display or platform setting would lead the program past the virtual screen, to
    // the desktop or the platform on which the tests themselves run.
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(variable);
    // With a home inside the temporary folder the history starts empty, so a "garden" found there
    // was read in this run, and the user's own history is left alone.
    environment.insert("POLYGLOSSARIUM_HOME", home + "/home");
    environment.insert("XDG_RUNTIME_DIR", home);
    program.setProcessEnvironment(environment);
    // xvfb-run starts the program and a server of its own: all of them are one group, ended together below.
    program.setChildProcessModifier([] { ::setsid(); });
    program.start(xvfb, {"--auto-servernum", "--server-args=-screen 0 1280x800x24", PROGRAM, "--quick-start",
                         "--camera", picture});
    // This tells only that xvfb-run has started. Whether the program itself came up and read the
    // page is found out by polling its history.
    ASSERT_TRUE(program.waitForStarted());
    // The guard runs however the test is left. setsid makes the child the leader of a new group,
    // whose number is the child's process id, and a negative number addresses the whole group.
    const auto endAll = qScopeGuard([&] {
        ::kill(-static_cast<pid_t>(program.processId()), SIGTERM);
        if (!program.waitForFinished(5000)) ::kill(-static_cast<pid_t>(program.processId()), SIGKILL);
        program.waitForFinished();
    });
    const QString folder = home + "/home/Library/Polyglossarium";
    const auto hasRead = [&] {
        // The program makes this file in its own time. Until it exists the answer is no, and no
        // controller is opened on the folder.
        if (!QFileInfo::exists(folder + "/HistoryDB.db")) return false;
        // A new controller at each poll reads what the other process has written since the last
        // one.
        const auto entries = PGHistoryDataController(folder).getHistoryModels();
        return std::ranges::any_of(entries, [](const auto& entry) { return entry.sourcePhrase == "garden"; });
    };
    // The fifteen seconds have to cover the start of the virtual screen, the start of the program
    // and the reading of the page.
    EXPECT_TRUE(eventually(hasRead, std::chrono::seconds(15))) << program.readAllStandardError().toStdString();
}

TEST(CommandLine, HelpAndVersionNeedNoDisplay) {
    for (const char* option : {"--help", "--version"}) {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // With no display to be found, a program that opened its window system before it looked at
        // the options would fail here.
        for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(variable);
        program.setProcessEnvironment(environment);
        program.start(QCoreApplication::applicationDirPath() + "/polyglossarium", {option});
        ASSERT_TRUE(program.waitForFinished());
        EXPECT_EQ(program.exitCode(), 0) << option << program.readAllStandardError().toStdString();
        // The text must come on standard output, where a pipe can take it; text on the error
        // stream alone would not do.
        EXPECT_FALSE(program.readAllStandardOutput().isEmpty()) << option;
    }
}

}  // namespace
}  // namespace pg::test
