#pragma once

#include "ocr/controller/ocr_controller.h"
#include "ocr/region/region_request.h"

namespace pg {

// Fills the description and writes the files that the diagnostics ask for.
Status recordBandRequest(BandDiagnostics& diagnostics, const ocr::DibImage& pixels, ocr::ModeMask modeMask,
                         ocr::TextFlow orientation, const Result<ocr::RegionResult>& result);

}  // namespace pg
