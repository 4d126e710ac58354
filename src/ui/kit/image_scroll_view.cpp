/*
 * Shows an image in a child widget whose size is the fitted scale times the zoom and whose
 * position is the negated scroll offset. Zooming goes through `setZoomScale`, which resizes the
 * child and then has `setContentOffset` keep it within bounds. The mouse handlers share
 * `gesture_`, which tells a tap from a pan, and a tap is announced only after a wait, so that a
 * double click can still cancel it.
 */
#include "ui/kit/image_scroll_view.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

namespace pg {
namespace {

constexpr int kSecondClickWaitMs = 250;
constexpr qreal kLeastMaximumZoom = 3;
constexpr qreal kZoomPerNotch = 1.25;

// Centres a picture that is smaller than the view, and keeps a larger one from leaving its edges.
int confine(int offset, int pictureLength, int viewLength) {
    // A length of 300 in a view of 500 gives -100, which puts the picture at 100; a length of 800
    // allows offsets from 0 to 300.
    return pictureLength <= viewLength ? (pictureLength - viewLength) / 2
                                       : std::clamp(offset, 0, pictureLength - viewLength);
}

}  // namespace

class VXImageScrollView::Picture : public QWidget {
public:
    using QWidget::QWidget;

    void setImage(const QImage& image) {
        image_ = image;
        // `imageForWidth` compares widths only, so a copy left from the previous image could be
        // drawn for a new one.
        reduced_ = {};
        update();
    }
    const QImage& image() const { return image_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The transform's scale turns the width into device pixels, so a dense screen gets a copy
        // with enough detail.
        painter.drawImage(rect(), imageForWidth(width() * painter.deviceTransform().m11()));
    }

private:
    // The painter's filter drops thin strokes when it shrinks by more than half, so larger steps are averaged first.
    const QImage& imageForWidth(qreal pixels) {
        // An image 4000 wide drawn at 900 pixels is halved to 2000 and 1000 but not to 500, so the
        // painter never has to enlarge the copy.
        int wanted = image_.width();
        while (wanted / 2 >= std::max(pixels, 1.0)) wanted /= 2;
        if (wanted == image_.width()) return image_;
        // Only the last copy is kept, and a new one is made from the full image, so losses do not
        // add up.
        if (reduced_.width() != wanted) reduced_ = image_.scaledToWidth(wanted, Qt::SmoothTransformation);
        return reduced_;
    }

