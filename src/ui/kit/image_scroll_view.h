#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>

namespace pg {

// A picture that starts fitted into the view. Ctrl+wheel and a double click zoom; dragging and the wheel pan.
class VXImageScrollView : public QWidget {
    Q_OBJECT
public:
    explicit VXImageScrollView(QWidget* parent = nullptr);

    // Also resets the zoom.
    void setImage(const QImage& image);
    const QImage& image() const;

    // The view of the picture itself: it grows with the zoom and moves with the pan.
    QWidget* imageView() const;
    // Lays a view over the picture and keeps it exactly the picture's size. Mouse events that it ignores pan and zoom.
    void setImageOverlay(QWidget* overlay);

    // Between pixels of the picture and coordinates of `imageView`.
    QPointF imagePointFromView(const QPointF& point) const;
    QRectF viewRectFromImage(const QRectF& rect) const;

    // Fits the whole picture into the view, which is zoom 1.
    void layoutImageView();
    qreal zoomScale() const { return zoom_; }
    // Zooms within the limits, keeping what is at `anchor` (in this view's coordinates) in place.
    void setZoomScale(qreal zoom, const QPointF& anchor);
    // The zoom that a double click gives.
    qreal doubleTapZoomScale() const;
    // How far the picture can be enlarged beyond one screen pixel for each of its own.
    qreal maximumZoomScaleForImageSize() const { return 2; }
    qreal maximumZoomScale() const;

    // The point of `imageView` at this view's top left corner; negative where the picture is smaller than the view.
    QPoint contentOffset() const;
    // Pans as far as the picture allows.
    void setContentOffset(const QPoint& offset);

signals:
    // A click that was neither a drag nor half of a double click, in pixels of the picture.
    void tapped(QPointF imagePoint);
    void zoomChanged(qreal zoom);

protected:
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    class Picture;
    enum class Gesture { None, Press, Pan };

    qreal fittedScale() const;

    Picture* picture_;
    QWidget* overlay_ = nullptr;
    qreal zoom_ = 1;
    Gesture gesture_ = Gesture::None;
    QPoint pressPosition_;
    QPoint pressOffset_;
    QPointF tapPoint_;
    QTimer tapDelay_;
};

}  // namespace pg
