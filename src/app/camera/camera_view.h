#pragma once

#include <QWidget>
#include <vector>

#include "app/camera/stability_filter.h"
#include "platform/camera/frame_source.h"

namespace pg {

class FocusIndicator;

// Shows the live picture so that it fills the view, hands its frames on, and takes stills. A click sets the focus
// point; dragging moves a source that can be moved. Clicks that its child views ignore count as its own.
class VXCameraView : public QWidget {
    Q_OBJECT

public:
    enum class HDRMode { Auto, On, Off };
    // Makes one picture of the exposures of a bracket, darkest first. It runs on a worker.
    using BracketFuser = std::function<QImage(const std::vector<QImage>&)>;

    // The source is made at the first start.
    explicit VXCameraView(FrameSourceFactory makeSource, QWidget* parent = nullptr);
    ~VXCameraView() override;

    // False when there is no camera; true, and nothing changes, when it is running.
    bool startCameraPreview();
    void stopCameraPreview();
    bool isRunning() const { return running_; }

    // While paused the picture stands still and no frames are handed on, but stills can be taken.
    void pauseCameraPreview() { paused_ = true; }
    void resumeCameraPreview() { paused_ = false; }
    bool isPaused() const { return paused_; }

    // Holds frames back while the device moves.
    void setEnablePreviewStableCheck(bool enabled);

    // Every request is answered with `didGetStillImage`, but one made while another is open shares its answer.
    // With the check, the still is taken once the device has been held still.
    void captureStillImageWithStableCheck(bool check);
    // A bound on a still's longer side; 0 is none.
    void setMaxStillImageLength(int length) { maxStillImageLength_ = length; }
    void setNeedCropImageByPreviewSize(bool crop) { needCropImageByPreviewSize_ = crop; }
    // How long a silent camera is waited for.
    void setStillTimeout(std::chrono::milliseconds timeout) { stillTimeout_.setInterval(timeout); }
    // In the modes other than `Off`, a still is a bracket of three exposures made into one by `fuser`, or else by
    // VXHDRGenerator.
    void setHDRMode(HDRMode mode, BracketFuser fuser = {});

    // The icon of the focus indicator; none for an empty name.
    void setFocusImage(const QString& iconName);
    // In view coordinates; a point outside the view is ignored.
    void setFocusPoint(const QPoint& point);
    bool isFocusing() const { return running_ && source_->isFocusing(); }

    bool canUseTorch() const { return running_ && source_->hasTorch(); }
    void turnOnFlash(bool on, bool useAutoMode);
    void turnOnTorch(bool on);

    // The cameras to choose between, by name; a picture used as the camera has none.
    QStringList cameraNames();
    // The camera of the next start; an empty name is the system's default one.
    void setCameraDeviceName(const QString& name);
    QString cameraDeviceName();
    // Goes on to the next camera of the list, starting it when the preview runs, and answers its name. With fewer than
    // two cameras nothing changes.
    QString switchCameras();

    bool isSceneMovable() const { return running_ && source_->isMovable(); }
    // Moves a movable scene by this many pixels of the view, as a drag would; not while paused.
    void moveSceneBy(QPointF distance);
    // The point of the view at which the user aims; its centre until this is called.
    void setAimPoint(const QPointF& point) { aimPoint_ = point; }

signals:
    void didReceivePreviewImage(const pg::CameraFrame& frame);
    // Null when the camera failed or did not answer in time.
    void didGetStillImage(const QImage& still);
    // For every accelerometer sample after the first while a still waits for the device to rest.
    void shakingLevel(double motion);
    // The running camera stopped working.
    void cameraFailed();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    FrameSource& source();
    void showFrame(const CameraFrame& frame);
    void checkStillMotion(Acceleration sample);
    void takeStill();
    void takeExposures(std::vector<float> biases, std::vector<QImage> taken);
    void develop(std::vector<QImage> exposures);
    void answerStill(const QImage& still);

    FrameSourceFactory makeSource_;
    std::unique_ptr<FrameSource> source_;
    CameraFrame frame_;
    bool running_ = false;
    bool paused_ = false;

    MotionSource previewMotion_;
    StabilityFilter previewFilter_ = StabilityFilter::forPreview();
    bool previewStableCheck_ = false;
    MotionSource stillMotion_;
    StabilityFilter stillFilter_ = StabilityFilter::forStill();

    std::unique_ptr<QObject> stillRequest_;  // what answers are addressed to, so that late ones are dropped
    QTimer stillTimeout_;
    int maxStillImageLength_ = 0;
    bool needCropImageByPreviewSize_ = true;
    BracketFuser bracketFuser_;

    FocusIndicator* focusIndicator_;
    std::optional<QPointF> aimPoint_;
    std::optional<QPointF> lastMousePosition_;
    bool dragging_ = false;
};

}  // namespace pg
