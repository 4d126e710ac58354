/*
 * Keeps a stack of screens and swaps the one on show, with a short drift and fade. Pushes and
 * removals are queued as steps in changes_, and change runs them one at a time. A step edits
 * stack_ and then passes the leaving and the arriving screen to exchange, which calls their hooks;
 * layOutScreens follows each step and settles the places.
 */
#include "ui/kit/navigation_controller.h"

#include <QKeyEvent>
#include <QPainter>
#include <QVariantAnimation>

#include "ui/kit/focus_order.h"
#include "ui/kit/overlay.h"
#include "ui/kit/theme.h"

namespace pg {
namespace {

// A picture of the screen that left, drifting aside and fading over the one that arrived.
class DepartingPicture : public QWidget {
public:
    DepartingPicture(QPixmap picture, int drift, QWidget* parent)
        : QWidget(parent), picture_(std::move(picture)), drift_(drift) {
        // The arrived screen can be clicked while the picture still fades over it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(parent->rect());
        progress_.setStartValue(0.0);
        progress_.setEndValue(1.0);
        progress_.setDuration(200);
        progress_.setEasingCurve(QEasingCurve::OutCubic);
        connect(&progress_, &QVariantAnimation::valueChanged, this, [this] { update(); });
        connect(&progress_, &QVariantAnimation::finished, this, &QObject::deleteLater);
        progress_.start();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const qreal progress = progress_.currentValue().toReal();
        QPainter painter(this);
        painter.setOpacity(1 - progress);
        painter.drawPixmap(qRound(drift_ * progress), 0, picture_);
    }

private:
    QPixmap picture_;
    int drift_;
    QVariantAnimation progress_;
};

}  // namespace

VXNavigationController::VXNavigationController(QWidget* parent) : QWidget(parent) {
    theme::setBackgroundColor(this, theme::kPaper);
}

VXNavigationController::~VXNavigationController() {
    // Closing the window is the top screen's last chance to stop its work and save.
    if (VXViewController* top = topViewController()) {
        // An empty step keeps the queue busy, so that a change asked for by the hooks below is
        // stored but never run.
        changes_.emplace_back();
        top->viewWillDismiss_ = true;
        top->viewWillDisappear();
        top->viewDidDisappear();
        if (rootShownBeside_) {
            stack_.first()->viewWillDisappear();
            stack_.first()->viewDidDisappear();
        }
    }
    // Upper screens may refer to those under them.
    while (!stack_.isEmpty()) delete stack_.takeLast();
}

// The screen is owned from here on, but when a hook pushes it, it joins stack_ only once the
// running change is done.
void VXNavigationController::adopt(VXViewController* screen) {
    screen->setParent(this);
    screen->navigationController_ = this;
    change([this, screen] {
        VXViewController* covered = topViewController();
        stack_.append(screen);
        exchange(covered, screen, Direction::Forward);
    });
}

void VXNavigationController::dismiss(VXViewController* screen) {
    // The index is looked up when the step runs, as earlier steps may have changed the stack. A
    // screen that is already gone gives -1, which keepBottom ignores.
    change([this, screen] { keepBottom(stack_.indexOf(screen)); });
}

void VXNavigationController::popTo(VXViewController* screen) {
    change([this, screen] { keepBottom(stack_.indexOf(screen) + 1); });
}

void VXNavigationController::popToRoot() {
    change([this] { keepBottom(1); });
}

void VXNavigationController::change(std::function<void()> step) {
    changes_.push_back(std::move(step));
    // The running step stays at the front until it is done, so a longer queue means that this call
    // came from inside one, and the loop below will reach the new step. Adding to the back of a
    // deque does not move the step that is running.
    if (changes_.size() > 1) return;
    for (; !changes_.empty(); changes_.pop_front()) {
        changes_.front()();
        layOutScreens();
    }
}

bool VXNavigationController::rootStandsBeside() const {
    constexpr int kLeastWidth = 1100;
    return stack_.size() == 2 && stack_.last()->standsBesideRoot() && width() >= kLeastWidth && width() > height();
}

void VXNavigationController::layOutScreens() {
    VXViewController* top = topViewController();
    if (!top) return;
    const bool beside = rootStandsBeside();
    // The flag is updated in any case, but the hooks run only while another screen is over the
    // root. When the root is all that is left, exchange has already shown it.
    if (std::exchange(rootShownBeside_, beside) != beside && stack_.size() > 1) {
        VXViewController* root = stack_.first();
        if (beside) {
            root->viewWillAppear();
            root->lower();
            root->show();
            root->viewDidAppear();
        } else {
            root->viewWillDisappear();
            root->hide();
            root->viewDidDisappear();
        }
    }
    if (!beside) return top->setGeometry(rect());
    // The screen beside takes a column as wide as its text wants; the root screen keeps the rest.
    const int besideWidth = std::clamp(width() * 2 / 5, 420, VXViewController::kReadableWidth);
    // In a window 1200 wide, two fifths give the top screen 480 and leave 720 to the root, unless
    // the readable width is less.
    stack_.first()->setGeometry(0, 0, width() - besideWidth, height());
    top->setGeometry(width() - besideWidth, 0, besideWidth, height());
}

void VXNavigationController::keepBottom(qsizetype count) {
    // A count below 1 would remove the root, and one that reaches the stack's size removes
    // nothing; both are ignored.
    if (count < 1 || count >= stack_.size()) return;
    const QList<VXViewController*> dismissed = stack_.mid(count);
    // The stack shrinks before the hooks run, so that they already find the arriving screen on
    // top.
    stack_.resize(count);
    // Set before the hooks, so that a screen can tell being removed from being covered.
    for (VXViewController* screen : dismissed) screen->viewWillDismiss_ = true;
    exchange(dismissed.last(), stack_.last(), Direction::Back);
    // Deletion waits for the event loop, because a screen may have asked for its own dismissal
    // from a method that is still running.
    for (auto screen = dismissed.rbegin(); screen != dismissed.rend(); ++screen) {
        (*screen)->navigationController_ = nullptr;
        (*screen)->deleteLater();
    }
}

void VXNavigationController::exchange(VXViewController* leaving, VXViewController* arriving, Direction direction) {
    if (leaving) {
        // The picture is taken before the hook can change how the screen looks.
        slideAway(leaving, direction);
        leaving->viewWillDisappear();
    }
    arriving->setGeometry(rect());
    arriving->viewWillAppear();
    arriving->lower();  // Alerts and busy covers over the window stay on top.
    arriving->show();
    if (!Overlay::topMost(this)) arriving->setFocus();
    if (leaving) {
        leaving->hide();
        leaving->viewDidDisappear();
    }
    arriving->viewDidAppear();
}

void VXNavigationController::slideAway(VXViewController* leaving, Direction direction) {
    // The flag still tells how things stood before this change, as layOutScreens runs after it.
    if (!theme::animates() || !isVisible() || rootShownBeside_) return;
    const int drift = direction == Direction::Forward ? -width() / 6 : width() / 6;
    auto* picture = new DepartingPicture(leaving->grab(), drift, this);
    // Beneath the leaving screen, which is about to hide, and above the arriving one, which
    // exchange sends to the bottom.
    picture->stackUnder(leaving);
    picture->show();
}

void VXNavigationController::resizeEvent(QResizeEvent*) {
    // A running change lays the screens out itself when its step ends.
    if (changes_.empty()) layOutScreens();
}

// Tab follows the screens as they are read, whatever order their controls were made in.
bool VXNavigationController::focusNextPrevChild(bool next) {
    return views::focusNextTabStop(*this, next) || QWidget::focusNextPrevChild(next);
}

void VXNavigationController::keyPressEvent(QKeyEvent* event) {
    // An open overlay gets the key even if its cancel does nothing, so the screen under it does
    // not go back.
    if (event->key() != Qt::Key_Escape && event->key() != Qt::Key_Back)
        QWidget::keyPressEvent(event);
    else if (Overlay* overlay = Overlay::topMost(this))
        overlay->cancel();
    else if (VXViewController* top = topViewController())
        top->handleBack();
}

}  // namespace pg
