#pragma once

#include <QWidget>
#include <deque>
#include <functional>
#include <memory>

#include "ui/kit/view_controller.h"

namespace pg {

// The window's one stack of screens; only the top one shows, but for a screen that stands beside the root screen in a
// wide window. A change runs the hooks at once, in the order: the old screen will disappear, the new one will appear,
// the old one did disappear, the new one did appear; the root screen then appears or disappears beside the top one,
// as the window's width asks. A change asked for from inside a hook waits until the running one is complete.
class VXNavigationController : public QWidget {
    Q_OBJECT
public:
    explicit VXNavigationController(QWidget* parent = nullptr);
    ~VXNavigationController() override;

    // Takes the screen and shows it. The pointer stays valid until the screen is dismissed.
    template <typename Screen>
    Screen* push(std::unique_ptr<Screen> screen) {
        Screen* pushed = screen.get();
        adopt(screen.release());
        return pushed;
    }

    // Removes the screen and all above it. The root screen stays.
    void dismiss(VXViewController* screen);
    // Removes the screens above this one.
    void popTo(VXViewController* screen);
    void popToRoot();

    // Root first.
    const QList<VXViewController*>& viewControllers() const { return stack_; }
    // Null while the stack is empty.
    VXViewController* topViewController() const { return stack_.isEmpty() ? nullptr : stack_.last(); }

protected:
    void resizeEvent(QResizeEvent*) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    enum class Direction { Forward, Back };

    void adopt(VXViewController* screen);
    void change(std::function<void()> step);
    void keepBottom(qsizetype count);
    void exchange(VXViewController* leaving, VXViewController* arriving, Direction direction);
    void slideAway(VXViewController* leaving, Direction direction);
    // Shows or hides the root screen beside the top one, and gives both their places.
    void layOutScreens();
    bool rootStandsBeside() const;

    QList<VXViewController*> stack_;
    std::deque<std::function<void()>> changes_;
    bool rootShownBeside_ = false;
};

}  // namespace pg
