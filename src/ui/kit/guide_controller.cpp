/*
 * Dims the window under an overlay and leaves a hole over one control at a time, with a text
 * beside it. What is shown comes from `steps_[current_]`: `layOut` places the text and cuts the
 * hole, `paintEvent` draws the dimming and the rings, and `advance` moves the index. A click in
 * the hole lands on the control itself, and the overlay hears of it through an event filter, which
 * `letThroughSpotlight` installs and `advance` removes.
 */
#include "ui/kit/guide_controller.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>

#include "foundation/strings.h"
#include "ui/kit/button.h"
#include "ui/kit/theme.h"

namespace pg {
namespace {

// The alpha of 204 lets a fifth of the screen through; the card behind the message takes
// `kMask.rgb()`, which drops the alpha and so is opaque.
constexpr QColor kMask{51, 51, 51, 204};
constexpr QColor kRing{0x5f, 0xdf, 0xff};
constexpr QColor kMessageColor{0xe6, 0xe6, 0xe6};
// On a wide window the message stays a paragraph rather than one long line.
constexpr int kWidestInfo = 560;
constexpr int kSideMargin = 32;

// The corner radius grows with the outline, so rings at different distances keep parallel corners:
// 8 at a growth of 2, 15 at 9. A circle needs a square `area`, as `spotlight` gives for that
// shape.
QPainterPath outline(const QRectF& area, VXGuideDataModel::Shape shape, qreal growth) {
    const QRectF grown = area.adjusted(-growth, -growth, growth, growth);
    const qreal radius = shape == VXGuideDataModel::Shape::Circle ? grown.width() / 2 : 6 + growth;
    QPainterPath path;
    path.addRoundedRect(grown, radius, radius);
    return path;
}

}  // namespace

VXGuideController* VXGuideController::manuallyShowGuideWithViewController(QWidget* owner,
                                                                          std::vector<VXGuideDataModel> steps,
                                                                          std::function<void()> onFinished) {
    auto* guide = new VXGuideController(owner, std::move(steps), std::move(onFinished));
    guide->present();
    return guide;
}

VXGuideController::VXGuideController(QWidget* owner, std::vector<VXGuideDataModel> steps,
                                     std::function<void()> onFinished)
    : Overlay(owner->window(), kMask),
      steps_(std::move(steps)),
      onFinished_(std::move(onFinished)),
      info_(new QWidget(this)),
      titleLabel_(theme::label({}, theme::font(20, QFont::Bold), Qt::white)),
      messageLabel_(theme::label({}, theme::font(20), kMessageColor)) {
    // The overlay is given the window, which can outlive `owner`, so the tour has to be tied to
    // `owner` separately.
    dieWith(owner);
    auto* confirm = VXButton::withTitle(strings::localized("MLS_OK"));
    confirm->setObjectName("guideConfirm");
    confirm->setFont(theme::font(16, QFont::Bold));
    // The button is the program's own; only the ring that points at the control stands out from the theme.
    confirm->setForegroundColor(theme::kOnAccent);
    confirm->setBackgroundColors(theme::kAccent, theme::kAccentPressed);
    confirm->setFixedSize(200, 38);
    connect(confirm, &VXButton::clicked, this, &VXGuideController::advance);

    auto* column = new QVBoxLayout(info_);
    column->setContentsMargins({});
    column->setSpacing(8);
    for (QLabel* label : {titleLabel_, messageLabel_}) {
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignCenter);
        // The labels are made without a parent; adding them to a layout that is already set on
        // `info_` makes them its children.
        column->addWidget(label);
    }
    column->addSpacing(12);
    column->addWidget(confirm, 0, Qt::AlignHCenter);
    // The screen under the tour may not have placed its views yet.
    QTimer::singleShot(0, this, &VXGuideController::layOut);
}

QString VXGuideController::message() const {
    return steps_[current_].message;
}

void VXGuideController::advance() {
    // Done while `current_` still names the step being left. The target is null when the control
    // has been deleted in the meantime.
    if (QWidget* target = steps_[current_].target) target->removeEventFilter(this);
    if (current_ + 1 < steps_.size()) {
        ++current_;
        return layOut();
    }
    // `current_` stays on the last step, so a late paint or layout still finds a valid one. The
    // callback is emptied before it runs, so it cannot run twice.
    dismiss();
    if (onFinished_) std::exchange(onFinished_, {})();
}

