/*
 * Wraps pixels in a block that copies of a frame share, so a conversion made through one copy
 * serves the others.
 */
#include "platform/camera/frame_source.h"

namespace pg {

CameraFrame::CameraFrame(QImage image)
    : size_(image.size()), pixels_(std::make_shared<Pixels>(Pixels{{}, std::move(image)})) {}

CameraFrame::CameraFrame(QSize size, std::function<QImage()> convert)
    : size_(size), pixels_(std::make_shared<Pixels>(Pixels{std::move(convert), {}})) {}

QImage CameraFrame::image() const {
    if (!pixels_) return {};
    // The converter is taken out before it runs, which makes this its only call and then releases
    // what it captured.
    if (pixels_->convert) pixels_->image = std::exchange(pixels_->convert, {})();
    return pixels_->image;
}

}  // namespace pg
