/*
 * Describes a band request and its outcome as text, then saves the pixels and, if recognition
 * succeeded, the characters. The text is filled first, so it is there even when writing a file
 * fails.
 */
#include "ocr/controller/band_diagnostics.h"

#include "base/byte_writer.h"
#include "base/files.h"

namespace pg {
namespace {

constexpr int kResultFileSize = 25600;

Bytes resultFile(const std::vector<ocr::CharResult>& chars) {
    ByteWriter writer;
    // Ten bytes to a character, so 2560 characters fill the 25600 bytes.
    for (const ocr::CharResult& one : chars)
        writer.u16le(one.code()).u16le(one.box.left).u16le(one.box.top).u16le(one.box.right).u16le(one.box.bottom);
    return writer.pad_to(kResultFileSize).bytes();
}

}  // namespace

Status recordBandRequest(BandDiagnostics& diagnostics, const ocr::DibImage& pixels, ocr::ModeMask modeMask,
                         ocr::TextFlow orientation, const Result<ocr::RegionResult>& result) {
    // `iResult` is the turn plus one on success, and the error's code otherwise.
    diagnostics.parameterDetail = QString::asprintf(
        "iResult:%i \nImageWidth:%i \nImageHeigh:%i \nbitCount:%i\nmode:%u\niFlowOrient:%i\nrightHand:0\npResult:%p\n"
        "nResultSize:%d\nrawBufferDataLength:%zu",
        result ? static_cast<int>(result->turn) + 1 : result.error().code, pixels.width(), pixels.height(),
        pixels.bit_count(), modeMask.bits(), static_cast<int>(orientation), static_cast<const void*>(&result),
        kResultFileSize, pixels.bits().size());

    if (!diagnostics.pathOfImageRaw.isEmpty())
        if (const Status saved = write_file(diagnostics.pathOfImageRaw.toStdString(), pixels.bits()); !saved)
            return saved;
    // A failed recognition is no failure here: its picture has been saved, and there are no
    // characters to write.
    if (!result || diagnostics.pathOfSDKResult.isEmpty()) return {};
    return write_file(diagnostics.pathOfSDKResult.toStdString(), resultFile(result->chars));
}

}  // namespace pg
