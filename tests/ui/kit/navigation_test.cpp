/*
 * Drives the navigation window and the views shown over its screens through a simulated user, and
 * checks what is visible, which hooks ran and which answers came back. The tests share the
 * fixture's window and log, and clear the log where only later hooks matter. Much turns on who
 * gets the input: an alert, a busy view or an open drawer must take a click or Escape before the
 * screen beneath does. Where an effect may come only after events are handled, the tests wait with
 * eventually().
 */
#include <QLabel>
#include <QLineEdit>
#include <QTextLayout>
#include <thread>

#include "tests/ui/kit/kit_fixture.h"
#include "ui/kit/alert_view.h"
#include "ui/kit/busy_view.h"
#include "ui/kit/button.h"
#include "ui/kit/guide_controller.h"
#include "ui/kit/scroll_tab_controller.h"
#include "ui/kit/select_controller.h"
#include "ui/kit/side_menu_controller.h"
#include "ui/kit/toast.h"

namespace pg::test {
namespace {

using testing::ElementsAre;

TEST_F(Kit, HooksTellBeingCoveredFromLeaving) {
    push("root");
    log.clear();
    // Becomes null when the screen is destroyed, which may happen some time after the click.
    const QPointer<ProbeScreen> second = push("second");
    user.click("back");
    EXPECT_THAT(log,
                ElementsAre("root will be covered", "second will appear", "root did disappear", "second did appear",
                            "second will leave", "root will appear", "second did disappear", "root did appear"));
    EXPECT_TRUE(eventually([&] { return !second; }));

    // The root is now the only screen, and Escape must not remove it.
    user.press(Qt::Key_Escape);
    EXPECT_EQ(window.viewControllers().size(), 1);
}

TEST_F(Kit, AScreenBesideTheRootLeavesItOnScreenInAWideWindow) {
    window.resize(1280, 800);
    ProbeScreen* root = push("root");
    // Built by hand instead of with the fixture's push(), because besideRoot must be set before
    // the window takes the screen.
    auto side = std::make_unique<ProbeScreen>("side", new QWidget, log);
    side->besideRoot = true;
    log.clear();
    ProbeScreen* beside = window.push(std::move(side));
    // The root is told that it is covered and then that it appears again, so its hooks run in full
    // even though it ends up on screen.
    EXPECT_THAT(log, ElementsAre("root will be covered", "side will appear", "root did disappear", "side did appear",
                                 "root will appear", "root did appear"));
    EXPECT_TRUE(root->isVisible() && beside->isVisible());
    EXPECT_FALSE(root->geometry().intersects(beside->geometry()));
    EXPECT_EQ(root->width() + beside->width(), 1280);

    // A screen over the one beside covers the root too, and a narrow window has room for one screen.
    log.clear();
    push("third");
    EXPECT_FALSE(root->isVisible());
    user.press(Qt::Key_Escape);
    EXPECT_TRUE(root->isVisible());
    // At 800 pixels the screen beside takes the whole window and the root hides; at 1280 both have
    // room again.
    window.resize(800, 600);
    EXPECT_FALSE(root->isVisible());
    EXPECT_EQ(beside->size(), window.size());
    window.resize(1280, 800);
    EXPECT_TRUE(root->isVisible());

    // Cleared so that the count below covers only the closing of the screen beside.
    log.clear();
    user.press(Qt::Key_Escape);
    EXPECT_EQ(root->size(), window.size());
    EXPECT_EQ(log.count("root did disappear"), 0) << "the root never left";
}

TEST_F(Kit, AScreenMayLeaveFromItsOwnHook) {
    ProbeScreen* root = push("root");
    ProbeScreen* second = push("second");
    push("third");
    // The Escape removes the third screen, which makes the second appear and leave from within its
    // own hook. The window must bear this second change in the middle of the first and end at the
    // root.
    second->onAppear = [second] { second->goBack(); };
    user.press(Qt::Key_Escape);
    EXPECT_EQ(window.topViewController(), root);
    EXPECT_TRUE(root->isVisible());
}

TEST_F(Kit, GoingBackToAScreenLeavesThoseAboveIt) {
    ProbeScreen* root = push("root");
    ProbeScreen* second = push("second");
    ProbeScreen* third = push("third");
    ProbeScreen* fourth = push("fourth");
    // The third screen goes along with the fourth, though only the fourth asked to leave.
    fourth->goBackToViewController(second);
    EXPECT_THAT(window.viewControllers(), ElementsAre(root, second));
    EXPECT_TRUE(eventually([&] { return second->isVisible(); }));

    // A screen that is not in the stack, or the screen itself, leaves just the top one.
    third = push("third");
    ProbeScreen outside("outside", new QWidget, log);
    third->goBackToViewController(&outside);
    EXPECT_THAT(window.viewControllers(), ElementsAre(root, second));
    second->goBackToViewController(second);
    EXPECT_THAT(window.viewControllers(), ElementsAre(root));
}

TEST_F(Kit, AnAlertKeepsInputFromTheScreenAndChecksItsText) {
    push("root");
    ProbeScreen* screen = push("Tags");
    QString answer;
    auto* alert = new VXAlertView(screen, "New tag", "Tags group <b>your</b> bookmarks.");
    QLineEdit* field = alert->addTextField({}, "Name");
    alert->addAction("Cancel", VXAlertView::Role::Cancel, [&] { answer = "cancelled"; });
    // Reads the field when the action runs, so the answer is the text typed by then.
    alert->addAction("Add", VXAlertView::Role::Default, [&answer, field] { answer = field->text(); });
    alert->setTextCheck([](const QString& text) { return !text.isEmpty(); });
    alert->present();

    // The first alert is still open, so a second one is refused.
    EXPECT_FALSE(VXAlertView::showWithMessage(screen, {}, "a second alert"));
    // Neither key nor click may get through: the alert keeps the click from the back button, and
    // the text check stops Return while the field is empty.
    user.click("back");
    user.press(Qt::Key_Return);
    EXPECT_EQ(window.topViewController(), screen);
    EXPECT_EQ(answer, "");

    user.type("Travel");
    user.screenshot("kit-alert");
    user.press(Qt::Key_Return);
    EXPECT_EQ(answer, "Travel");
    EXPECT_TRUE(VXAlertView::canAlert(screen));

    // With the alert gone, Escape reaches the screen again and leaves it.
    user.press(Qt::Key_Escape);
    EXPECT_NE(window.topViewController(), screen);
}

// A long path is one word to the text layout; the card must show all of it, broken over lines, not cut at its edges.
TEST_F(Kit, AnAlertShowsALongPathWhole) {
    push("root");
    ProbeScreen* screen = push("owner");
    const QString path =
        "/home/someone/.local/share/Polyglossarium/Preferences/org.example.polyglossarium.plist."
        "damaged-copy-with-a-name-longer-than-the-card";
    auto* alert = new VXAlertView(screen, {}, "The file as it was is in “" + path + "”.");
    alert->addAction("OK", VXAlertView::Role::Default);
    alert->present();
    user.screenshot("kit-alert-long-path");
    // The alert must give back the message as it was passed in, whatever its labels do to break
    // it.
    EXPECT_EQ(alert->message(), "The file as it was is in “" + path + "”.");
    for (const QLabel* label : alert->findChildren<QLabel*>()) {
        if (label->isHidden()) continue;
        // The minimum hint is at least as wide as the longest piece that cannot be broken, so a
        // hint wider than the label would mean text cut at the edge.
        EXPECT_LE(label->minimumSizeHint().width(), label->width()) << qPrintable(label->text());
        EXPECT_LE(label->width(), label->parentWidget()->width());
    }
    user.press(Qt::Key_Return);
}

// Where a name must break, it breaks at its separators, never between the name and its ending.
TEST_F(Kit, AnAlertKeepsAFileNameWithItsEnding) {
    push("root");
    ProbeScreen* screen = push("owner");
    // The name stands at every place along the line, so that wherever the line must break, it meets the name.
    std::vector<std::pair<QString, QString>> cases;
    // Each step moves the name one letter further along the line, which gives 60 cases from 30
    // shifts and two names.
    for (int shift = 0; shift < 30; ++shift) {
        const QString before = "It is saved as " + QString(shift, u'm') + ' ';
        cases.emplace_back(before + "2026-12-30-003240.vxbm in /home/someone/Documents.", "vxbm");
        cases.emplace_back(before + "some_rather_long_dictionary_name.tar.bz2", "bz2");
    }
    for (const auto& [message, ending] : cases) {
        SCOPED_TRACE(qPrintable(message));
        auto* alert = new VXAlertView(screen, {}, message);
        alert->addAction("OK", VXAlertView::Role::Default);
        alert->present();
        // One shift of the first name is enough for a picture.
        if (message.contains(" mmmmmmmmmm 2026")) user.screenshot("kit-alert-file-name");
        const QLabel* shown = nullptr;
        for (const QLabel* label : alert->findChildren<QLabel*>())
            if (label->isVisible() && label->text().contains(ending)) shown = label;
        ASSERT_TRUE(shown);
        // A label does not tell where its lines break, so its text is laid out again with the same
        // font and width.
        QTextLayout layout(shown->text(), shown->font());
        QTextOption option;
        // Breaks at a word boundary where there is one, and inside a word only when the word does
        // not fit the line.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        QStringList lines;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width decides how much text the line takes, so it is set before the start and
            // length are read.
            line.setLineWidth(shown->width());
            // Zero-width spaces mark places where a break is allowed. They are taken out so that
            // the check below sees the visible letters first.
            lines << shown->text().mid(line.textStart(), line.textLength()).remove(QChar(0x200B));
        }
        layout.endLayout();
        // A text that fits on one line would pass the next check without testing anything.
        EXPECT_GT(lines.size(), 1) << "the case is long enough to break";
        // A line that starts with `vxbm` would mean a break between the dot and the ending.
        for (const QString& line : lines) EXPECT_FALSE(line.startsWith(ending)) << qPrintable(lines.join('|'));
        user.press(Qt::Key_Return);
    }
}

TEST_F(Kit, AnAlertGoesUnansweredWithItsOwner) {
    push("root");
    ProbeScreen* screen = push("owner");
    bool answered = false;
    VXAlertView::showWithMessage(screen, {}, "message", [&] { answered = true; });
    // The owner leaves while its alert is open; the alert must go too, without running its
    // callback.
    screen->goBack();
    EXPECT_TRUE(eventually([&] { return !user.visible<VXAlertView>(); }));
    EXPECT_FALSE(answered);
}

TEST_F(Kit, ABusyViewTakesMessagesFromWorkersAndCancelsOnce) {
    push("root");
    ProbeScreen* screen = push("Export");
    auto* busy = new VXCancelBusyView(screen);
    int cancels = 0;
    QObject::connect(busy, &VXCancelBusyView::cancelled, [&] { ++cancels; });
    // The message is posted from another thread, and the join makes sure that it has been posted
    // before the check.
    std::thread([] { VXBusyView::postMessage("Uploading your bookmarks, 40 %"); }).join();
    EXPECT_TRUE(user.sees("Uploading"));
    PGToastController::showMessageToastFromSuperView(screen, "first");
    PGToastController::showMessageToastFromSuperView(screen, "Copied to the clipboard");
    // A new toast replaces the one before it instead of standing beside it.
    EXPECT_FALSE(user.texts().contains("first"));
    user.screenshot("kit-busy");

    user.click("busyCancel");
    // A second request to cancel must neither signal again nor leave the screen beneath.
    user.press(Qt::Key_Escape);
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(window.topViewController(), screen);
}

// A message keeps its place in the middle of the window's foot while the window is resized under it.
TEST_F(Kit, AToastFollowsTheWindowsSize) {
    ProbeScreen* screen = push("Export");
    // Twenty seconds, so that the toast is still there after both resizes.
    PGToastController::showMessageToastFromSuperView(screen, "Copied to the clipboard", std::chrono::seconds(20));
    const auto& toast = user.find<PGToastController>();
    for (const QSize size : {QSize(1280, 800), QSize(360, 600)}) {
        window.resize(size);
        ASSERT_TRUE(eventually([&] { return window.size() == size; }));
        // Put into the window's coordinates, so that it can be compared with the window whatever
        // the toast's parent is.
        const QRect place(toast.mapTo(&window, QPoint()), toast.size());
        EXPECT_NEAR(place.center().x(), size.width() / 2, 1);
        EXPECT_TRUE(window.rect().contains(place));
        // QRect::bottom() is the last row inside the rectangle, so one more is taken off: in a
        // screen 600 high, a bottom of 519 leaves 80 rows.
        EXPECT_EQ(screen->height() - place.bottom() - 1, 80) << "as far from the foot as when it appeared";
    }
}

TEST_F(Kit, ADropDownListAnswersWithTheIdentifierOrNotAtAll) {
    ProbeScreen* screen = push("Sort");
    QStringList chosen;
    // Both rows carry the same text, so only the identifier can tell which one was chosen.
    const auto open = [&] {
        VXSelectController::showFromViewController(
            screen,
            {{"new", "Same text", {}, "schedule", true}, {"old", "Same text", "Detail", "history", false, true}},
            [&](const QString& identifier) { chosen << identifier; }, &user.find("back"));
    };
    open();
    user.screenshot("kit-select");
    user.choose("old");
    open();
    // A click beside the list closes it without an answer, so the one from the first opening stays
    // alone.
    user.clickAt(window, {200, 700});
    EXPECT_FALSE(user.visible<VXSelectController>());
    EXPECT_THAT(chosen, ElementsAre("old"));
}

TEST_F(Kit, AGuideFinishesAfterItsLastStep) {
    ProbeScreen* screen = push("Guide");
    bool finished = false;
    VXGuideController::manuallyShowGuideWithViewController(
        screen,
        {{&user.find("back"), "This arrow takes you back to where you came from."}, {&user.find("title"), "Two"}},
        [&] { finished = true; });
    user.screenshot("kit-guide");
    // The first confirmation only moves on to the second step; the callback waits for the
    // confirmation of the last.
    user.click("guideConfirm");
    EXPECT_TRUE(user.sees("Two"));
    EXPECT_FALSE(finished);
    user.click("guideConfirm");
    EXPECT_TRUE(finished);
}

TEST_F(Kit, EscapeClosesTheDrawerBeforeItLeavesTheScreen) {
    push("root");
    auto* tabs = new VXScrollTabController;
    tabs->addPage("Words", new QWidget);
    tabs->addPage("Sentences", new QWidget);
    auto* menu = new VXSideMenuController(tabs, new QWidget);
    ProbeScreen* screen = push("Bookmarks", menu);
    // The second tab is chosen first, so that a click getting through to the first tab would show
    // as a change of index.
    user.click("tab1");
    user.screenshot("kit-tabs");

    menu->toggleLeftViewController();
    // The open drawer takes this click, and the tab beneath must not change.
    user.click("tab0");
    EXPECT_EQ(tabs->currentTabIndex(), 1);
    // One Escape closes the drawer and nothing more, so the screen is still on top.
    user.press(Qt::Key_Escape);
    EXPECT_FALSE(menu->isLeftViewOpen());
    EXPECT_EQ(window.topViewController(), screen);
}

}  // namespace
}  // namespace pg::test
