#pragma once

#include <QString>

#include "base/result.h"
#include "ocr/core/dib_image.h"
#include "ocr/core/mode_mask.h"
#include "ocr/region/region_request.h"

namespace pg {

// What a band request saves for studying it later; an empty path saves nothing.
struct BandDiagnostics {
    QString pathOfImageRaw;   // the picture's RGBA bytes
    QString pathOfSDKResult;  // each character's code and box, as five 16-bit numbers
    QString parameterDetail;  // receives the request's arguments and its result
};

// Fills the description and writes the files that the diagnostics ask for.
Status recordBandRequest(BandDiagnostics& diagnostics, const ocr::DibImage& pixels, ocr::ModeMask modeMask,
                         ocr::TextFlow orientation, const Result<ocr::RegionResult>& result);

}  // namespace pg
