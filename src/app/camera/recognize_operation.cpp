/*
 * Wraps two kinds of OCR request as queue operations: the phrases near a point, and a whole page.
 * Both factories work out the language mode when called, then capture it with the image in a
 * closure that runs later. A shared helper runs that closure and passes its result on unless the
 * operation was cancelled. The engine is captured by reference, so it must outlive the operations.
 */
#include "app/camera/recognize_operation.h"

#include "app/camera/acceptance_rule.h"
#include "app/preference_controller.h"
#include "app/services.h"
#include "app/utilities.h"
#include "dictionary/translation_controller.h"
#include "ocr/controller/ocr_controller.h"

namespace pg {
namespace {

using ocr::ModeMask;

constexpr int kLongestInterpolatedSide = 1024;
constexpr size_t kPhrasesThatCount = 2;

// The Hong Kong preference adds its two flags to whatever language was chosen; the language's own
// flags stay.
ModeMask withCharacterSet(ModeMask language, const PreferenceController& preferences) {
    const bool hongKong = preferences.useHKCharsetWhenRecognizing();
    return hongKong ? language.with(ModeMask::kJapaneseMark | ModeMask::kHanCharacters) : language;
}

// Reads only the part of the image that the band cuts out, and gives at most two phrases. An empty
// cut and a failed reading both give an empty list, but only the failure is logged.
std::vector<RecognizedPhrase> readBand(VXOCRController& ocr, const QImage& image, const Band& band, ModeMask mode) {
    const Band::Cut cut = band.cutFrom(image.size());
    if (cut.rect.isEmpty()) return {};
    // A first coordinate at x = 0 would ask for the text between two points.
    const QPoint target(std::max(cut.target.x(), 1), cut.target.y());
    // The size of the whole picture decides, not that of the cut: a narrow band of a 1920-pixel
    // frame is not interpolated.
    const bool interpolate = std::max(image.width(), image.height()) <= kLongestInterpolatedSide;
    const Result<RecognizedPhrases> read =
        ocr.recognizePhraseWithImage(image.copy(cut.rect), target, VXOCRController::kNearestWord, mode, interpolate);
    if (!read) {
        utilities::logFailure(fail(read.error()));
        return {};
    }

    std::vector<RecognizedPhrase> phrases;
    for (const VXPhraseInfo& phrase : read->phrases) {
        if (phrases.size() == kPhrasesThatCount) break;
        // The engine saw only the cut, so its rectangles are moved back: x = 40 in a cut that
        // starts at x = 200 becomes 240.
        phrases.push_back({phrase.phraseString, phrase.phraseRect.toAlignedRect().translated(cut.rect.topLeft())});
    }
    if (!phrases.empty()) {
        phrases.front().line = read->line;
        phrases.front().lineAt = read->lineAt;
    }
    return phrases;
}

}  // namespace

template <typename Read, typename Handler>
std::shared_ptr<OCRRecognizeOperation> OCRRecognizeOperation::make(Read read, Handler handler) {
    // The work receives the operation as an argument; capturing a shared pointer to it would make
    // the operation own itself and never be freed.
    return std::shared_ptr<OCRRecognizeOperation>(new OCRRecognizeOperation([=](OCRRecognizeOperation& operation) {
        auto result = read(operation.cancelToken_);
        // Cancellation is checked after reading, since it may arrive while the engine works.
        if (!operation.isCancelled()) handler(std::move(result));
    }));
}

std::shared_ptr<OCRRecognizeOperation> OCRRecognizeOperation::forPhrase(
    const Services& services, const QImage& image, const Band& band,
    std::function<void(std::vector<RecognizedPhrase>)> handler) {
    const ModeMask language =
        VXOCRController::modeMaskFromString(services.dictionary.dictionaryLanguagePreference().fromLanguage());
    const ModeMask mode = withCharacterSet(language, services.preferences);
    // The token is unused here: a cancelled phrase request still reads to its end, and only its
    // result is dropped. Root forms are looked up with the plain language, without the Hong Kong
    // flags.
    const auto read = [&ocr = services.ocr, image, band, language, mode](ocr::CancelToken&) {
        std::vector<RecognizedPhrase> phrases = readBand(ocr, image, band, mode);
        // Asked here, since the word lists are behind the engine's lock, for which the main thread must not wait.
        for (RecognizedPhrase& phrase : phrases)
            phrase.hasRootForm =
                ocr.prototypeWordFromString(meaningfulStringWithString(phrase.text), language).has_value();
        return phrases;
    };
    return make(read, std::move(handler));
}

std::shared_ptr<OCRRecognizeOperation> OCRRecognizeOperation::forContextModel(
    const Services& services, const QImage& image, std::function<void(std::optional<ContextModel>)> handler) {
    const ModeMask language =
        VXOCRController::modeMaskFromString(services.dictionary.translationLanguagePreference().fromLanguage());
    const ModeMask mode = withCharacterSet(language, services.preferences).with(ModeMask::kMixedPass);
    const auto read = [&ocr = services.ocr, image, mode](ocr::CancelToken& cancel) -> std::optional<ContextModel> {
        Result<ContextModel> page = ocr.contextModelWithImage(image, mode, {}, &cancel);
        if (!page) utilities::logFailure(fail(page.error()));
        // A failure and a page of mere whitespace look alike to the handler; only the failure
        // leaves a log entry.
        if (!page || page->contextString().trimmed().isEmpty()) return std::nullopt;
        return std::move(*page);
    };
    return make(read, std::move(handler));
}

}  // namespace pg
