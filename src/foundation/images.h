#pragma once

#include <QImage>
#include <QMargins>

#include "base/result.h"
#include "platform/bundle.h"

// Turning, scaling, cropping and stretching pictures, and the pictures of the bundle. Where a function can make no
// picture, it answers a null QImage; one that has nothing to change answers its input, sharing the pixels.
namespace pg::images {

// What must be done to the stored pixels for display: Left turns them counter-clockwise, Right clockwise.
enum class Orientation { Up, Down, Left, Right, UpMirrored, DownMirrored, LeftMirrored, RightMirrored };

// A picture as a camera stores it. A plain QImage converts to one that is upright.
struct Photo {
    Photo(QImage storedPixels = {}, Orientation storedOrientation = Orientation::Up)
        : pixels(std::move(storedPixels)), orientation(storedOrientation) {}

    QImage pixels;
    Orientation orientation;
};

// Reads an image file, and the orientation that it records.
Result<Photo> loadPhoto(const QString& path);

// The size when upright.
QSize actualSize(const Photo& photo);

// The size of the turned picture, enlarged or reduced to fit a box. No box stands for a square of its longer side.
QSize sizeRotatedByDegrees(const Photo& photo, double degrees, QSize fitSize);
QSize sizeRotatedByDegrees(const Photo& photo, double degrees, int maxLength);

// Upright, then turned clockwise, with no side longer than `maxLength` (0 for no limit). Angles between the quarter
// turns lose the picture's corners.
QImage imageRotatedByDegrees(const Photo& photo, double degrees, int maxLength = 0);
QImage imageRotatedByRadians(const Photo& photo, double radians);

// Upright, with no side longer than `maxLength` (0 for no limit).
QImage imageScalingMaxLength(const Photo& photo, int maxLength);
QImage imageByAdjustOrientationWithMaxLength(const Photo& photo, int maxLength);

// The part of the upright picture, or of the stored pixels, that lies in a rectangle.
QImage imageCroppedByRect(const Photo& photo, const QRect& rect);
QImage imageInRect(const QImage& image, const QRect& rect);

QByteArray jpegRepresentation(const QImage& image, double compressQuality);  // from 0 to 1
QByteArray pngRepresentation(const QImage& image);

// Stretches the middle of a picture and leaves its caps as they are. Caps and sizes are in points.
QImage imageExpandedWithCapInsets(const QImage& image, const QMargins& caps, QSize newSize);
QImage imageHorzExpanded(const QImage& image, int leftCap, int rightCap, int newWidth);
QImage imageExpandedWithFixedCornerCap(const QImage& image, int cap, QSize newSize);

QImage imageWithColor(const QColor& color, QSize size = {1, 1});

enum class ControlState { Normal = 0, Highlighted = 1, Disabled = 2, Selected = 4 };

// A picture of the bundle, read afresh: "Name" is "Name.svg" or else "Name.png", and "Name.jpg" is that file.
// A drawing is rendered for the screen's pixel ratio.
QImage imageWithName(const QString& name);

// The picture named with the state's suffix, such as "Name-Highlighted".
QImage imageWithName(const QString& name, ControlState state);

// The caps that the property list "Name.plist" gives a picture; all zero unless it has all four.
QMargins capInsetsForImageName(const QString& name, const Bundle& bundle = Bundle::main());

}  // namespace pg::images
