/*
 * Gives a screen a vertical column of bars and content, and ways back that are handed to its
 * navigation controller. Views stack in the order in which they are appended, and the column is
 * laid edge to edge. While the screen has no navigation controller, the ways back do nothing.
 */
#include "ui/kit/view_controller.h"

#include <QVBoxLayout>

#include "ui/kit/bar_view.h"
#include "ui/kit/button.h"
#include "ui/kit/navigation_controller.h"
#include "ui/kit/theme.h"

namespace pg {
namespace {

// Holds its one view in the middle, no wider than a column of text should be.
class ReadableColumn : public QWidget {
public:
    // A bar of fixed height keeps its height in the column.
    explicit ReadableColumn(QWidget* content) : content_(content) {
        content->setParent(this);
        // The layout sees the column and not its content, so the content's height limits are
        // copied here. They are read once: a limit set on the content later does not reach the
        // column.
        setMinimumHeight(content->minimumHeight());
        setMaximumHeight(content->maximumHeight());
    }

    QSize sizeHint() const override { return content_->sizeHint(); }
    QSize minimumSizeHint() const override { return content_->minimumSizeHint(); }

protected:
    void resizeEvent(QResizeEvent*) override {
        // A column 1000 wide gives the content 760 starting at x 120; one 500 wide gives it all
        // 500 starting at 0.
        const int width = std::min(this->width(), VXViewController::kReadableWidth);
        content_->setGeometry((this->width() - width) / 2, 0, width, height());
    }

private:
    QWidget* content_;
};

}  // namespace

VXViewController::VXViewController(QWidget* parent) : QWidget(parent) {
    theme::setBackgroundColor(this, theme::kPaper);
    setFocusPolicy(Qt::ClickFocus);
}

void VXViewController::goBack() {
    if (navigationController_) navigationController_->dismiss(this);
}

void VXViewController::goBackToViewController(VXViewController* target) {
    // Popping to the screen itself would leave it open, so that case falls through to `goBack`, as
    // does a target outside the stack.
    if (navigationController_ && target != this && navigationController_->viewControllers().contains(target))
        navigationController_->popTo(target);
    else
        goBack();
}

void VXViewController::goRoot() {
    if (navigationController_) navigationController_->popToRoot();
}

void VXViewController::handleBack() {
    goBack();
}

VXNavigationBarView* VXViewController::addNavigationBar(const QString& title) {
    auto* bar = new VXNavigationBarView(title);
    // `handleBack` is virtual, so the button reaches the override of a derived screen.
    connect(bar->backButton(), &VXButton::clicked, this, &VXViewController::handleBack);
    addBar(bar);
    return bar;
}

void VXViewController::addBar(QWidget* bar) {
    column()->addWidget(bar);
}

void VXViewController::addContent(QWidget* content, ContentWidth width) {
    // The stretch of 1 gives the content the height left over, as bars are added with none; two
    // contents would share it.
    column()->addWidget(width == ContentWidth::Full ? content : inReadableColumn(content), 1);
}

QWidget* VXViewController::inReadableColumn(QWidget* content) {
    return new ReadableColumn(content);
}

// Made on first use, so that a screen is free to lay itself out instead.
QVBoxLayout* VXViewController::column() {
    if (!column_) {
        column_ = new QVBoxLayout(this);
        column_->setContentsMargins({});
        column_->setSpacing(0);
    }
    return column_;
}

}  // namespace pg
