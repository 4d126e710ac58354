/*
 * Turns, scales, crops, stretches and encodes pictures, and finds the bundle's own. A Photo keeps
 * its pixels as stored; its orientation is applied when imageRotatedByDegrees makes it upright,
 * and scaling, photo cropping and turning by radians all go through that method. It takes a size
 * from sizeRotatedByDegrees, makes the picture upright at that size and only then turns it. Work
 * on photos counts in pixels, while caps and expanded sizes are points, multiplied by the device
 * pixel ratio.
 */
#include "foundation/images.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>
#include <QtMath>
#include <algorithm>
#include <array>

#include "platform/bundle.h"
#include "platform/qt_error.h"

namespace pg::images {
namespace {

// Room for the largest photos that cameras make; Qt's own limit refuses those above 33 megapixels.
constexpr int kLargestImageMegabytes = 1024;

// In the order of Orientation. Each is a mirroring, a flip and a clockwise quarter turn, done in that order.
constexpr std::array kCorrections = {
    QImageIOHandler::TransformationNone,
    QImageIOHandler::TransformationRotate180,
    QImageIOHandler::TransformationRotate270,
    QImageIOHandler::TransformationRotate90,
    QImageIOHandler::TransformationMirror,
    QImageIOHandler::TransformationFlip,
    QImageIOHandler::TransformationFlipAndRotate90,
    QImageIOHandler::TransformationMirrorAndRotate90,
};

// The orientation's number is its place in kCorrections, and loadPhoto searches the same table the
// other way round, so the order of the enum and of the table must change together.
QImageIOHandler::Transformations correctionOf(const Photo& photo) {
    return kCorrections.at(static_cast<std::size_t>(photo.orientation));
}

// The flag is part of Rotate90, Rotate270 and both mirrored quarter turns, so this holds for Left,
// Right, LeftMirrored and RightMirrored.
bool liesOnItsSide(const Photo& photo) {
    return correctionOf(photo).testFlag(QImageIOHandler::TransformationRotate90);
}

// Holds for odd multiples of 90, such as -90, 270 and 450. The comparison is exact: 90.5 keeps the
// sides, just as turnedInsideItsFrame keeps the frame.
bool exchangesSides(double degrees) {
    return std::fmod(std::abs(degrees), 180) == 90;
}

// Scaling comes first, so that the rest has fewer pixels to move.
QImage uprightAtSize(const Photo& photo, QSize size) {
    const QImageIOHandler::Transformations correction = correctionOf(photo);
    // The size asked for is the upright one, but these pixels may still lie on their side. For 400
    // x 300 stored pixels with orientation Right and a wanted 150 x 200, they are scaled to 200 x
    // 150, and the quarter turn then gives 150 x 200.
    const QImage image =
        photo.pixels
            .scaled(liesOnItsSide(photo) ? size.transposed() : size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .mirrored(correction.testFlag(QImageIOHandler::TransformationMirror),
                      correction.testFlag(QImageIOHandler::TransformationFlip));
    return liesOnItsSide(photo) ? image.transformed(QTransform().rotate(90)) : image;
}

QImage turnedInsideItsFrame(QImage image, double degrees) {
    // The rectangle and centre below count pixels, whereas QPainter draws an image of ratio 2 at
    // half its pixel size; a ratio of 1 makes them agree.
    image.setDevicePixelRatio(1);
    QImage turned(image.size(), image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    if (turned.isNull()) return turned;
    // The turn uncovers the corners of the canvas, which stay as filled here.
    turned.fill(image.hasAlphaChannel() ? Qt::transparent : Qt::black);
    // In floating point a 200 x 100 picture has its centre at (100, 50); the integer QRect would
    // give (99, 49) and shift the result.
    const QPointF centre = QRectF(image.rect()).center();
    QPainter painter(&turned);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // The painter applies these in reverse: the picture is drawn with its middle on the origin,
    // turned there, then moved to the centre. Swapped, they would turn it about the top left
    // corner.
    painter.translate(centre);
    painter.rotate(degrees);
    painter.drawImage(-centre, image);
    return turned;
}

// An empty array stands for failure, be it of the buffer or of the image writer.
QByteArray encoded(const QImage& image, const char* format, int quality) {
    QBuffer buffer;
    return buffer.open(QIODevice::WriteOnly) && image.save(&buffer, format, quality) ? buffer.data() : QByteArray();
}

QImage renderedDrawing(const QString& path) {
    QSvgRenderer drawing(path);
    if (!drawing.isValid()) return {};
    const auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    const double ratio = application ? application->devicePixelRatio() : 1;
    // At a ratio of 2, a 20 x 10 drawing fills 40 x 20 pixels. The ratio is set only after
    // painting has ended, so the painter works in plain pixels and the result still measures 20 x
    // 10 points.
    QImage image = imageWithColor(Qt::transparent, drawing.defaultSize() * ratio);
    QPainter painter(&image);
    drawing.render(&painter);
    painter.end();
    image.setDevicePixelRatio(ratio);
    return image;
}

const char* suffixOf(ControlState state) {
    switch (state) {
        case ControlState::Highlighted: return "-Highlighted";
        case ControlState::Disabled: return "-Disabled";
        case ControlState::Selected: return "-Selected";
        default: return "-Normal";
    }
}

}  // namespace

Result<Photo> loadPhoto(const QString& path) {
    // The static runs this once, before the first photo is read. The limit belongs to the whole
    // process, so other image readers get it too.
    [[maybe_unused]] static const bool isLimitRaised = (QImageReader::setAllocationLimit(kLargestImageMegabytes), true);
    QImageReader reader(path);
    // The orientation is kept beside the pixels; if the reader applied it as well, uprightAtSize
    // would turn them a second time.
    reader.setAutoTransform(false);
    // A transformation combines mirror 1, flip 2 and quarter turn 4, and the table holds all eight
    // combinations. The place found is the Orientation: Rotate90 is at place 3, which is Right.
    const auto correction = std::ranges::find(kCorrections, reader.transformation().toInt());
    QImage pixels = reader.read();
    if (pixels.isNull()) return failure("Photo", path + ": " + reader.errorString());
    pixels.setDevicePixelRatio(1);
    return Photo(std::move(pixels), static_cast<Orientation>(correction - kCorrections.begin()));
}

QSize actualSize(const Photo& photo) {
    return liesOnItsSide(photo) ? photo.pixels.size().transposed() : photo.pixels.size();
}

QSize sizeRotatedByDegrees(const Photo& photo, double degrees, QSize fitSize) {
    const QSize size = exchangesSides(degrees) ? actualSize(photo).transposed() : actualSize(photo);
    // An empty box means no limit, which is how a maxLength of 0 arrives here.
    if (size.isEmpty() || fitSize.isEmpty()) return size;
    // Rounding can wipe out the short side: 4000 x 10 fitted to 100 x 100 gives 100 x 0, which
    // becomes 100 x 1.
    return size.scaled(fitSize, Qt::KeepAspectRatio).expandedTo({1, 1});
}

QSize sizeRotatedByDegrees(const Photo& photo, double degrees, int maxLength) {
    return sizeRotatedByDegrees(photo, degrees, QSize(maxLength, maxLength));
}

QImage imageRotatedByDegrees(const Photo& photo, double degrees, int maxLength) {
    if (photo.pixels.isNull()) return {};
    const bool fits = std::max(photo.pixels.width(), photo.pixels.height()) <= maxLength;
    // Fitting to a box would also enlarge, so a picture within the limit passes 0 and keeps its
    // size: with a limit of 100, 80 x 60 stays and 400 x 300 becomes 100 x 75.
    const QImage upright = uprightAtSize(photo, sizeRotatedByDegrees(photo, 0, fits ? 0 : maxLength));
    // The fraction is dropped first, so 0.7 and 360.4 count as no turn, while 359.6 does not.
    if (std::fmod(std::trunc(degrees), 360) == 0) return upright;
    // A quarter turn moves whole pixels and may exchange the sides, so no corner is lost. The
    // angle is brought into 0 to 360 first: -90 becomes 270 and 450 becomes 90.
    if (std::fmod(degrees, 90) == 0)
        return upright.transformed(QTransform().rotate(std::fmod(std::fmod(degrees, 360) + 360, 360)));
    return turnedInsideItsFrame(upright, degrees);
}

QImage imageRotatedByRadians(const Photo& photo, double radians) {
    return imageRotatedByDegrees(photo, qRadiansToDegrees(radians));
}

QImage imageScalingMaxLength(const Photo& photo, int maxLength) {
    return imageRotatedByDegrees(photo, 0, maxLength);
}

QImage imageByAdjustOrientationWithMaxLength(const Photo& photo, int maxLength) {
    return imageScalingMaxLength(photo, maxLength);
}

QImage imageCroppedByRect(const Photo& photo, const QRect& rect) {
    return imageInRect(imageRotatedByDegrees(photo, 0), rect);
}

QImage imageInRect(const QImage& image, const QRect& rect) {
    // QImage::copy pads what lies outside the image, and takes a null rectangle to mean the whole
    // image. Hence the intersection, and the null answer when nothing overlaps.
    const QRect inside = rect & image.rect();
    return inside.isEmpty() ? QImage() : image.copy(inside);
}

QByteArray jpegRepresentation(const QImage& image, double compressQuality) {
    // Clamping also keeps a negative quality from reaching -1, which asks Qt for its default.
    return encoded(image, "JPEG", qRound(100 * std::clamp(compressQuality, 0.0, 1.0)));
}

QByteArray pngRepresentation(const QImage& image) {
    constexpr int kDefaultQuality = -1;
    return encoded(image, "PNG", kDefaultQuality);
}

QImage imageExpandedWithCapInsets(const QImage& image, const QMargins& caps, QSize newSize) {
    const double ratio = image.devicePixelRatio();
    QImage expanded = imageWithColor(Qt::transparent, newSize * ratio);
    if (image.isNull() || expanded.isNull()) return {};

    // Gives one of nine cells by column and row. With caps of 10 at ratio 1, a width of 30 is cut
    // at 10 and 20, and a width of 100 at 10 and 90, so the middle 10 pixels stretch to 80. Where
    // the caps exceed the size, the middle cell gets a negative width and is skipped below.
    const auto cell = [inset = caps * ratio](QSize size, int column, int row) {
        const int xs[] = {0, inset.left(), size.width() - inset.right(), size.width()};
        const int ys[] = {0, inset.top(), size.height() - inset.bottom(), size.height()};
        return QRect(xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]);
    };
    QPainter painter(&expanded);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const QRect from = cell(image.size(), column, row);
            const QRect to = cell(expanded.size(), column, row);
            // Cut out first, or smoothing would bleed the neighbouring cells in.
            if (!from.isEmpty() && !to.isEmpty()) painter.drawImage(to, image.copy(from));
        }
    }
    painter.end();
    expanded.setDevicePixelRatio(ratio);
    return expanded;
}

