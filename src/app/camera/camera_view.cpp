/*
 * Runs the camera screen's picture and its stills on top of a `FrameSource` that is made on
 * demand. Frames come in through `showFrame`, which keeps the latest for painting and signals it
 * onwards. A still goes from `captureStillImageWithStableCheck`, after an optional wait for rest,
 * through `takeStill` and `takeExposures` to `develop` on a worker, and ends in `answerStill`.
 * `stillRequest_` exists while a still is open, and deleting it drops callbacks that come late.
 * Methods that use `source_` directly rely on `running_`, or on a frame having arrived, as proof
 * that the source exists.
 */
#include "app/camera/camera_view.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include "app/camera/band_geometry.h"
#include "app/camera/focus_indicator.h"
#include "platform/camera/hdr_generator.h"
#include "platform/dispatch.h"
#include "ui/kit/theme.h"

namespace pg {
namespace {

using namespace std::chrono_literals;

// Ascending, because exposures are taken in this order and a `BracketFuser` expects the darkest
// first.
constexpr std::array kBracketBiases{-4.0F, 0.0F, 2.0F};

QImage alignAndFuse(const std::vector<QImage>& bracket) {
    return VXHDRGenerator::hdrImageByImages(bracket, VXHDRGenerator::alignmentOffsets(bracket));
}

}  // namespace

VXCameraView::VXCameraView(FrameSourceFactory makeSource, QWidget* parent)
    : QWidget(parent), makeSource_(std::move(makeSource)), focusIndicator_(new FocusIndicator(this)) {
    // Qt does not clear the background first, so `paintEvent` has to cover the whole rectangle,
    // with or without a frame.
    setAttribute(Qt::WA_OpaquePaintEvent);
    stillTimeout_.setSingleShot(true);
    stillTimeout_.setInterval(5s);
    // A null image is the answer for a camera that stays silent. The timer starts anew with each
    // exposure, so it bounds one exposure and not the whole bracket, and it does not run while the
    // device is awaited to rest.
    connect(&stillTimeout_, &QTimer::timeout, this, [this] { answerStill({}); });
    connect(&previewMotion_, &MotionSource::sampled, this, [this](Acceleration sample) { previewFilter_.add(sample); });
    connect(&stillMotion_, &MotionSource::sampled, this, &VXCameraView::checkStillMotion);
}

VXCameraView::~VXCameraView() {
    stopCameraPreview();
}

// Whichever call needs the source first creates it, so listing or naming cameras does so before
// any preview starts.
FrameSource& VXCameraView::source() {
    if (!source_) {
        source_ = makeSource_();
        connect(source_.get(), &FrameSource::frameArrived, this, &VXCameraView::showFrame);
        const auto giveUp = [this] {
            // The call is queued, so the preview may have been stopped since the source reported
            // its failure; then nobody is told.
            if (!running_) return;
            stopCameraPreview();
            emit cameraFailed();
        };
        connect(source_.get(), &FrameSource::failed, this, giveUp, Qt::QueuedConnection);
    }
    return *source_;
}

QStringList VXCameraView::cameraNames() {
    return source().cameraNames();
}

void VXCameraView::setCameraDeviceName(const QString& name) {
    source().setCameraDeviceName(name);
}

QString VXCameraView::cameraDeviceName() {
    return source().cameraDeviceName();
}

QString VXCameraView::switchCameras() {
    const QStringList names = cameraNames();
    if (names.size() < 2) return cameraDeviceName();
    // Wraps round at the end: with three names and the last one current, (2 + 1) % 3 is 0. A
    // current name that is not listed has index -1 and leads to the first camera.
    const QString next = names.value((names.indexOf(cameraDeviceName()) + 1) % names.size());
    // Read before the stop, which clears `running_`. The name is set while stopped because it
    // counts for the next start, and the old frame is dropped so that the previous camera's
    // picture does not linger.
    const bool wasRunning = running_;
    stopCameraPreview();
    frame_ = {};
    setCameraDeviceName(next);
    if (wasRunning && !startCameraPreview()) emit cameraFailed();
    update();
    return next;
}

bool VXCameraView::startCameraPreview() {
    if (running_) return true;
    running_ = source().start();
    paused_ = false;
    // Has to follow the assignment of `running_`, which `isSceneMovable` reads.
    setCursor(isSceneMovable() ? Qt::OpenHandCursor : Qt::ArrowCursor);
    return running_;
}

void VXCameraView::stopCameraPreview() {
    // `running_` turns false before the source is stopped, so a second call does nothing, and a
    // view that never started does not touch its null `source_`.
    if (std::exchange(running_, false)) source_->stop();
}

void VXCameraView::setEnablePreviewStableCheck(bool enabled) {
    previewStableCheck_ = enabled;
    previewFilter_.restart();
    if (enabled) {
        previewMotion_.start();
    } else {
        previewMotion_.stop();
    }
}

void VXCameraView::showFrame(const CameraFrame& frame) {
    if (!running_ || paused_ || size().isEmpty()) return;
    // Mapped anew for each frame shown, since the view's size, the frame's size and the aim point
    // can all change between frames.
    source_->setAimPoint(frameFromView(frame.size(), size()).map(aimPoint_.value_or(QRectF(rect()).center())));
    // Stores the new frame and compares the old one with it, so an unchanged picture is not
    // painted again. The signal below is sent even for an equal frame, and an unsteady device
    // withholds the signal but not the picture.
    if (std::exchange(frame_, frame) != frame) update();
    if (!previewStableCheck_ || previewFilter_.isStable()) emit didReceivePreviewImage(frame);
}

void VXCameraView::captureStillImageWithStableCheck(bool check) {
    if (stillRequest_) return;
    stillRequest_ = std::make_unique<QObject>();
    if (!check) return takeStill();
    // A fresh filter, so that rest before the request does not count.
    stillFilter_ = StabilityFilter::forStill();
    stillMotion_.start();
}

void VXCameraView::checkStillMotion(Acceleration sample) {
    if (const std::optional<double> motion = stillFilter_.add(sample)) emit shakingLevel(*motion);
    if (!stillFilter_.isStable()) return;
    // Stopped first, or the next sample would find the filter stable and take a second still for
    // the same request.
    stillMotion_.stop();
    takeStill();
}

// An empty `bracketFuser_` stands for `Off`, and `takeStill` and `develop` test it instead of a
// mode. `Auto` and `On` are treated alike.
void VXCameraView::setHDRMode(HDRMode mode, BracketFuser fuser) {
    if (!fuser) fuser = alignAndFuse;
    bracketFuser_ = mode == HDRMode::Off ? BracketFuser() : std::move(fuser);
}

void VXCameraView::takeStill() {
    takeExposures(bracketFuser_ ? std::vector(kBracketBiases.begin(), kBracketBiases.end()) : std::vector{0.0F}, {});
}

// Takes the first bias and leaves the rest to the callback, which calls this again: {-4, 0, 2}
// becomes {0, 2}, then {2}, then {}, and the empty list leads to `develop`. A null exposure is
// left out, so the bracket can come out shorter. When the preview stops midway, what has been
// taken so far is developed.
void VXCameraView::takeExposures(std::vector<float> biases, std::vector<QImage> taken) {
    if (biases.empty() || !running_) return develop(std::move(taken));
    const float bias = biases.front();
    biases.erase(biases.begin());
    stillTimeout_.start();
    const auto takeNext = [this, biases, taken](const QImage& exposure) {
        std::vector<QImage> all = taken;
        if (!exposure.isNull()) all.push_back(exposure);
        takeExposures(biases, std::move(all));
    };
    source_->captureStill(bias, dispatch::mainThreadCallback(stillRequest_.get(), takeNext));
}

void VXCameraView::develop(std::vector<QImage> exposures) {
    stillTimeout_.stop();
    // The settings are copied into the work so that the worker never reads the view, which may
    // change or go away meanwhile.
    auto work = [exposures = std::move(exposures), fuse = bracketFuser_, longest = maxStillImageLength_,
                 preview = needCropImageByPreviewSize_ ? size() : QSize()]() mutable {
        for (QImage& still : exposures) {
            // The bound applies before cropping: with 1000, a still of 4000 x 3000 becomes 1000 x
            // 750, and the crop may then shorten it further.
            if (longest > 0 && std::max(still.width(), still.height()) > longest)
                still = still.scaled(longest, longest, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            still = still.copy(previewCropOfStill(still.size(), preview));
        }
        if (exposures.empty()) return QImage();
        return fuse ? fuse(exposures) : exposures.front();
    };
    dispatch::inBackground(stillRequest_.get(), std::move(work), [this](const QImage& still) { answerStill(still); });
}

void VXCameraView::answerStill(const QImage& still) {
    // Closed before the signal, so that a slot can ask for the next still at once instead of
    // joining this one.
    stillRequest_.reset();
    emit didGetStillImage(still);
}

void VXCameraView::setFocusImage(const QString& iconName) {
    focusIndicator_->setIconName(iconName);
}

void VXCameraView::setFocusPoint(const QPoint& point) {
    if (!rect().contains(point) || !running_ || frame_.isNull()) return;
    const QPointF inFrame = frameFromView(frame_.size(), size()).map(QPointF(point));
    // The source takes fractions of the frame: (250, 250) in a frame of 1000 x 500 becomes (0.25,
    // 0.5).
    source_->setFocusPoint({inFrame.x() / frame_.size().width(), inFrame.y() / frame_.size().height()});
}

void VXCameraView::turnOnFlash(bool on, bool useAutoMode) {
    using enum FrameSource::FlashMode;
    if (running_) source_->setFlashMode(!on ? Off : useAutoMode ? Auto : On);
}

void VXCameraView::turnOnTorch(bool on) {
    if (running_) source_->setTorchOn(on);
}

void VXCameraView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (frame_.isNull()) return painter.fillRect(rect(), theme::kPaperPressed);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(rect()), frame_.image(), frameFromView(frame_.size(), size()).mapRect(QRectF(rect())));
}

