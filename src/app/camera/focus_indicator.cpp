/*
 * Shows an icon over its parent at a given point and drives its opacity with one animation, whose
 * end hides it again.
 */
#include "app/camera/focus_indicator.h"

#include <QPainter>

#include "ui/kit/icons.h"
#include "ui/kit/theme.h"

namespace pg {

FocusIndicator::FocusIndicator(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(80, 80);
    hide();

    // One step of 0.2 s fades out; then three flickers take two steps each.
    constexpr int kSteps = 7;
    opacity_.setDuration(kSteps * 200);
    opacity_.setKeyValueAt(0, 1.0);
    // Reaches zero just before the step ends, so the next key makes it jump back instead of fading
    // in.
    opacity_.setKeyValueAt(0.99 / kSteps, 0.0);
    // Odd steps end at 0.5 and even ones at 1.
    for (int step = 1; step <= kSteps; ++step) opacity_.setKeyValueAt(qreal(step) / kSteps, step % 2 ? 0.5 : 1.0);
    connect(&opacity_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    connect(&opacity_, &QVariantAnimation::finished, this, &QWidget::hide);
}

void FocusIndicator::animateFocusAtPoint(const QPoint& point) {
    if (iconName_.isEmpty()) return;
    move(point - rect().center());
    raise();
    show();
    // Starting a running animation does nothing, so a second click has to stop it first.
    opacity_.stop();
    opacity_.start();
}

void FocusIndicator::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setOpacity(opacity_.currentValue().toReal());
    icons::paint(painter, iconName_, rect(), theme::kAccent);
}

}  // namespace pg
