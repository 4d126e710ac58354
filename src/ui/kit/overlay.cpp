/*
 * Covers a host widget, takes its input and hands the focus back on leaving. The cover is built
 * hidden; present shows it and notes the time and the old focus. It ends through dismiss or with
 * its owner, and dismissed_ makes sure that dismiss does its work only once.
 */
#include "ui/kit/overlay.h"

#include <QKeyEvent>
#include <QPainter>
#include <chrono>

#include "ui/kit/focus_order.h"

namespace pg {

Overlay::Overlay(QWidget* host, const QColor& scrim) : QWidget(host), scrim_(scrim) {
    setFocusPolicy(Qt::ClickFocus);
    setGeometry(host->rect());
    hide();
    host->installEventFilter(this);
}

Overlay* Overlay::topMost(const QWidget* view) {
    Overlay* top = nullptr;
    for (Overlay* overlay : view->findChildren<Overlay*>()) {
        if (overlay->isVisibleTo(view) && (!top || overlay->presentedAt_ >= top->presentedAt_)) top = overlay;
    }
    return top;
}

void Overlay::present() {
    // A steady clock keeps the order of overlays right when the system time is changed.
    presentedAt_ = std::chrono::steady_clock::now().time_since_epoch().count();
    previousFocus_ = window()->focusWidget();
    raise();
    show();
    // A cover over one part of a screen leaves alone someone who is typing in another part.
    if (!previousFocus_ || parentWidget()->isAncestorOf(previousFocus_)) setFocus();
}

void Overlay::dismiss() {
    if (std::exchange(dismissed_, true)) return;
    // Focus moves only if it is inside the cover, and before hiding, while that can still be told.
    if (isAncestorOf(window()->focusWidget()))
        (previousFocus_ && previousFocus_->isVisible() ? previousFocus_.data() : parentWidget())->setFocus();
    hide();
    deleteLater();
    emit dismissed();
}

void Overlay::dieWith(QObject* owner) {
    connect(owner, &QObject::destroyed, this, [this] {
        // A later dismiss then returns at once, and the signal is not sent.
        dismissed_ = true;
        hide();
        deleteLater();
    });
}

bool Overlay::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        // A release counts as a click only after a press here, not when the cover appeared under a
        // held button.
        case QEvent::MouseButtonDblClick: pressed_ = true; break;
        case QEvent::MouseButtonRelease:
            if (std::exchange(pressed_, false)) backgroundClicked(static_cast<QMouseEvent*>(event)->pos());
            break;
        case QEvent::MouseMove:
        case QEvent::Wheel: break;
        case QEvent::KeyPress:
            QWidget::event(event);
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) cancel();
            break;
        default: return QWidget::event(event);
    }
    // Accepted events do not go on to the host.
    event->accept();
    return true;
}

bool Overlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    return false;
}

void Overlay::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), scrim_);
}

// Tab goes round the overlay's own controls.
bool Overlay::focusNextPrevChild(bool next) {
    // The result is ignored, so Tab stays inside even when there is nowhere to go.
    views::focusNextTabStop(*this, next);
    return true;
}

}  // namespace pg