void VXCameraView::mousePressEvent(QMouseEvent* event) {
    dragging_ = false;
    if (event->button() == Qt::LeftButton) lastMousePosition_ = event->position();
}

void VXCameraView::mouseMoveEvent(QMouseEvent* event) {
    if (!lastMousePosition_ || !isSceneMovable() || paused_ || frame_.isNull()) return;
    const QPointF moved = event->position() - *lastMousePosition_;
    // Until the threshold is reached, `lastMousePosition_` stays at the press, so small steps add
    // up. With a threshold of 10, three moves of 4 in one direction start a drag, and the first
    // shift is the full 12.
    dragging_ = dragging_ || moved.manhattanLength() >= QApplication::startDragDistance();
    if (!dragging_) return;
    lastMousePosition_ = event->position();
    moveSceneBy(moved);
}

void VXCameraView::moveSceneBy(QPointF distance) {
    if (!isSceneMovable() || paused_ || frame_.isNull()) return;
    // A distance needs the mapping's scale but not its offset; at a scale of 2, 10 pixels of the
    // view are 20 of the frame.
    source_->moveScene(distance * frameFromView(frame_.size(), size()).m11());
    // As with a camera in the hand, words that are only passed over are not read.
    previewFilter_.disturb();
}

void VXCameraView::mouseReleaseEvent(QMouseEvent* event) {
    // The exchange comes first in the condition so that the position is cleared after a drag too.
    // A position is set only by a left press, so releasing another button alone is no click.
    const bool clicked = std::exchange(lastMousePosition_, std::nullopt) && !dragging_;
    if (!clicked || !rect().contains(event->pos())) return;
    setFocusPoint(event->pos());
    focusIndicator_->animateFocusAtPoint(event->pos());
}

}  // namespace pg
