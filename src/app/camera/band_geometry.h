#pragma once

#include <QRect>
#include <QTransform>

namespace pg {

// The lens of the live overlay, in the coordinates of the camera view.
struct Magnifier {
    static constexpr qreal kPictureWidth = 1118;

    // Where the lens of the magnifier picture lies when the picture is as wide as the view.
    static Magnifier inViewOfWidth(qreal width);
    // The largest lens whose picture is no wider than `area` and that leaves `roomBelow` under its rim within it,
    // centred across the area. With `wholePicture`, the handle below the lens fits in the area too.
    static Magnifier fittedInto(const QRectF& area, qreal roomBelow, bool wholePicture = false);

    // Where the handle leaves the lens, as an angle from straight down towards the left.
    static constexpr qreal kHandleAngle = 33 * 3.14159265358979 / 180;
    // How far the point lies from the handle's outline; 0 on it.
    qreal distanceToHandle(QPointF point) const;

    Magnifier translated(QPointF offset) const { return {center + offset, radius, picture.translated(offset)}; }

    QPointF center;
    qreal radius = 0;
    // Where the whole picture of the magnifier, handle and all, is drawn.
    QRectF picture;
};

// The strip of a picture that the engine reads, and the point whose phrase is wanted. Both are in pixels of the whole
// picture, and the strip may reach beyond it.
struct Band {
    // What is left of the strip inside a picture of this size, with the point measured from that part's corner.
    struct Cut {
        QRect rect;
        QPoint target;
    };
    Cut cutFrom(QSize picture) const;

    QRectF rect;
    QPointF target;
};

enum class TextDirection { Horizontal, Vertical };

// From view to frame coordinates, for a frame that is centred in the view and just fills it.
QTransform frameFromView(QSizeF frame, QSizeF view);

// As long as the lens is wide, through its centre.
Band bandUnderMagnifier(const Magnifier& magnifier, QSizeF frame, QSizeF view, TextDirection direction);

// As long as the photo, and a third of it thick at most.
Band bandAroundTap(QPointF tap, QSizeF photo, TextDirection direction);

// The largest centred part of a still that has the shape of the preview.
QRect previewCropOfStill(QSize still, QSize preview);

}  // namespace pg
