#pragma once

#include <QImage>
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

namespace pg {

// One picture of the live view. Its pixels are converted only when somebody asks for them, and then only once.
class CameraFrame {
public:
    CameraFrame() = default;
    explicit CameraFrame(QImage image);
    CameraFrame(QSize size, std::function<QImage()> convert);

    bool isNull() const { return size_.isEmpty(); }
    QSize size() const { return size_; }
    // Upright. Main thread only; the image itself may go to any thread.
    QImage image() const;

    // True for copies of one frame.
    friend bool operator==(const CameraFrame&, const CameraFrame&) = default;

private:
    struct Pixels {
        std::function<QImage()> convert;
        QImage image;
    };

    QSize size_;
    std::shared_ptr<Pixels> pixels_;
};

// Where the live view comes from. Stills and controls are for the time between `start` and `stop`; a control that the
// device lacks does nothing. Main thread only.
class FrameSource : public QObject {
    Q_OBJECT
public:
    enum class FlashMode { Off, On, Auto };
    using StillHandler = std::function<void(const QImage&)>;

    // False when there is no device. A device that turns out not to work sends `failed` later.
    virtual bool start() = 0;
    virtual void stop() = 0;

    // Takes the largest still, with the exposure changed by `exposureBias` stops. The answer comes later, from the
    // event loop; it is a null picture after an error, and a device that hangs gives none.
    virtual void captureStill(float exposureBias, StillHandler handler) = 0;

    virtual bool hasFlash() const { return false; }
    virtual void setFlashMode(FlashMode) {}
    virtual bool hasTorch() const { return false; }
    virtual void setTorchOn(bool) {}

    // From (0, 0) at the frame's top left corner to (1, 1).
    virtual void setFocusPoint(QPointF) {}
    virtual bool isFocusing() const { return false; }

    // The cameras that the source can choose between, by name; none for a source that is no device.
    virtual QStringList cameraNames() const { return {}; }
    // The camera of the next start: the first whose name contains `name`, or the system's default one for an empty
    // name, or when none matches.
    virtual void setCameraDeviceName(const QString&) {}
    // The name of the camera that runs, or else of the one to start.
    virtual QString cameraDeviceName() const { return {}; }

    // A source that is not a real camera is aimed with the mouse.
    virtual bool isMovable() const { return false; }
    // Moves what the frames show by this many frame pixels.
    virtual void moveScene(QPointF) {}
    // Tells the source at which pixel of the frame the user aims.
    virtual void setAimPoint(QPointF) {}

signals:
    void frameArrived(const pg::CameraFrame& frame);
    void failed();
};

using FrameSourceFactory = std::function<std::unique_ptr<FrameSource>()>;

}  // namespace pg
