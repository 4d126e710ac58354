#include "app/camera/band_geometry.h"

#include <QtMath>
#include <limits>

namespace pg {
namespace {

constexpr QSizeF kPictureSize{Magnifier::kPictureWidth, 1200};
constexpr QPointF kLensCenterInPicture{559, 522};
constexpr qreal kLensRadiusInPicture = 450;
// The handle as the picture draws it, along its axis from the lens's centre: a narrow neck, then the wide grip with
// its rounded corners.
struct HandlePart {
    qreal from, to, halfWidth, cornerRadius;
};
constexpr HandlePart kHandleNeck{463, 533, 22, 0};
constexpr HandlePart kHandleGrip{514, 710, 40, 36};
constexpr qreal kBandThickness = 400;
// Beyond this a lens only enlarges the camera's pixels, and the eye has to travel too far.
constexpr qreal kLargestScale = 0.8;

}  // namespace

Magnifier Magnifier::inViewOfWidth(qreal width) {
    const qreal scale = width / kPictureWidth;
    return {kLensCenterInPicture * scale, kLensRadiusInPicture * scale, QRectF({}, kPictureSize * scale)};
}

Magnifier Magnifier::fittedInto(const QRectF& area, qreal roomBelow, bool wholePicture) {
    const qreal lensBottom = kLensCenterInPicture.y() + kLensRadiusInPicture;
    qreal scale = std::min(area.width() / kPictureWidth, (area.height() - roomBelow) / lensBottom);
    if (wholePicture) scale = std::min(scale, area.height() / kPictureSize.height());
    scale = std::clamp(scale, 0.0, kLargestScale);
    const QPointF corner(area.left() + (area.width() - kPictureWidth * scale) / 2, area.top());
    return {corner + kLensCenterInPicture * scale, kLensRadiusInPicture * scale, QRectF(corner, kPictureSize * scale)};
}

qreal Magnifier::distanceToHandle(QPointF point) const {
    const qreal scale = radius / kLensRadiusInPicture;
    const QPointF axis(-std::sin(kHandleAngle), std::cos(kHandleAngle));
    const QPointF offset = point - center;
    // A lens of no size, in a view too low for one, has its handle in its centre.
    if (scale <= 0) return std::hypot(offset.x(), offset.y());
    const qreal along = QPointF::dotProduct(offset, axis) / scale;
    const qreal across = std::abs(offset.x() * axis.y() - offset.y() * axis.x()) / scale;
    qreal nearest = std::numeric_limits<qreal>::max();
    // A rounded rectangle is the points within its corner radius of the rectangle inside it.
    for (const HandlePart& part : {kHandleNeck, kHandleGrip}) {
        const qreal corner = part.cornerRadius;
        const qreal beyondEnds = std::max({part.from + corner - along, along - (part.to - corner), 0.0});
        const qreal beyondSides = std::max(across - (part.halfWidth - corner), 0.0);
        nearest = std::min(nearest, std::max(std::hypot(beyondEnds, beyondSides) - corner, 0.0));
    }
    return nearest * scale;
}

Band::Cut Band::cutFrom(QSize picture) const {
    const QRect inside = rect.toRect() & QRect({}, picture);
    return {inside, QPoint(qFloor(target.x()), qFloor(target.y())) - inside.topLeft()};
}

QTransform frameFromView(QSizeF frame, QSizeF view) {
    const qreal scale = std::min(frame.width() / view.width(), frame.height() / view.height());
    const QSizeF hidden = frame - view * scale;
    return {scale, 0, 0, scale, hidden.width() / 2, hidden.height() / 2};
}

Band bandUnderMagnifier(const Magnifier& magnifier, QSizeF frame, QSizeF view, TextDirection direction) {
    const QTransform toFrame = frameFromView(frame, view);
    const QSizeF alongLine(2 * magnifier.radius * toFrame.m11(), kBandThickness);
    Band band{QRectF({}, direction == TextDirection::Vertical ? alongLine.transposed() : alongLine),
              toFrame.map(magnifier.center)};
    band.rect.moveCenter(band.target);
    return band;
}

Band bandAroundTap(QPointF tap, QSizeF photo, TextDirection direction) {
    const QSizeF size = direction == TextDirection::Vertical
                            ? QSizeF(std::min(photo.width() / 3, kBandThickness), photo.height())
                            : QSizeF(photo.width(), std::min(photo.height() / 3, kBandThickness));
    const QPointF corner(std::max(tap.x() - size.width() / 2, 0.0), std::max(tap.y() - size.height() / 2, 0.0));
    return {QRectF(corner, size), tap};
}

QRect previewCropOfStill(QSize still, QSize preview) {
    const QRect whole({}, still);
    if (preview.isEmpty()) return whole;
    // A camera here is not turned with the window, so sides are matched as they are shown.
    const qreal widthRatio = qreal(still.width()) / preview.width();
    const qreal heightRatio = qreal(still.height()) / preview.height();
    if (std::abs(widthRatio - heightRatio) < 0.01) return whole;
    return frameFromView(still, preview).mapRect(QRectF({}, preview)).toRect() & whole;
}

}  // namespace pg