QImage imageHorzExpanded(const QImage& image, int leftCap, int rightCap, int newWidth) {
    // In points, as the expansion expects. With no top or bottom cap, the middle row is the whole
    // height and the other two are empty.
    const int height = qRound(image.deviceIndependentSize().height());
    return imageExpandedWithCapInsets(image, {leftCap, 0, rightCap, 0}, {newWidth, height});
}

QImage imageExpandedWithFixedCornerCap(const QImage& image, int cap, QSize newSize) {
    return imageExpandedWithCapInsets(image, {cap, cap, cap, cap}, newSize);
}

QImage imageWithColor(const QColor& color, QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return image;
}

QImage imageWithName(const QString& name) {
    const QStringList parts = name.split(u'.');
    if (parts.size() > 2) return {};
    // The first file found decides: a drawing that cannot be rendered gives a null picture, and
    // the PNG is not tried.
    for (const QString& type : parts.size() == 2 ? QStringList{parts.last()} : QStringList{"svg", "png"}) {
        if (const std::optional<QString> path = Bundle::main().pathForResource(parts.first(), type))
            return type == "svg" ? renderedDrawing(*path) : QImage(*path);
    }
    return {};
}

QImage imageWithName(const QString& name, ControlState state) {
    return imageWithName(name + suffixOf(state));
}

QMargins capInsetsForImageName(const QString& name, const Bundle& bundle) {
    const QVariantMap list = bundle.propertyList(name).value_or(QVariantMap());
    QList<int> caps;
    // The order is that of the QMargins constructor: left, top, right, bottom.
    for (const char* key : {"CapInsetsLeft", "CapInsetsTop", "CapInsetsRight", "CapInsetsBottom"}) {
        if (!list.contains(key)) return {};
        caps << list[key].toInt();
    }
    return {caps[0], caps[1], caps[2], caps[3]};
}

}  // namespace pg::images