    QImage image_;
    QImage reduced_;
};

VXImageScrollView::VXImageScrollView(QWidget* parent) : QWidget(parent), picture_(new Picture(this)) {
    tapDelay_.setSingleShot(true);
    connect(&tapDelay_, &QTimer::timeout, this, [this] { emit tapped(tapPoint_); });
}

void VXImageScrollView::setImage(const QImage& image) {
    // A waiting tap holds a point of the old image.
    tapDelay_.stop();
    picture_->setImage(image);
    layoutImageView();
}

const QImage& VXImageScrollView::image() const {
    return picture_->image();
}

QWidget* VXImageScrollView::imageView() const {
    return picture_;
}

void VXImageScrollView::setImageOverlay(QWidget* overlay) {
    overlay_ = overlay;
    overlay->setParent(picture_);
    overlay->setGeometry(picture_->rect());
    // Changing a widget's parent hides it.
    overlay->show();
}

QPointF VXImageScrollView::imagePointFromView(const QPointF& point) const {
    if (picture_->size().isEmpty()) return {};
    return {point.x() * image().width() / picture_->width(), point.y() * image().height() / picture_->height()};
}

QRectF VXImageScrollView::viewRectFromImage(const QRectF& rect) const {
    if (image().isNull()) return {};
    // Each axis has its own factor, since the child's size is rounded to whole pixels.
    return QTransform::fromScale(qreal(picture_->width()) / image().width(),
                                 qreal(picture_->height()) / image().height())
        .mapRect(rect);
}

qreal VXImageScrollView::fittedScale() const {
    // Callers divide by the result, so an empty image or view must not make it zero.
    if (image().isNull() || size().isEmpty()) return 1;
    return std::min(qreal(width()) / image().width(), qreal(height()) / image().height());
}

qreal VXImageScrollView::maximumZoomScale() const {
    // Zoom counts from the fitted size, hence the division: a limit of 2 for the image at a fitted
    // scale of 0.2 allows a zoom of 10.
    return std::max(kLeastMaximumZoom, maximumZoomScaleForImageSize() / fittedScale());
}

qreal VXImageScrollView::doubleTapZoomScale() const {
    return 2.5;
}

void VXImageScrollView::layoutImageView() {
    // At zoom 1 the picture fits the view and is centred, whatever the anchor.
    setZoomScale(1, {});
}

void VXImageScrollView::setZoomScale(qreal zoom, const QPointF& anchor) {
    // Taken before the resize, as it depends on the old size. With an image of 4000 by 3000 in a
    // view of 800 by 600, zooming from 1 to 2 at (400, 300) holds the image point (2000, 1500):
    // the scale becomes 0.4 and the offset (800, 600) - (400, 300) = (400, 300).
    const QPointF anchored = imagePointFromView(anchor + contentOffset());
    zoom_ = std::clamp(zoom, 1.0, maximumZoomScale());
    const qreal scale = fittedScale() * zoom_;
    picture_->resize(image().size() * scale);
    if (overlay_) overlay_->setGeometry(picture_->rect());
    setContentOffset((anchored * scale - anchor).toPoint());
    emit zoomChanged(zoom_);
}

QPoint VXImageScrollView::contentOffset() const {
    return -picture_->pos();
}

void VXImageScrollView::setContentOffset(const QPoint& offset) {
    picture_->move(-confine(offset.x(), picture_->width(), width()),
                   -confine(offset.y(), picture_->height(), height()));
}

void VXImageScrollView::resizeEvent(QResizeEvent*) {
    // The zoom is relative to the view, so the picture grows with it; the call also applies the
    // limit again, which depends on the view's size.
    setZoomScale(zoom_, QRectF(rect()).center());
}

void VXImageScrollView::mousePressEvent(QMouseEvent* event) {
    gesture_ = event->button() == Qt::LeftButton ? Gesture::Press : Gesture::None;
    pressPosition_ = event->pos();
    pressOffset_ = contentOffset();
}

void VXImageScrollView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint moved = event->pos() - pressPosition_;
    // Smaller movements leave the gesture a press, so an unsteady click still counts as a tap.
    if (gesture_ == Gesture::Press && moved.manhattanLength() >= QApplication::startDragDistance())
        gesture_ = Gesture::Pan;
    // Counted from the press rather than the last move, so a drag past an edge and back leaves the
    // picture under the pointer.
    if (gesture_ == Gesture::Pan) setContentOffset(pressOffset_ - moved);
}

void VXImageScrollView::mouseReleaseEvent(QMouseEvent* event) {
    if (std::exchange(gesture_, Gesture::None) != Gesture::Press || !picture_->geometry().contains(event->pos()))
        return;
    // Kept in the image's coordinates, so zooming or scrolling during the wait does not shift it.
    tapPoint_ = imagePointFromView(event->position() + contentOffset());
    tapDelay_.start(kSecondClickWaitMs);
}

void VXImageScrollView::mouseDoubleClickEvent(QMouseEvent* event) {
    // The first click's release has started the timer. Clearing the gesture keeps the release that
    // follows from starting it again.
    tapDelay_.stop();
    gesture_ = Gesture::None;
    setZoomScale(zoom_ > 1 ? 1 : doubleTapZoomScale(), event->position());
}

void VXImageScrollView::wheelEvent(QWheelEvent* event) {
    const qreal notches = event->angleDelta().y() / qreal(QWheelEvent::DefaultDeltasPerStep);
    // With Ctrl, two notches zoom by 1.25 * 1.25 = 1.5625 about the pointer, and parts of a notch
    // count in proportion; otherwise a notch of 120 scrolls by 60 pixels.
    if (event->modifiers().testFlag(Qt::ControlModifier))
        setZoomScale(zoom_ * std::pow(kZoomPerNotch, notches), event->position());
    else
        setContentOffset(contentOffset() - event->angleDelta() / 2);
}

}  // namespace pg
