#include "platform/camera/device_source.h"

#include <QCamera>
#include <QImageCapture>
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

QCameraDevice deviceNamed(const QString& name) {
    if (name.isEmpty()) return QMediaDevices::defaultVideoInput();
    const QList<QCameraDevice> devices = QMediaDevices::videoInputs();
    const auto found =
        std::ranges::find_if(devices, [&](const QCameraDevice& device) { return device.description().contains(name); });
    return found == devices.end() ? QCameraDevice() : *found;
}

int area(QSize size) {
    return size.width() * size.height();
}

// The sharpest format that still moves smoothly and is cheap enough to show.
QCameraFormat previewFormat(const QCameraDevice& device) {
    QCameraFormat best;
    for (const QCameraFormat& format : device.videoFormats()) {
        const bool usable = format.maxFrameRate() >= 15 && area(format.resolution()) <= area({1920, 1080});
        if (usable && (best.isNull() || area(format.resolution()) > area(best.resolution()))) best = format;
    }
    return best;
}

class DeviceSource final : public FrameSource {
public:
    explicit DeviceSource(QString name) : name_(std::move(name)) {
        session_.setCamera(&camera_);
        session_.setVideoSink(&sink_);
        session_.setImageCapture(&stills_);
        focusing_.setSingleShot(true);
        connect(&sink_, &QVideoSink::videoFrameChanged, this, &DeviceSource::offer, Qt::DirectConnection);
        connect(&camera_, &QCamera::errorOccurred, this, &FrameSource::failed);
        connect(&stills_, &QImageCapture::imageCaptured, this, [this](int, const QImage& still) { answer(still); });
        connect(
            &stills_, &QImageCapture::errorOccurred, this, [this] { answer({}); }, Qt::QueuedConnection);
    }

    ~DeviceSource() override { camera_.stop(); }

    bool start() override {
        const QCameraDevice device = deviceNamed(name_);
        if (device.isNull()) return false;
        camera_.setCameraDevice(device);
        camera_.setCameraFormat(previewFormat(device));
        if (const QList<QSize> sizes = device.photoResolutions(); !sizes.isEmpty())
            stills_.setResolution(std::ranges::max(sizes, {}, area));
        applyCameraSettings();
        camera_.start();
        return true;
    }

    void stop() override { camera_.stop(); }

    void captureStill(float exposureBias, StillHandler handler) override {
        stillHandler_ = std::move(handler);
        const bool exposureChanges = camera_.exposureCompensation() != exposureBias;
        camera_.setExposureCompensation(exposureBias);
        QTimer::singleShot(exposureChanges ? kExposureMs : 0, this, [this] { stills_.capture(); });
    }

    bool hasFlash() const override { return camera_.isFlashModeSupported(QCamera::FlashOn); }

    void setFlashMode(FlashMode mode) override {
        if (hasFlash())
            camera_.setFlashMode(mode == FlashMode::Off  ? QCamera::FlashOff
                                 : mode == FlashMode::On ? QCamera::FlashOn
                                                         : QCamera::FlashAuto);
    }

    bool hasTorch() const override { return camera_.isTorchModeSupported(QCamera::TorchOn); }

    void setTorchOn(bool on) override {
        if (hasTorch() && camera_.torchMode() != QCamera::TorchAuto)
            camera_.setTorchMode(on ? QCamera::TorchOn : QCamera::TorchOff);
    }

    void setFocusPoint(QPointF point) override {
        if (camera_.supportedFeatures().testFlag(QCamera::Feature::CustomFocusPoint)) {
            camera_.setCustomFocusPoint(point);
            focusing_.start(kFocusMs);
        }
        applyCameraSettings();
    }

    bool isFocusing() const override { return focusing_.isActive(); }

private:
    void applyCameraSettings() {
        if (camera_.isFocusModeSupported(QCamera::FocusModeAuto)) camera_.setFocusMode(QCamera::FocusModeAuto);
        if (camera_.isExposureModeSupported(QCamera::ExposureAuto)) camera_.setExposureMode(QCamera::ExposureAuto);
        if (camera_.isWhiteBalanceModeSupported(QCamera::WhiteBalanceAuto))
            camera_.setWhiteBalanceMode(QCamera::WhiteBalanceAuto);
    }

    // On the capture thread. Frames that come while the main thread has not yet taken the last one are dropped.
    void offer(const QVideoFrame& frame) {
        if (!frame.isValid() || frameInFlight_.exchange(true)) return;
        const auto deliver = [this, frame] {
            emit frameArrived(CameraFrame(frame.size(), [frame] { return frame.toImage(); }));
            frameInFlight_ = false;
        };
        QMetaObject::invokeMethod(this, deliver, Qt::QueuedConnection);
    }

    void answer(const QImage& still) {
        camera_.setExposureCompensation(0);
        if (stillHandler_) std::exchange(stillHandler_, {})(still);
    }

    QString name_;
    std::atomic<bool> frameInFlight_ = false;
    StillHandler stillHandler_;
    QTimer focusing_;
    QVideoSink sink_;
    QImageCapture stills_;
    QCamera camera_;
    QMediaCaptureSession session_;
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
