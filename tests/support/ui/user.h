#pragma once

#include <QAbstractButton>
#include <QStringList>
#include <chrono>
#include <functional>

#include "ui/kit/table_view.h"

namespace pg::test {

// Runs the event loop until the condition holds; false when the time runs out first.
[[nodiscard]] bool eventually(const std::function<bool()>& condition,
                              std::chrono::milliseconds timeout = std::chrono::seconds(20));

// Works a window as a person would. Mouse and key events go to the window, not to a chosen view, so a control that is
// covered, hidden or disabled does not answer. Asking for something that is not on screen throws, failing the test.
class User {
public:
    explicit User(QWidget* window = nullptr);
    // Shows the window and works on it from now on.
    void attach(QWidget* window);

    // The visible view of this class and, when one is given, object name; the uppermost of several; null when none.
    template <typename View = QWidget>
    View* visible(const QString& name = {}) const {
        const QList<View*> views = window_->findChildren<View*>(name.isEmpty() ? QString() : name);
        const auto found = std::find_if(views.rbegin(), views.rend(), [](View* view) { return view->isVisible(); });
        return found == views.rend() ? nullptr : *found;
    }

    // The same, but it waits for the view to show.
    template <typename View = QWidget>
    View& find(const QString& name = {}) const {
        require(eventually([&] { return visible<View>(name) != nullptr; }), View::staticMetaObject.className(), name);
        return *visible<View>(name);
    }

    // The texts of all visible labels and buttons.
    QStringList texts(const QWidget* within = nullptr) const;
    // Waits for a label or button that holds this text.
    [[nodiscard]] bool sees(const QString& text) const;

    void click(const QString& name) const;
    void click(QWidget& view) const;
    void clickAt(QWidget& view, const QPoint& position, Qt::MouseButton button = Qt::LeftButton) const;
    void doubleClickAt(QWidget& view, const QPoint& position) const;
    void drag(QWidget& view, const QPoint& from, const QPoint& to) const;
    // Scrolls to the first row with this text in a visible table, and clicks it.
    void clickRow(const QString& text, Qt::MouseButton button = Qt::LeftButton) const;
    // Picks an item of the open drop-down list.
    void choose(const QString& identifier) const;
    // Answers the open file dialog.
    void chooseFile(const QString& path) const;
    // Drops a file from a file manager on the middle of the window, as a desktop delivers it: to the view there, or
    // the nearest one around it, that takes drops. False when none takes this one.
    bool dropFile(const QString& path) const;

    // Turns the mouse wheel by so many notches over the middle of the view, as a desktop delivers it: to the view
    // under the pointer, or the nearest one around it that takes it. Positive notches turn it away from the user.
    void turnMouseWheel(QWidget& view, int notches) const;

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const;
    void type(const QString& text) const;

    // The visible buttons, labels and fields that the window's edge cuts off, by object and class name.
    QStringList cutOffControls() const;

    // Saves a picture of the window as NAME.png in $POLYGLOSSARIUM_SCREENSHOTS, when that names a folder.
    void screenshot(const QString& name) const;

private:
    void require(bool found, const char* kind, const QString& name) const;
    QPoint inWindow(const QWidget& view, const QPoint& position) const;

    QWidget* window_ = nullptr;
};

}  // namespace pg::test
