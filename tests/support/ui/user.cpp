/*
 * Finds widgets below the attached window and sends input to that window's handle at positions
 * mapped from them, so Qt decides which widget receives it. Waiting lookups go through
 * eventually(), and require() turns a miss into an exception. settle() runs the event loop around
 * actions, so that positions are taken after layout and effects have happened when a call returns.
 * A window must be attached before it is worked, since the members use window_ without checking
 * it.
 */
#include "tests/support/ui/user.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>

#include "ui/kit/select_controller.h"
#include "ui/kit/theme.h"

namespace pg::test {
namespace {

// Lets pending layouts and deletions happen, as they would between two actions of a person.
void settle() {
    // qWait() also carries out deleteLater(), which a plain processEvents() does not do here.
    QTest::qWait(1);
}

}  // namespace

bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    return QTest::qWaitFor(condition, static_cast<int>(timeout.count()));
}

User::User(QWidget* window) {
    theme::apply();
    if (window) attach(window);
}

void User::attach(QWidget* window) {
    window_ = window;
    window->show();
    window->activateWindow();
    require(QTest::qWaitForWindowActive(window), "window", "that is active");
}

void User::require(bool found, const char* kind, const QString& name) const {
    if (!found) {
        // The message lists the visible texts, so that the log of a failed test shows what state
        // the window was in.
        throw std::runtime_error(
            QStringLiteral("No %1 %2 on screen. It shows: %3").arg(kind, name, texts().join(" | ")).toStdString());
    }
}

QStringList User::texts(const QWidget* within) const {
    QStringList found;
    for (const QWidget* view : (within ? within : window_)->findChildren<QWidget*>()) {
        // QLabel and QAbstractButton have no common base with a text() of its own, so the text is
        // read below as a Qt property.
        const bool hasText = qobject_cast<const QLabel*>(view) || qobject_cast<const QAbstractButton*>(view);
        // Places where a long word may break are not seen.
        if (hasText && view->isVisible()) found << view->property("text").toString().remove(QChar(0x200B));
    }
    // Buttons that show only an icon have an empty text.
    found.removeAll(QString());
    return found;
}

bool User::sees(const QString& text) const {
    // filter() matches parts of a text: "Save" is also seen in "Save as".
    return eventually([&] { return !texts().filter(text).isEmpty(); });
}

QPoint User::inWindow(const QWidget& view, const QPoint& position) const {
    settle();
    return view.mapTo(window_, position);
}

void User::click(const QString& name) const {
    // It is looked for again once it has been laid out, since a list may have rebuilt its rows in the meantime, and
    // clicked before the events run again, which may rebuild them once more.
    find(name);
    settle();
    QWidget& view = find(name);
    QTest::mouseClick(window_->windowHandle(), Qt::LeftButton, {}, view.mapTo(window_, view.rect().center()));
    settle();
}

void User::click(QWidget& view) const {
    settle();
    clickAt(view, view.rect().center());
}

void User::clickAt(QWidget& view, const QPoint& position, Qt::MouseButton button) const {
    QTest::mouseClick(window_->windowHandle(), button, {}, inWindow(view, position));
    settle();
}

void User::doubleClickAt(QWidget& view, const QPoint& position) const {
    QTest::mouseDClick(window_->windowHandle(), Qt::LeftButton, {}, inWindow(view, position));
    settle();
}

void User::drag(QWidget& view, const QPoint& from, const QPoint& to) const {
    constexpr int kSteps = 8;
    const QPoint start = inWindow(view, from);
    QTest::mousePress(window_->windowHandle(), Qt::LeftButton, {}, start);
    // Multiplying before dividing keeps rounding from adding up, and step 8 lands on the target: a
    // drag of 80 pixels moves by 10, 20 and so on up to 80. The path is measured from the mapped
    // start, even if the view moves under the pointer.
    for (int step = 1; step <= kSteps; ++step)
        QTest::mouseMove(window_->windowHandle(), start + (to - from) * step / kSteps);
    QTest::mouseRelease(window_->windowHandle(), Qt::LeftButton, {}, start + to - from);
    settle();
}

