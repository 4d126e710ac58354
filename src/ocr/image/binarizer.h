#pragma once

#include <optional>

#include "ocr/core/cancel_token.h"
#include "ocr/core/dib_image.h"
#include "ocr/core/engine_result.h"
#include "ocr/core/requests.h"

namespace pg::ocr {

struct BinarizeOptions {
    std::optional<LineBox> clip;  // corners in any order, cut to the image; the whole image when absent
    bool interpolate = false;     // doubles the picture first
    // Doubles a picture of only two grey levels, a black and white scan, by copying its pixels rather than by
    // interpolating, which would let its ink creep across narrow gaps.
    bool copy_black_and_white = false;
    BandMode band_mode = BandMode::None;
    bool rescue_long_components = false;  // keeps a long, flat component that looks like underlined text
    // Keeps the round dots of marks that are too small for specks of other text: for print whose words are each one
    // piece of ink, so that the typical piece is a whole word.
    bool keeps_round_dots = false;
    CancelToken* cancel = nullptr;
    int threads = 1;  // that share the sweeps over the picture; the answer is the same on any number
};

// Turns an 8, 16, 24 or 32-bit picture into a 1-bit image in which text is ink, be it dark on light or light on dark.
// Each region of strong edges gets a threshold of its own. A 1-bit picture is only cropped, never doubled.
//
// Fails with BadArgument for a clip outside the picture, another depth, or a picture too small to be smoothed.
EngineResult<DibImage> OcrBinarize(const DibImage& picture, const BinarizeOptions& options = {});

}  // namespace pg::ocr
