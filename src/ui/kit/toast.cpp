/*
 * Shows a short message as a label laid over a view, then fades it out and deletes it. The static
 * entry point first removes the toasts already in the view's window, then builds the label as a
 * child of the view, places it and starts a timer that ends in the fade. The toast also filters
 * the view's events, so that a resize of the view runs the same placement again.
 */
#include "ui/kit/toast.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPropertyAnimation>
#include <QTimer>

#include "ui/kit/theme.h"

namespace pg {
namespace {

constexpr QMargins kPadding{18, 11, 18, 11};
constexpr int kEdgeDistance = 80;

void fadeOutAndDelete(QWidget* view) {
    auto* effect = new QGraphicsOpacityEffect(view);
    view->setGraphicsEffect(effect);
    auto* fade = new QPropertyAnimation(effect, "opacity", view);
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    fade->setDuration(500);
    fade->setEasingCurve(QEasingCurve::InCubic);
    // Deleting the view takes the effect and the animation with it, as both are its children.
    // `deleteLater` waits for the event loop, so the animation is not destroyed inside its own
    // signal.
    QObject::connect(fade, &QPropertyAnimation::finished, view, &QObject::deleteLater);
    fade->start();
}

}  // namespace

void PGToastController::showMessageToastFromSuperView(QWidget* superView, const QString& message,
                                                      std::chrono::milliseconds duration, Position position) {
    if (!superView) return;
    // The search starts at the window, so a toast over another view in it goes too, even in the
    // middle of its fade.
    qDeleteAll(superView->window()->findChildren<PGToastController*>());

    auto* toast = new PGToastController(superView);
    toast->setAttribute(Qt::WA_TransparentForMouseEvents);
    toast->setTextFormat(Qt::PlainText);
    toast->setText(message);
    toast->setFont(theme::font(14, QFont::Medium));
    toast->setAlignment(Qt::AlignCenter);
    toast->setContentsMargins(kPadding);
    theme::setTextColor(toast, theme::kOnAccent);
    toast->position_ = position;
    toast->place();
    superView->installEventFilter(toast);
    toast->show();
    // With the toast as context, the timer drops the call if the toast is deleted first, so the
    // captured pointer never dangles.
    QTimer::singleShot(duration, toast, [toast] { fadeOutAndDelete(toast); });
}

void PGToastController::place() {
    const QWidget& superView = *parentWidget();
    // With wrapping off, the size hint gives the width of the unwrapped text; wrapping must be on
    // again before the height for the limited width is asked for.
    setWordWrap(false);
    const int width = std::min(sizeHint().width() + 2, superView.width() - 4 * theme::kMargin);
    setWordWrap(true);
    const int height = heightForWidth(width);
    // In a view 600 high, a toast 40 high has room 560 and a top of 80, 280 or 480. In a view only
    // 100 high, the bottom position would give -20, which is raised to 0 below.
    const int room = superView.height() - height;
    const int top = position_ == Position::Top      ? kEdgeDistance
                    : position_ == Position::Centre ? room / 2
                                                    : room - kEdgeDistance;
    setGeometry((superView.width() - width) / 2, std::max(top, 0), width, height);
}

// A window resized while the message shows keeps it in the same place of the window.
bool PGToastController::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent() && event->type() == QEvent::Resize) place();
    return false;
}

void PGToastController::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(0.92);
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme::kText);
    painter.drawRoundedRect(rect(), 19, 19);
    // The label opens a painter of its own on this widget, and only one may be active at a time.
    painter.end();
    QLabel::paintEvent(event);
}

}  // namespace pg
