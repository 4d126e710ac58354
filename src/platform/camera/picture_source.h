#pragma once

#include <QTimer>

#include "platform/camera/frame_source.h"

namespace pg {

// A camera held over a picture. It starts with the picture's centre at the aim point.
class PictureSource : public FrameSource {
    Q_OBJECT
public:
    static constexpr QSize kFrameSize{720, 1280};

    // A picture much larger than a frame is seen from farther away.
    explicit PictureSource(const QImage& picture);

    // Brings this pixel of the picture to the aim point.
    void lookAt(QPointF picturePoint);

    bool start() override;
    void stop() override;
    void captureStill(float exposureBias, StillHandler handler) override;
    bool isMovable() const override { return true; }
    void moveScene(QPointF distance) override;
    void setAimPoint(QPointF point) override;

private:
    void compose();

    QImage picture_;
    qreal scale_ = 1;
    QPointF target_;  // In pixels of `picture_`.
    QPointF aimPoint_{kFrameSize.width() / 2.0, kFrameSize.height() / 2.0};
    CameraFrame frame_;
    QTimer shutter_;
};

}  // namespace pg
