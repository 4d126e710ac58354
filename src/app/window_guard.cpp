/*
 * An event filter on the main window turns its moves and resizes into one delayed save of its
 * place, and decides whether a close goes through. With tasks registered and no consent yet, the
 * close is ignored and an alert opens instead. Its second button sets closingAgreed_ and closes
 * the window again, so the same filter sees a second close event and lets it pass after a last
 * save.
 */
#include "app/window_guard.h"

#include <QCloseEvent>
#include <QWidget>

#include "app/window_placement.h"
#include "foundation/background_task_controller.h"
#include "foundation/strings.h"
#include "ui/kit/alert_view.h"

namespace pg {

using strings::localized;

constexpr std::chrono::milliseconds kSettleTime{500};

WindowGuard::WindowGuard(QWidget& window, PreferenceController& preferences, VXBackgroundTaskController& tasks)
    : QObject(&window), window_(window), preferences_(preferences), tasks_(tasks) {
    window.installEventFilter(this);
    keeping_.setSingleShot(true);
    keeping_.setInterval(kSettleTime);
    connect(&keeping_, &QTimer::timeout, this, [this] {
        // The window may have been hidden or minimized in the half second since the last event;
        // its place is not written then.
        if (window_.isVisible() && !window_.isMinimized()) window_placement::keep(window_, preferences_);
    });
}

bool WindowGuard::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &window_) return false;
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize) {
        // Starting a running timer begins its interval anew: with events 20 ms apart, one save
        // follows, 500 ms after the last.
        if (window_.isVisible()) keeping_.start();
        return false;
    }
    if (event->type() != QEvent::Close) return false;
    keeping_.stop();
    if (tasks_.taskCount() > 0 && !closingAgreed_) {
        event->ignore();
        askToClose();
        // True keeps the event from the window's own close handler, which could accept it again.
        return true;
    }
    window_placement::keep(window_, preferences_);
    return false;
}

void WindowGuard::askToClose() {
    if (asking_) return;
    asking_ = true;
    auto* alert = new VXAlertView(&window_, {}, localized("MLS_CloseDuringWork"));
    alert->addAction(localized("MLS_Cancel"), VXAlertView::Role::Cancel, [this] { asking_ = false; });
    alert->addAction(localized("MLS_CloseAndFinish"), VXAlertView::Role::Default, [this] {
        asking_ = false;
        // Set before close(), which sends the close event through eventFilter() before it returns.
        closingAgreed_ = true;
        window_.close();
    });
    alert->present();
}

}  // namespace pg