void User::clickRow(const QString& text, Qt::MouseButton button) const {
    QWidget* cell = nullptr;
    // Runs again until a cell turns up, so a table may still be filling, or have no cell yet for a
    // row just scrolled to. If several visible tables hold the text, the last one visited sets the
    // cell.
    const auto scrollToRow = [&] {
        for (VXTableView* table : window_->findChildren<VXTableView*>()) {
            const auto path = table->indexPathForRowModel([&](const VXRowModel& row) { return row.text == text; });
            if (path && table->isVisible()) {
                table->scrollToRow(*path);
                cell = table->cellAt(*path);
            }
        }
        return cell != nullptr;
    };
    require(eventually(scrollToRow), "row", text);
    // The cell is used at once, with no settle() before it, because running events could rebuild
    // the rows and leave the pointer dangling.
    QTest::mouseClick(window_->windowHandle(), button, {}, cell->mapTo(window_, cell->rect().center()));
    settle();
}

void User::choose(const QString& identifier) const {
    const VXSelectController& list = find<VXSelectController>();
    // Looked up once, without waiting: the list has to hold its items when it shows. An item's
    // position is its row in section 0, so the third item is at {0, 2}.
    const auto item = std::ranges::find(list.items(), identifier, &SelectItem::identifier);
    require(item != list.items().end(), "choice", identifier);
    const IndexPath path{0, static_cast<int>(item - list.items().begin())};
    list.tableView()->scrollToRow(path);
    click(*list.tableView()->cellAt(path));
}

void User::chooseFile(const QString& path) const {
    QDialog& dialog = find<QFileDialog>();
    // This is the name of the input in Qt's own dialog, so a native dialog of the platform would
    // not have it.
    dialog.findChild<QLineEdit*>("fileNameEdit")->setText(path);
    dialog.accept();
    window_->activateWindow();
    settle();
}

void User::turnMouseWheel(QWidget& view, int notches) const {
    const QPoint position = inWindow(view, view.rect().center());
    QWidget* target = window_->childAt(position);
    if (!target) target = window_;
    // One notch is 120 units, so -3 notches give a vertical delta of -360.
    const QPoint delta(0, notches * QWheelEvent::DefaultDeltasPerStep);
    QWheelEvent event(target->mapFrom(window_, QPointF(position)), window_->mapToGlobal(QPointF(position)), {}, delta,
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
    settle();
}

void User::press(Qt::Key key, Qt::KeyboardModifiers modifiers) const {
    QTest::keyClick(window_->windowHandle(), key, modifiers);
    settle();
}

void User::type(const QString& text) const {
    for (const QChar character : text) {
        // Qt's key codes for Latin letters are those of the capitals, so "a" is sent with Key_A,
        // while the text of the event keeps its case.
        const auto key = static_cast<Qt::Key>(character.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Click, window_->windowHandle(), key, QString(character), Qt::NoModifier);
    }
    settle();
}

bool User::dropFile(const QString& path) const {
    const QPoint middle = window_->rect().center();
    QWidget* target = window_->childAt(middle);
    while (target && !target->acceptDrops()) target = target->parentWidget();
    if (!target) return false;
    QMimeData file;
    file.setUrls({QUrl::fromLocalFile(path)});
    // Mapped only after the climb to the view that takes drops, since the events carry positions
    // in that view's own coordinates.
    const QPoint at = target->mapFrom(window_, middle);
    QDragEnterEvent enter(at, Qt::CopyAction, &file, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    // As on a desktop, a view that refuses the drag on entry is never sent the drop.
    if (!enter.isAccepted()) return false;
    QDropEvent drop(at, Qt::CopyAction, &file, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    settle();
    return drop.isAccepted();
}

QStringList User::cutOffControls() const {
    settle();
    QStringList cut;
    for (const QWidget* view : window_->findChildren<QWidget*>()) {
        const bool control = qobject_cast<const QAbstractButton*>(view) || qobject_cast<const QLabel*>(view) ||
                             qobject_cast<const QLineEdit*>(view);
        const QRect inWindow(view->mapTo(window_, QPoint()), view->size());
        // A control scrolled wholly out of sight has an empty visible region and is not counted.
        // In a window 800 pixels wide, a button 60 wide at x 760 ends at 820 and is listed.
        if (control && view->isVisible() && !view->visibleRegion().isEmpty() && !window_->rect().contains(inWindow))
            cut << view->objectName() + u':' + view->metaObject()->className();
    }
    return cut;
}

void User::screenshot(const QString& name) const {
    const QString folder = qEnvironmentVariable("POLYGLOSSARIUM_SCREENSHOTS");
    if (folder.isEmpty()) return;
    settle();
    window_->grab().save(folder + u'/' + name + ".png");
}

}  // namespace pg::test
