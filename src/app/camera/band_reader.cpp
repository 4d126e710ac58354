/*
 * Starts one background reading at a time for a camera frame or a photo and passes the answer on
 * as signals. While request_ is set, a reading is running and new pictures are turned away; report
 * or cancel clears it. lastFrame_ keeps the last camera frame with its answer, so an unchanged
 * view can be answered without reading.
 */
#include "app/camera/band_reader.h"

#include "app/camera/recognize_operation.h"
#include "dictionary/translation_controller.h"
#include "ocr/controller/ocr_controller.h"
#include "platform/dispatch.h"

namespace pg {
namespace {

constexpr int kFrameIntervalMs = 200;

}  // namespace

void BandReader::readFrame(const CameraFrame& frame, const Magnifier& magnifier, QSize view) {
    // The timer is invalid until a first frame has been taken, so that frame never waits. Dropped
    // frames don't restart it.
    const bool tooSoon = sinceLastFrame_.isValid() && !sinceLastFrame_.hasExpired(kFrameIntervalMs);
    if (frame.isNull() || tooSoon || request_) return;
    sinceLastFrame_.start();
    const Band band = bandUnderMagnifier(magnifier, frame.size(), view, textDirection());
    // A camera that looks at a picture, or a device that stands still, offers the same frame again and again.
    const bool sameAsLast = lastFrame_ && lastFrame_->frame == frame && lastFrame_->band.rect == band.rect &&
                            lastFrame_->band.target == band.target;
    if (sameAsLast && lastFrame_->phrases) return answer(*lastFrame_->phrases);
    lastFrame_ = LastFrame{frame, band, std::nullopt};
    read(frame.image(), band);
}

void BandReader::readPhoto(const QImage& photo, QPointF point) {
    if (request_) return;
    // Forgotten before reading, or report would file the photo's phrases as the answer to the last
    // camera frame.
    lastFrame_.reset();
    read(photo, bandAroundTap(point, photo.size(), textDirection()));
}

void BandReader::cancel() {
    recognizeOperationQueue_.cancelAllOperations();
    // An answer is addressed to this object, so dropping it withdraws a reading that has already
    // begun and lets the next one start.
    request_.reset();
    lastFrame_.reset();
    emit busyChanged(false);
}

void BandReader::answer(const std::vector<RecognizedPhrase>& phrases) {
    if (phrases.empty()) {
        emit didFail();
    } else {
        emit didRecognizePhrases(phrases);
    }
}

TextDirection BandReader::textDirection() const {
    // Asked anew for each reading, so a changed language counts from the next one; a band that
    // turns also makes an unchanged frame be read again.
    const QString language = services_.dictionary.dictionaryLanguagePreference().fromLanguage();
    const bool vertical = VXOCRController::modeMaskFromString(language).has(ocr::ModeMask::kVertical);
    return vertical ? TextDirection::Vertical : TextDirection::Horizontal;
}

void BandReader::read(const QImage& image, const Band& band) {
    request_ = std::make_unique<QObject>();
    const auto report = [this](const std::vector<RecognizedPhrase>& phrases) {
        // Cleared before the signals go out, so that a receiver can ask for the next reading at
        // once.
        request_.reset();
        if (lastFrame_) lastFrame_->phrases = phrases;
        emit busyChanged(false);
        answer(phrases);
    };
    recognizeOperationQueue_.addOperation(
        OCRRecognizeOperation::forPhrase(services_, image, band, dispatch::mainThreadCallback(request_.get(), report)));
    emit busyChanged(true);
}

}  // namespace pg
