#pragma once

#include <QWidget>

class QVBoxLayout;

namespace pg {

class VXNavigationBarView;
class VXNavigationController;

// A screen: one page of the window's `VXNavigationController`. Build the views in the constructor, top to bottom:
//
//     addNavigationBar(title)->setViews({doneButton}, VXBarView::Block::Trailing);
//     addContent(table);
//     addBar(toolBar);
//
// and start or stop work in the appearance hooks, which also run when another screen covers or uncovers this one.
class VXViewController : public QWidget {
    Q_OBJECT
public:
    explicit VXViewController(QWidget* parent = nullptr);

    // Null until the screen is pushed, and again once it has been popped.
    VXNavigationController* navigationController() const { return navigationController_; }

    // Leaves this screen together with any that cover it. The screen is deleted once control returns to the event loop.
    void goBack();
    // Returns to `target`; just leaves this screen when `target` is not in the stack.
    void goBackToViewController(VXViewController* target);
    void goRoot();

    // True from the moment the screen is leaving for good, so the hooks can tell leaving from being covered.
    bool viewWillDismiss() const { return viewWillDismiss_; }

    // How wide the content may grow: text and lists stay in a column that the eye can follow, pictures fill the window.
    enum class ContentWidth { Readable, Full };
    static constexpr int kReadableWidth = 760;
    // Wraps a view in the readable column, for a screen or sheet that lays itself out.
    static QWidget* inReadableColumn(QWidget* content);

    // What Esc and the bar's back button do: `goBack`, unless the screen has something to close or save first.
    virtual void handleBack();

    // A screen that answers true, opened straight over the root screen, stands beside it in a wide window instead of
    // covering it; the root screen then stays on screen.
    virtual bool standsBesideRoot() const { return false; }

protected:
    // Appends a title bar whose back button calls `handleBack`.
    VXNavigationBarView* addNavigationBar(const QString& title);
    // Appends a view that keeps its own height.
    void addBar(QWidget* bar);
    // Appends a view that takes the height the bars leave.
    void addContent(QWidget* content, ContentWidth width = ContentWidth::Readable);

    virtual void viewWillAppear() {}
    virtual void viewDidAppear() {}
    virtual void viewWillDisappear() {}
    virtual void viewDidDisappear() {}

private:
    friend class VXNavigationController;

    QVBoxLayout* column();

    VXNavigationController* navigationController_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    bool viewWillDismiss_ = false;
};

}  // namespace pg
