#include "app/camera/crosshair_view.h"

#include <QPainter>

#include "ui/kit/theme.h"

namespace pg {
namespace {

constexpr int kSide = 40;

}  // namespace

CrosshairView::CrosshairView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(kSide, kSide);
    // A camera band is read within a few hundredths of a second, five times a second. Blinking begins only with the
    // first tick, or the crosshair would flicker all the time.
    blink_.setInterval(150);
    connect(&blink_, &QTimer::timeout, this, [this] {
        targeted_ = !targeted_;
        update();
    });
}

void CrosshairView::centerOn(const QPointF& point) {
    move(point.toPoint() - QPoint(kSide, kSide) / 2);
}

void CrosshairView::setAnimating(bool animating) {
    if (!animating) {
        blink_.stop();
        if (std::exchange(targeted_, false)) update();
    } else if (!blink_.isActive()) {
        blink_.start();
    }
}

void CrosshairView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(kSide / 2.0, kSide / 2.0);
    // The middle stays open for the word. A pale edge keeps the arms visible on dark print.
    for (const QPen& pen : {QPen(QColor(255, 255, 255, 200), 5, Qt::SolidLine, Qt::RoundCap),
                            QPen(targeted_ ? theme::kTeal : theme::kDanger, 2.5, Qt::SolidLine, Qt::RoundCap)}) {
        painter.setPen(pen);
        for (int arm = 0; arm < 4; ++arm) {
            painter.drawLine(QPointF(0, 9), QPointF(0, 17));
            painter.rotate(90);
        }
        painter.drawPoint(QPointF());
    }
}

}  // namespace pg
