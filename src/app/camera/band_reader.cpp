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
    const bool tooSoon = sinceLastFrame_.isValid() && !sinceLastFrame_.hasExpired(kFrameIntervalMs);
    if (frame.isNull() || tooSoon || request_) return;
    sinceLastFrame_.start();
    read(frame.image(), bandUnderMagnifier(magnifier, frame.size(), view, textDirection()));
}

void BandReader::readPhoto(const QImage& photo, QPointF point) {
    if (!request_) read(photo, bandAroundTap(point, photo.size(), textDirection()));
}

void BandReader::cancel() {
    recognizeOperationQueue_.cancelAllOperations();
    request_.reset();
    emit busyChanged(false);
}

TextDirection BandReader::textDirection() const {
    const QString language = services_.dictionary.dictionaryLanguagePreference().fromLanguage();
    const bool vertical = VXOCRController::modeMaskFromString(language).has(ocr::ModeMask::kVertical);
    return vertical ? TextDirection::Vertical : TextDirection::Horizontal;
}

void BandReader::read(const QImage& image, const Band& band) {
    request_ = std::make_unique<QObject>();
    const auto report = [this](const std::vector<RecognizedPhrase>& phrases) {
        request_.reset();
        emit busyChanged(false);
        if (phrases.empty()) {
            emit didFail();
        } else {
            emit didRecognizePhrases(phrases);
        }
    };
    recognizeOperationQueue_.addOperation(
        OCRRecognizeOperation::forPhrase(services_, image, band, dispatch::mainThreadCallback(request_.get(), report)));
    emit busyChanged(true);
}

}  // namespace pg