QRectF VXGuideController::spotlight() const {
    const VXGuideDataModel& step = steps_[current_];
    if (!step.target) return {};
    QRectF area = step.targetArea.isEmpty() ? step.target->rect() : step.targetArea;
    // The target may sit at any depth in the window, so its corner goes through global coordinates
    // into those of the overlay.
    area.moveTopLeft(mapFromGlobal(step.target->mapToGlobal(area.topLeft())));
    if (step.shape == VXGuideDataModel::Shape::RoundedRect) return area;
    // A control of 40 by 40 gets a radius of 28, a circle 56 across that just about takes in its
    // corners. The ends of a long control stay outside, since the shorter side decides.
    const qreal radius = std::min(area.width(), area.height()) * 0.7;
    return {area.center() - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius)};
}

void VXGuideController::layOut() {
    const VXGuideDataModel& step = steps_[current_];
    titleLabel_->setText(step.title);
    titleLabel_->setVisible(!step.title.isEmpty());
    messageLabel_->setText(step.message);

    // A window 400 wide leaves 336 for the text; from 624 on it stays at 560. The height must be
    // asked for that width, because the labels wrap.
    const int infoWidth = std::min(width() - 2 * kSideMargin, kWidestInfo);
    const int infoHeight = info_->heightForWidth(infoWidth);
    const QRect lit = spotlight().toRect();
    // The text goes to the side with more room. Without a target the spotlight is empty at the
    // origin, so the text lands near the top.
    const bool below = lit.center().y() < height() / 2;
    const int top = below ? lit.bottom() + step.infoAreaGap : lit.top() - step.infoAreaGap - infoHeight;
    const int lowest = height() - infoHeight - theme::kMargin;
    // The top margin is applied last, so in a window too low for the text its beginning stays in
    // view and its end is cut.
    info_->setGeometry((width() - infoWidth) / 2, std::max(theme::kMargin, std::min(top, lowest)), infoWidth,
                       infoHeight);
    // Must follow `setGeometry`, since the mask includes the place of `info_`.
    letThroughSpotlight();
    update();
}

void VXGuideController::letThroughSpotlight() {
    const VXGuideDataModel& step = steps_[current_];
    const QRect lit = spotlight().toAlignedRect();
    if (!step.target || lit.isEmpty()) return clearMask();
    const QRegion hole(lit, step.shape == VXGuideDataModel::Shape::Circle ? QRegion::Ellipse : QRegion::Rectangle);
    // Outside its mask a widget neither paints nor gets the mouse. The text's area is added back,
    // so that the button works even where it overlaps the hole.
    setMask(QRegion(rect()).subtracted(hole).united(info_->geometry()));
    step.target->installEventFilter(this);
}

// The click does what it does on the control; the tour goes on once it has.
bool VXGuideController::eventFilter(QObject* watched, QEvent* event) {
    const bool onTarget = watched == steps_[current_].target.data();
    // The filter sees the release before the control does. Advancing from a zero timer lets the
    // control handle its click first.
    if (onTarget && event->type() == QEvent::MouseButtonRelease)
        QTimer::singleShot(0, this, &VXGuideController::advance);
    return Overlay::eventFilter(watched, event);
}

void VXGuideController::paintEvent(QPaintEvent*) {
    const QRectF lit = spotlight();
    const VXGuideDataModel::Shape shape = steps_[current_].shape;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The path fills by the odd-even rule, so the outline inside the window's rectangle is left
    // out of the dimming.
    QPainterPath mask = lit.isEmpty() ? QPainterPath() : outline(lit, shape, 2);
    mask.addRect(rect());
    painter.fillPath(mask, kMask);
    // The screen's own text shows through the mask and would mingle with the message.
    theme::paintCard(painter, info_->geometry().adjusted(-16, -20, 16, 20), kMask.rgb(), 20);
    if (lit.isEmpty()) return;

    // At a growth of 2, a stroke 3 wide runs from 0.5 to 3.5 outside the spotlight and does not
    // cover the control.
    painter.strokePath(outline(lit, shape, 2), QPen(kRing, 3));
    painter.setOpacity(0.5);
    painter.strokePath(outline(lit, shape, 9), QPen(kRing, 1.5));
}

void VXGuideController::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) advance();
}

}  // namespace pg
