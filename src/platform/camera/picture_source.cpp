/*
 * Plays a camera by drawing a frame-sized view of a still picture. Moving the scene or the aim
 * point changes the state that compose turns into a new current frame. Between start and stop the
 * timer keeps sending that frame, and a still is the same frame made brighter or darker.
 */
#include "platform/camera/picture_source.h"

#include <QPainter>
#include <cmath>

namespace pg {
namespace {

constexpr int kFrameIntervalMs = 25;
constexpr int kLongestSide = 2400;

QImage onWhite(const QImage& picture) {
    QImage flat(picture.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter(&flat).drawImage(flat.rect(), picture);
    return flat;
}

QImage exposed(QImage image, float stops) {
    constexpr float kDisplayGamma = 2.2F;
    // Levels are gamma-coded, so one stop multiplies them by about 1.37 and not by 2: 100 becomes
    // 137, and 200 stops at 255.
    const float gain = std::exp2(stops / kDisplayGamma);
    const auto expose = [gain](int level) { return std::min(255, qRound(static_cast<float>(level) * gain)); };
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            row[x] = qRgb(expose(qRed(row[x])), expose(qGreen(row[x])), expose(qBlue(row[x])));
    }
    return image;
}

}  // namespace

PictureSource::PictureSource(const QImage& picture) {
    if (picture.isNull()) return;
    scale_ = std::min(1.0, qreal(kLongestSide) / std::max(picture.width(), picture.height()));
    // A picture of 4800 by 1000 shrinks to 2400 by 500. A very thin one could round to a side of
    // 0, hence the minimum of one pixel.
    const QSize size = (picture.size() * scale_).expandedTo({1, 1});
    picture_ = onWhite(picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    lookAt(QRectF(picture.rect()).center());
    connect(&shutter_, &QTimer::timeout, this, [this] { emit frameArrived(frame_); });
}

void PictureSource::lookAt(QPointF picturePoint) {
    target_ = picturePoint * scale_;
    compose();
}

bool PictureSource::start() {
    if (picture_.isNull()) return false;
    shutter_.start(kFrameIntervalMs);
    return true;
}

void PictureSource::stop() {
    shutter_.stop();
}

void PictureSource::captureStill(float exposureBias, StillHandler handler) {
    // The frame is copied now, so later moves do not change the still. With this object as
    // context, the call is dropped if the source is destroyed first.
    QTimer::singleShot(0, this, [frame = frame_, exposureBias, handler = std::move(handler)] {
        handler(exposed(frame.image(), exposureBias));
    });
}

void PictureSource::moveScene(QPointF distance) {
    // Dragging the scene to the right brings a point farther left under the aim, so the distance
    // is subtracted.
    target_ = {std::clamp<qreal>(target_.x() - distance.x(), 0, picture_.width()),
               std::clamp<qreal>(target_.y() - distance.y(), 0, picture_.height())};
    compose();
}

void PictureSource::setAimPoint(QPointF point) {
    if (std::exchange(aimPoint_, point) != point) compose();
}

void PictureSource::compose() {
    // With the aim at (360, 640) and the target at (1200, 800), the picture is drawn from (-840,
    // -160). The lambda holds its own copies, so it does not depend on the source's lifetime.
    frame_ = CameraFrame(kFrameSize, [picture = picture_, origin = (aimPoint_ - target_).toPoint()] {
        // The paper seems to go on beyond the picture, so that its edge is not taken for a rule or a letter.
        QImage frame(kFrameSize, QImage::Format_RGB32);
        frame.fill(picture.isNull() ? qRgb(0, 0, 0) : picture.pixel(0, 0));
        QPainter(&frame).drawImage(origin, picture);
        return frame;
    });
}

}  // namespace pg
