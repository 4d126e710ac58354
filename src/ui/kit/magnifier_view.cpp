/*
 * Renders the surroundings of a point in a target view into an enlarged pixmap and paints that as
 * a disc. The target view is set first; each point then moves the loupe and takes a new picture.
 * Between points the picture stays as it was, even if the target changes.
 */
#include "ui/kit/magnifier_view.h"

#include <QPainter>

namespace pg {
namespace {

constexpr int kDiameter = 120;
constexpr int kBorderWidth = 2;

}  // namespace

VXMagnifierView::VXMagnifierView(QWidget* host) : QWidget(host) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(kDiameter, kDiameter);
    hide();
}

void VXMagnifierView::setTargetView(QWidget* view) {
    targetView_ = view;
    // Drops the old target's picture; nothing is painted until the next point.
    enlarged_ = {};
    raise();
    setVisible(view != nullptr);
}

void VXMagnifierView::setTargetPoint(const QPointF& point) {
    if (!targetView_) return;
    const QPoint inHost = parentWidget()->mapFromGlobal(targetView_->mapToGlobal(point)).toPoint();
    // Near an edge the loupe stays inside its host, and where there is no room above the point it goes below.
    const QPoint corner = inHost + offset_ - QPoint(kDiameter / 2, kDiameter);
    // With the default offset, a point at y 100 gives a corner at -40, so the loupe goes to 120,
    // below the point.
    move(qBound(0, corner.x(), std::max(0, parentWidget()->width() - kDiameter)),
         corner.y() >= 0 ? corner.y() : inHost.y() - offset_.y());

    // At ratio 2 the reach is 30: 60 pixels of the target fill the 120 of the loupe.
    const qreal reach = kDiameter / magnifyRatio_ / 2;
    const QRect source =
        QRectF(point - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach)).toAlignedRect() & targetView_->rect();
    enlarged_ = QPixmap(size() * devicePixelRatio());
    enlarged_.setDevicePixelRatio(devicePixelRatio());
    enlarged_.fill(Qt::black);
    if (!source.isEmpty()) {
        QPainter painter(&enlarged_);
        painter.translate(kDiameter / 2.0, kDiameter / 2.0);
        painter.scale(magnifyRatio_, magnifyRatio_);
        // Keeps the point in the centre even where the source was clipped at the target's edge;
        // the rest stays black.
        painter.translate(source.topLeft() - point);
        targetView_->render(&painter, {}, source, DrawChildren);
    }
    update();
}

void VXMagnifierView::paintEvent(QPaintEvent*) {
    if (enlarged_.isNull()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The light rim alone would vanish on paper.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::darkGray);
    painter.drawEllipse(rect());
    painter.setBrush(enlarged_);
    painter.setPen(QPen(Qt::lightGray, kBorderWidth));
    painter.drawEllipse(rect().adjusted(kBorderWidth, kBorderWidth, -kBorderWidth, -kBorderWidth));
}

}  // namespace pg
