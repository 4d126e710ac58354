/*
 * Drives the kit's widgets with simulated clicks, drags and keys, and checks what they report,
 * show or paint. A Kit test builds a widget, puts it in the window with push(), connects its
 * signal to a local variable, acts through `user` and compares what was collected, so the order of
 * entries matters as much as their values. Tests of drawing grab a widget into an image and read
 * single pixels instead. The plain tests at the end call helper functions directly and need no
 * window.
 */
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>

#include "tests/support/temp_dir.h"
#include "tests/ui/kit/kit_fixture.h"
#include "ui/kit/button.h"
#include "ui/kit/icons.h"
#include "ui/kit/image_picker.h"
#include "ui/kit/image_scroll_view.h"
#include "ui/kit/magnifier_view.h"
#include "ui/kit/picker_view.h"
#include "ui/kit/view_helpers.h"
#include "ui/kit/web_view.h"

namespace pg::test {
namespace {

using testing::ElementsAre;

// Each text is the title and the row's number, so a row can be clicked by a name unique in the
// table: row 4321 of section "B" is "B4321". A count of 0 gives a section with a title and no
// rows.
VXSectionModel numberedRows(const QString& title, int count) {
    VXSectionModel section{.title = title};
    for (int row = 0; row < count; ++row)
        section.rowModels.push_back({.row = row, .text = title + QString::number(row)});
    return section;
}

// A new QImage holds undefined pixels until it is filled. RGB32 has no transparency, so a pixel
// read back compares equal to the plain opaque colour.
QImage filled(QSize size, Qt::GlobalColor color) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

TEST_F(Kit, ALongTableHasCellsOnlyForTheRowsInView) {
    auto* table = new VXTableView;
    // The empty section in the middle is what the Down key has to step over: from the last row of
    // section 0 it must land on {2, 0}, with no stop in section 1.
    table->setSections({numberedRows("A", 5000), {}, numberedRows("B", 5000)});
    push("List", table);
    std::vector<IndexPath> selected;
    QObject::connect(table, &VXTableView::rowSelected, [&](IndexPath path) { selected.push_back(path); });

    user.clickRow("A4999");
    user.press(Qt::Key_Down);
    user.press(Qt::Key_Return);
    user.clickRow("B4321");
    EXPECT_THAT(selected, ElementsAre(IndexPath{0, 4999}, IndexPath{2, 0}, IndexPath{2, 4321}));
    // Both ends of 10,000 rows have been visited by now, so cells that were kept after scrolling
    // away would show in this count.
    EXPECT_LT(table->findChildren<VXTableViewCell*>().size(), 20);
}

// Tabbing into a list shows a row where the keys act, the first whole one in view, and Return opens it.
TEST_F(Kit, AListReachedByTabOpensItsFirstWholeRowOnReturn) {
    auto* table = new VXTableView;
    VXSectionModel untitled = numberedRows("A", 50);
    // Without a title there is no header to shift the rows, so the scroll position below can be
    // worked out from the row height alone.
    untitled.title.clear();
    table->setSections({untitled});
    push("List", table);
    std::vector<IndexPath> selected;
    QObject::connect(table, &VXTableView::rowSelected, [&](IndexPath path) { selected.push_back(path); });
    // Ten rows and 5 pixels are scrolled away: row 10 is cut at the top, and row 11 is the first
    // whole one.
    table->verticalScrollBar()->setValue(10 * table->rowHeight() + 5);

    // Other widgets of the window may come first in the tab order, so Tab is pressed until the
    // table has the focus, five times at most.
    for (int press = 0; press < 5 && !table->hasFocus(); ++press) user.press(Qt::Key_Tab);
    ASSERT_TRUE(table->hasFocus());
    user.press(Qt::Key_Return);
    // This Tab takes the focus away. The second Return must then add nothing, which leaves {0, 11}
    // as the single entry.
    user.press(Qt::Key_Tab);
    user.press(Qt::Key_Return);
    EXPECT_THAT(selected, ElementsAre(IndexPath{0, 11})) << "a list that the focus left acts on no row";
}

TEST_F(Kit, ASwitchInACellTakesTheClickAndMayReloadItsTable) {
    auto* table = new VXTableView(VXTableView::Style::Grouped);
    bool on = false;
    // The factory reads `on` each time it builds a cell, so cells built after a reload show the
    // new state. The switch rows share this one flag; section 1 gets button cells instead.
    table->setCellFactory([&](const VXRowModel& row, IndexPath path) -> QWidget* {
        if (path.section == 1) return new VXButtonTableViewCell(row.text, "Not signed in", "Sign in");
        auto* cell = new VXSwitchTableViewCell(row.text, on);
        cell->addIcon("photo_library");
        // The reload is asked for while the switch is still delivering its own signal, so the
        // table has to cope with replacing the very cell that the call came from.
        QObject::connect(cell->switchControl(), &VXSwitch::toggled, table, [&on, table](bool checked) {
            on = checked;
            table->reloadData();
        });
        return cell;
    });
    table->setSections({numberedRows("General", 3), numberedRows("Cloud", 2)});
    // A click on the switch must not count as a click on the row beneath it as well.
    QObject::connect(table, &VXTableView::rowSelected, [] { ADD_FAILURE() << "the row was selected as well"; });
    push("Settings", table);
    user.click(user.find<VXSwitch>());
    EXPECT_TRUE(on);
    user.screenshot("kit-grouped");
}

TEST_F(Kit, ADraggedRowStopsAtRowsThatCannotMove) {
    auto* table = new VXTableView;
    table->setSections({numberedRows("T", 5)});
    // Only row 0 is fixed. It can neither be dragged nor pushed down by a row dropped above it.
    table->setRowsMovable([](IndexPath path) { return path.row > 0; });
    push("Tags", table);
    std::vector<int> moves;
    QObject::connect(table, &VXTableView::rowMoved, [&](IndexPath from, IndexPath to) { moves = {from.row, to.row}; });

    // The pointer travels three row heights up from row 3, which would be row 0. The row stops at
    // 1, the first place below the fixed row, and T1 and T2 move down by one.
    user.drag(*table->cellAt({0, 3}), {100, 20}, {100, 20 - 3 * table->rowHeight()});
    EXPECT_THAT(moves, ElementsAre(3, 1));
    EXPECT_THAT(user.texts(table), ElementsAre("T0", "T3", "T1", "T2", "T4"));
}

TEST_F(Kit, AWheelTurnsByClickDragLetterAndKey) {
    auto* wheel = new VXPickerView;
    wheel->setRows({"Arabic", "Czech", "Danish", "Dutch", "English"});
    push("Wheel", wheel);
    std::vector<int> rows;
    QObject::connect(wheel, &VXPickerView::rowSelected, [&](int row) { rows.push_back(row); });
    // The signal is already connected, yet the expected list does not begin with 1: a row selected
    // by code is not reported, only one that the user chose.
    wheel->selectRow(1);

    const QPoint middle = wheel->rect().center();
    // From Czech (1), a click one row above the middle picks Arabic (0). Dragging 300 pixels up
    // runs past the end and stops at English (4). Each "d" goes to the next row with that letter,
    // Danish (2) and then Dutch (3); Home and End give 0 and 4.
    user.clickAt(*wheel, middle - QPoint(0, VXPickerView::kRowHeight));
    user.drag(*wheel, middle, middle - QPoint(0, 300));
    user.type("dd");
    user.press(Qt::Key_Home);
    user.press(Qt::Key_End);
    EXPECT_THAT(rows, ElementsAre(0, 4, 2, 3, 0, 4));
}

TEST_F(Kit, ADoubleClickZoomsAndAClickAnswersInPicturePixels) {
    auto* view = new VXImageScrollView;
    view->setImage(filled({2070, 3000}, Qt::white));
    push("Photo", view);
    std::vector<QPointF> taps;
    QObject::connect(view, &VXImageScrollView::tapped, [&](QPointF point) { taps.push_back(point); });

    // The picture is first shown at a fifth of its size, so the point (100, 300) of the image view
    // is pixel (500, 1500) of the picture.
    const QPoint spot = view->imageView()->mapToParent(QPoint(100, 300));
    user.doubleClickAt(*view, spot);
    EXPECT_EQ(view->zoomScale(), view->doubleTapZoomScale());
    // The zoom keeps the clicked pixel under the pointer, and the drag carries it 50 pixels to the
    // right. A click there must therefore still answer (500, 1500), give or take rounding.
    user.drag(*view, spot, spot + QPoint(50, 0));
    user.clickAt(*view, spot + QPoint(50, 0));
    // The tap may arrive some time after the click, so it is waited for. Exactly one may come:
    // neither the double click nor the drag counts as a tap.
    ASSERT_TRUE(eventually([&] { return !taps.empty(); }));
    ASSERT_EQ(taps.size(), 1U);
    EXPECT_NEAR(taps[0].x(), 500, 3);
    EXPECT_NEAR(taps[0].y(), 1500, 3);
}

TEST_F(Kit, TheLoupeEnlargesWhatIsAroundItsTarget) {
    QImage picture = filled({414, 600}, Qt::white);
    // The painter is a temporary that ends with this statement, so the drawing is finished before
    // the image is handed on. The square reaches 10 pixels from its centre (200, 300) to each
    // side.
    QPainter(&picture).fillRect(190, 290, 20, 20, Qt::red);
    auto* view = new VXImageScrollView;
    view->setImage(picture);
    auto* loupe = new VXMagnifierView(push("Loupe", view));
    loupe->setTargetView(view->imageView());
    loupe->setTargetPoint({200, 300});

    const QImage shown = loupe->grab().toImage();
    const QPoint middle = shown.rect().center();
    // Unenlarged, a point 16 pixels from the middle would lie outside the square and be white. Red
    // here and white at 25 pixels puts the enlargement between about 1.6 and 2.5.
    EXPECT_EQ(shown.pixelColor(middle + QPoint(16, -16)), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(middle + QPoint(25, 0)), QColor(Qt::white));
}

TEST_F(Kit, HtmlCannotShowFilesFromOutsideTheResources) {
    const TempDir folder;
    const QString secret = QString::fromStdString(folder.path() / "secret.png");
    // Were the picture not saved, nothing red could appear and the checks below would pass without
    // testing anything.
    ASSERT_TRUE(filled({400, 400}, Qt::red).save(secret));
    auto* view = new VXWebView;
    push("Entry", view);

    // The same file is named as a plain path, as a file URL, and by climbing with more "../" than
    // the path is likely to be deep. Each is tried as an image and as a table background, both
    // large enough to cover the pixel at (60, 60).
    for (const QString& source : {secret, "file://" + secret, QStringLiteral("../").repeated(20) + secret}) {
        for (const char* markup : {"<img width=300 height=300 src='%1'>",
                                   "<table width=300 background='%1'><tr><td><br><br><br><br><br></td></tr></table>"}) {
            view->setHtml(QString(markup).arg(source));
            EXPECT_NE(view->grab().toImage().pixelColor(60, 60), QColor(Qt::red)) << markup << qPrintable(source);
        }
    }
}

TEST_F(Kit, AFileThatIsNoPictureGetsAMessage) {
    const TempDir folder;
    QFile file(folder.path() / "notes.png");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The optional tells a callback that was given a null image from one that was never called:
    // the comparison below holds only if the callback ran.
    std::optional<QImage> picked;
    pickImage(push("Album"), [&](const QImage& image) { picked = image; });
    user.chooseFile(file.fileName());
    EXPECT_TRUE(user.sees("not a picture"));
    EXPECT_EQ(picked, QImage());
}

TEST(Icons, AreFoundByName) {
    EXPECT_TRUE(icons::exists("photo_camera"));
    EXPECT_FALSE(icons::exists("no_such_icon"));
}

TEST(ViewHelpers, ArrowsAndNumbering) {
    const QPolygonF arrow = views::bezierPathWithArrowFromPoint({0, 0}, {0, 10}, 2, 6, 4).toFillPolygon();
    // The head is 6 wide and 4 long: its base lies at 10 - 4 = 6, with corners 3 to each side of
    // the line. Further points of the outline are not checked.
    EXPECT_THAT(arrow, testing::IsSupersetOf({QPointF(0, 10), QPointF(3, 6), QPointF(-3, 6)}));
    // The prefix includes the space after the number, and a number counts only at the very start
    // of the text.
    EXPECT_EQ(views::numberingPrefixWithString("12) twelve"), "12) ");
    EXPECT_EQ(views::numberingPrefixWithString("see 12. above"), "");
}

// The first line starts at the inset, and wrapped ones under the text after the number.
TEST(ViewHelpers, NumberedTextHangsFromItsNumber) {
    QLabel label;
    views::setNumberingText(&label, "12. A step long enough to wrap onto a second line", 10);
    QTextDocument shown;
    shown.setHtml(label.text());
    const QTextBlockFormat paragraph = shown.begin().blockFormat();
    const qreal number = label.fontMetrics().horizontalAdvance("12. ");
    EXPECT_GT(number, 0);
    // The margin holds the wrapped lines and a negative indent pulls the first one back. With a
    // number 24 pixels wide, the margin is 34 and the indent -24, so the first line starts at 10.
    EXPECT_EQ(paragraph.leftMargin() + paragraph.textIndent(), 10);
    EXPECT_EQ(paragraph.leftMargin(), 10 + number);
    EXPECT_TRUE(label.wordWrap());
    EXPECT_EQ(shown.toPlainText(), "12. A step long enough to wrap onto a second line");

    // An empty text leaves the label as it was, rather than clearing it.
    QLabel unnumbered("before");
    views::setNumberingText(&unnumbered, "", 10);
    EXPECT_EQ(unnumbered.text(), "before");
}

TEST(ViewHelpers, TheSystemFontOfAPixelSizeIsSetByItsLowerCase) {
    // The size asked for is not the font's own pixelSize(), which comes out 1.9 times as large in
    // both cases.
    EXPECT_EQ(views::systemFontOfPixel(20).pixelSize(), 38);
    EXPECT_EQ(views::systemFontOfPixel(10).pixelSize(), 19);
}

}  // namespace
}  // namespace pg::test
