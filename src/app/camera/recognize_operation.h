#pragma once

#include <QImage>

#include "app/camera/band_geometry.h"
#include "app/camera/recognized_phrase.h"
#include "foundation/operation.h"
#include "ocr/controller/context_model.h"
#include "ocr/core/cancel_token.h"

namespace pg {

struct Services;

// One request to the OCR engine, for an operation queue. The language is the one that the preferences name when the
// operation is made. The handler is called on the operation's thread, and not at all after a cancellation.
class OCRRecognizeOperation : public VXOperation {
public:
    // The phrases at the band's target in the dictionary's from-language, the best first; none when reading failed.
    static std::shared_ptr<OCRRecognizeOperation> forPhrase(const Services& services, const QImage& image,
                                                            const Band& band,
                                                            std::function<void(std::vector<RecognizedPhrase>)> handler);

    // The whole page in the translation's from-language; nothing when reading failed or found no text.
    static std::shared_ptr<OCRRecognizeOperation> forContextModel(
        const Services& services, const QImage& image, std::function<void(std::optional<ContextModel>)> handler);

private:
    using Work = std::function<void(OCRRecognizeOperation&)>;

    explicit OCRRecognizeOperation(Work work) : work_(std::move(work)) {}

    template <typename Read, typename Handler>
    static std::shared_ptr<OCRRecognizeOperation> make(Read read, Handler handler);

    void main() override { work_(*this); }
    void didCancel() override { cancelToken_.cancel(); }

    Work work_;
    ocr::CancelToken cancelToken_;
};

}  // namespace pg
