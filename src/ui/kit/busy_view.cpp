/*
 * Covers a view with a spinner and a message while work goes on. A busy view presents itself from
 * its constructor, so creating it is enough to show it. The cancellable kind adds a button to the
 * finished card and reports a click without dismissing itself. The delayed kind puts a timer in
 * front, so that short work shows nothing.
 */
#include "ui/kit/busy_view.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVariantAnimation>

#include "foundation/strings.h"
#include "ui/kit/button.h"
#include "ui/kit/theme.h"

namespace pg {
namespace {

class Spinner : public QWidget {
public:
    Spinner() {
        setFixedSize(36, 36);
        // Qt draws positive angles counterclockwise, so counting down from 360 turns the arc
        // clockwise; a loop count of -1 repeats it without end.
        angle_.setStartValue(360);
        angle_.setEndValue(0);
        angle_.setDuration(900);
        angle_.setLoopCount(-1);
        connect(&angle_, &QVariantAnimation::valueChanged, this, [this] { update(); });
        angle_.start();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        constexpr int kUnitsPerDegree = 16;
        // Half of the 4 pixel pen lies outside the ring's line, so an inset of 3 keeps the stroke
        // within the widget.
        const QRectF ring = QRectF(rect()).adjusted(3, 3, -3, -3);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(theme::kPaperPressed, 4));
        painter.drawEllipse(ring);
        painter.setPen(QPen(theme::kAccent, 4, Qt::SolidLine, Qt::RoundCap));
        painter.drawArc(ring, angle_.currentValue().toInt() * kUnitsPerDegree, 110 * kUnitsPerDegree);
    }

private:
    QVariantAnimation angle_;
};

}  // namespace

VXBusyView::VXBusyView(QWidget* superView, const QString& message)
    : Overlay(superView, theme::kScrim),
      card_(new QWidget),
      column_(new QVBoxLayout(card_)),
      messageLabel_(theme::label({}, theme::font(15, QFont::Medium), theme::kText)) {
    column_->setContentsMargins(24, 24, 24, 24);
    column_->setSpacing(14);
    column_->addWidget(new Spinner, 0, Qt::AlignHCenter);
    column_->addWidget(messageLabel_);
    messageLabel_->setAlignment(Qt::AlignCenter);
    messageLabel_->setWordWrap(true);
    // setMessage measures the text at this width, so it has to be set before the call below.
    messageLabel_->setFixedWidth(190);
    (new QGridLayout(this))->addWidget(card_, 0, 0, Qt::AlignCenter);
    setMessage(message);
    present();
}

void VXBusyView::postMessage(const QString& message) {
    // From another thread the lambda is queued to the application's thread, where widgets may be
    // touched; it holds its own copy of the message.
    QMetaObject::invokeMethod(qApp, [message] {
        for (const QWidget* window : QApplication::topLevelWidgets()) {
            for (VXBusyView* busyView : window->findChildren<VXBusyView*>()) busyView->setMessage(message);
        }
    });
}

void VXBusyView::setMessage(const QString& message) {
    messageLabel_->setText(message);
    // A wrapped label's size hint does not promise room for all lines at this width, so the
    // measured height becomes the minimum. heightForWidth may answer -1, hence the lower limit of
    // 0.
    messageLabel_->setMinimumHeight(std::max(0, messageLabel_->heightForWidth(messageLabel_->width())));
    messageLabel_->setVisible(!message.isEmpty());
    update();
}

void VXBusyView::addBelowMessage(QWidget* view) {
    column_->addWidget(view);
    // The view is already presented by the time a subclass adds to it, so the new widget is shown
    // explicitly.
    view->show();
}

void VXBusyView::paintEvent(QPaintEvent* event) {
    Overlay::paintEvent(event);
    QPainter painter(this);
    theme::paintCard(painter, card_->geometry(), theme::kCard, 20);
}

VXCancelBusyView::VXCancelBusyView(QWidget* superView, const QString& message)
    : VXBusyView(superView, message),
      cancelButton_(VXButton::withTitle(strings::localized("MLS_Cancel"), VXButton::Look::Tonal)) {
    cancelButton_->setObjectName("busyCancel");
    cancelButton_->setMinimumWidth(120);
    addBelowMessage(cancelButton_);
    connect(cancelButton_, &VXButton::clicked, this, [this] {
        // Disabling comes before the signal, so a slot that runs an event loop cannot receive a
        // second one.
        cancelButton_->setEnabled(false);
        emit cancelled();
    });
}

void VXCancelBusyView::setShowCancelButton(bool shown) {
    cancelButton_->setVisible(shown);
    update();
}

void VXCancelBusyView::cancel() {
    // Hiding the button also turns this way of cancelling off.
    if (!cancelButton_->isHidden()) cancelButton_->click();
}

DelayedBusyView::DelayedBusyView(QWidget* superView) {
    delay_.setSingleShot(true);
    delay_.setInterval(250);
    // With superView as the context, its deletion cuts the connection and no busy view is built on
    // a dead parent. Work of 100 ms never shows one; work of 400 ms shows it for about 150.
    QObject::connect(&delay_, &QTimer::timeout, superView, [this, superView] { view_ = new VXBusyView(superView); });
}

void DelayedBusyView::setBusy(bool busy) {
    if (busy) {
        // Repeated calls neither restart the delay nor add up: a single setBusy(false) ends them
        // all.
        if (!view_ && !delay_.isActive()) delay_.start();
        return;
    }
    delay_.stop();
    if (view_) std::exchange(view_, nullptr)->dismiss();
}

}  // namespace pg
