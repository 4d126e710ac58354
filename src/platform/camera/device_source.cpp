#include "platform/camera/device_source.h"

#include <QCamera>
#include <QElapsedTimer>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QTimer>
#include <QVideoFrame>
#include <QVideoSink>
#include <atomic>

namespace pg {
namespace {

// Qt does not tell when a lens has settled or a new exposure has taken hold, so both are given time.
constexpr int kFocusMs = 500;
constexpr int kExposureMs = 300;
// After this long, a still is taken in whatever size the camera delivers.
constexpr int kFormatChangeMs = 2500;

// A camera that has been unplugged since it was chosen gives way to the default one, as a laptop's own camera does
// when the one on the desk is gone.
QCameraDevice deviceNamed(const QString& name) {
    const QList<QCameraDevice> devices = QMediaDevices::videoInputs();
    const auto found =
        std::ranges::find_if(devices, [&](const QCameraDevice& device) { return device.description().contains(name); });
    return name.isEmpty() || found == devices.end() ? QMediaDevices::defaultVideoInput() : *found;
}

int area(QSize size) {
    return size.width() * size.height();
}

// Null when no format qualifies, which leaves the choice to Qt.
QCameraFormat largestFormat(const QCameraDevice& device, float leastFrameRate, int mostPixels) {
    QCameraFormat best;
    for (const QCameraFormat& format : device.videoFormats()) {
        const bool usable = format.maxFrameRate() >= leastFrameRate && area(format.resolution()) <= mostPixels;
        if (usable && (best.isNull() || area(format.resolution()) > area(best.resolution()))) best = format;
    }
    return best;
}

// A webcam has no shutter of its own: a still is a frame in the camera's largest format.
class DeviceSource final : public FrameSource {
public:
    explicit DeviceSource(QString name) : name_(std::move(name)) { focusing_.setSingleShot(true); }
    ~DeviceSource() override { stop(); }

    bool start() override {
        const QCameraDevice device = deviceNamed(name_);
        if (device.isNull()) return false;
        session_ = std::make_unique<Session>(device);
        connect(&session_->sink, &QVideoSink::videoFrameChanged, this, &DeviceSource::offer, Qt::DirectConnection);
        connect(&session_->camera, &QCamera::errorOccurred, this, &FrameSource::failed);
        // The preview has to move smoothly and be cheap enough to show.
        previewFormat_ = largestFormat(device, 15, area({1920, 1080}));
        stillFormat_ = largestFormat(device, 0, std::numeric_limits<int>::max());
        camera().setCameraFormat(previewFormat_);
        applyCameraSettings();
        camera().start();
        return true;
    }

    void stop() override {
        stillHandler_ = {};
        session_.reset();
    }

    void captureStill(float exposureBias, StillHandler handler) override {
        stillHandler_ = std::move(handler);
        stillWaitMs_ = std::exchange(lastExposureBias_, exposureBias) == 0 && exposureBias == 0 ? 0 : kExposureMs;
        sinceStillRequest_.start();
        camera().setExposureCompensation(exposureBias);
        if (stillIsLarger()) camera().setCameraFormat(stillFormat_);
    }

    bool hasFlash() const override { return camera().isFlashModeSupported(QCamera::FlashOn); }

    void setFlashMode(FlashMode mode) override {
        if (hasFlash())
            camera().setFlashMode(mode == FlashMode::Off  ? QCamera::FlashOff
                                  : mode == FlashMode::On ? QCamera::FlashOn
                                                          : QCamera::FlashAuto);
    }

    bool hasTorch() const override { return camera().isTorchModeSupported(QCamera::TorchOn); }

    void setTorchOn(bool on) override {
        if (hasTorch() && camera().torchMode() != QCamera::TorchAuto)
            camera().setTorchMode(on ? QCamera::TorchOn : QCamera::TorchOff);
    }

    void setFocusPoint(QPointF point) override {
        if (camera().supportedFeatures().testFlag(QCamera::Feature::CustomFocusPoint)) {
            camera().setCustomFocusPoint(point);
            focusing_.start(kFocusMs);
        }
        applyCameraSettings();
    }

    bool isFocusing() const override { return focusing_.isActive(); }

    QStringList cameraNames() const override { return pg::cameraNames(); }
    void setCameraDeviceName(const QString& name) override { name_ = name; }
    QString cameraDeviceName() const override {
        return session_ ? session_->camera.cameraDevice().description() : deviceNamed(name_).description();
    }

private:
    // Made anew at every start, so that a stopped source holds nothing of the device.
    struct Session {
        explicit Session(const QCameraDevice& device) : camera(device) {
            capture.setCamera(&camera);
            capture.setVideoSink(&sink);
        }
        ~Session() { camera.stop(); }

        QVideoSink sink;
        QCamera camera;
        QMediaCaptureSession capture;
    };

    QCamera& camera() const { return session_->camera; }

    void applyCameraSettings() {
        if (camera().isFocusModeSupported(QCamera::FocusModeAuto)) camera().setFocusMode(QCamera::FocusModeAuto);
        if (camera().isExposureModeSupported(QCamera::ExposureAuto)) camera().setExposureMode(QCamera::ExposureAuto);
        if (camera().isWhiteBalanceModeSupported(QCamera::WhiteBalanceAuto))
            camera().setWhiteBalanceMode(QCamera::WhiteBalanceAuto);
    }

    // On the capture thread. Frames that come while the main thread has not yet taken the last one are dropped.
    void offer(const QVideoFrame& frame) {
        if (!frame.isValid() || frameInFlight_.exchange(true)) return;
        const auto deliver = [this, frame] {
            if (stillHandler_) {
                takeAsStillIfReady(frame);
            } else {
                emit frameArrived(CameraFrame(frame.size(), [frame] { return frame.toImage(); }));
            }
            frameInFlight_ = false;
        };
        QMetaObject::invokeMethod(this, deliver, Qt::QueuedConnection);
    }

    bool stillIsLarger() const { return area(stillFormat_.resolution()) > area(previewFormat_.resolution()); }

    void takeAsStillIfReady(const QVideoFrame& frame) {
        const bool rightSize = !stillIsLarger() || frame.size() == stillFormat_.resolution();
        if (sinceStillRequest_.elapsed() < (rightSize ? stillWaitMs_ : kFormatChangeMs)) return;
        const QImage still = frame.toImage().copy();
        if (stillIsLarger()) camera().setCameraFormat(previewFormat_);
        camera().setExposureCompensation(0);
        std::exchange(stillHandler_, {})(still);
    }

    QString name_;
    std::atomic<bool> frameInFlight_ = false;
    QCameraFormat previewFormat_;
    QCameraFormat stillFormat_;
    StillHandler stillHandler_;
    QElapsedTimer sinceStillRequest_;
    int stillWaitMs_ = 0;
    float lastExposureBias_ = 0;
    QTimer focusing_;
    std::unique_ptr<Session> session_;
};

}  // namespace

QStringList cameraNames() {
    QStringList names;
    for (const QCameraDevice& device : QMediaDevices::videoInputs()) names << device.description();
    return names;
}

std::unique_ptr<FrameSource> makeDeviceSource(const QString& name) {
    return std::make_unique<DeviceSource>(name);
}

}  // namespace pg
