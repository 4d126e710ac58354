/*
 * Shows a photo in a scroll view and animates its quarter turns. A turn grabs the picture as it
 * looks, gives the scroll view the turned image at once and hides it, and `paintEvent` then draws
 * the grabbed picture turning until the animation ends. The scroll view being hidden is what tells
 * `paintEvent` that a turn runs.
 */
#include "ui/kit/image_browse_view.h"

#include <QPainter>

#include "ui/kit/image_scroll_view.h"
#include "ui/kit/theme.h"

namespace pg {

VXImageBrowseView::VXImageBrowseView(QWidget* parent) : QWidget(parent), scrollView_(new VXImageScrollView(this)) {
    theme::setBackgroundColor(this, Qt::black);
    angle_.setDuration(300);
    angle_.setEasingCurve(QEasingCurve::InOutQuad);
    angle_.setStartValue(0.0);
    connect(&angle_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    connect(&angle_, &QVariantAnimation::finished, scrollView_, &QWidget::show);
}

void VXImageBrowseView::setImage(const QImage& image) {
    scrollView_->setImage(image);
}

QImage VXImageBrowseView::imageWithApplyRotation() const {
    return scrollView_->image();
}

bool VXImageBrowseView::animateRotateImageViewWithOrientation(Turn turn) {
    if (angle_.state() == QAbstractAnimation::Running) return false;
    const qreal degrees = turn == Turn::Clockwise ? 90 : -90;
    // Back to the fitted size, so that the grabbed picture is whole and centred, as `paintEvent`
    // draws it.
    scrollView_->layoutImageView();
    turningPicture_ = scrollView_->imageView()->grab();
    // Set before the animation starts, because `paintEvent` reads the final size from the image
    // view.
    scrollView_->setImage(scrollView_->image().transformed(QTransform().rotate(degrees)));
    if (theme::animates() && !turningPicture_.isNull()) {
        scrollView_->hide();
        angle_.setEndValue(degrees);
        angle_.start();
    }
    return true;
}

void VXImageBrowseView::paintEvent(QPaintEvent*) {
    if (!scrollView_->isHidden()) return;
    const qreal angle = angle_.currentValue().toReal();
    const QSizeF size = turningPicture_.deviceIndependentSize();
    // The old width becomes the new height. In a view of 800 by 600, a picture filling it ends 450
    // by 600, so the final scale is 600 / 800 = 0.75, and halfway, at 45 degrees, it is 0.875.
    const qreal finalScale = scrollView_->imageView()->height() / size.width();
    const qreal scale = std::lerp(1.0, finalScale, std::abs(angle) / 90);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(QRectF(rect()).center());
    painter.rotate(angle);
    painter.scale(scale, scale);
    painter.drawPixmap(QPointF(-size.width() / 2, -size.height() / 2), turningPicture_);
}

void VXImageBrowseView::resizeEvent(QResizeEvent*) {
    scrollView_->setGeometry(rect());
}

}  // namespace pg
