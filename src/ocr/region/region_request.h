#pragma once

#include "ocr/core/dib_image.h"
#include "ocr/engine/engine_loader.h"
#include "ocr/engine/results.h"

namespace pg::ocr {

// How the text of a band is set. The band always runs from left to right, so vertical text lies on its side in it.
enum class TextFlow { Either = 1031, Horizontal = 1032, Vertical = 1033 };

// The codes of a region request's errors, besides those of EngineError.
enum class RegionError { NoPixels = -100, NoComponents = 0xE100, NoLine = 0xE102, Unreadable = 0xE104 };

struct RegionResult {
    QuarterTurn turn = QuarterTurn::None;  // that makes the text upright
    DibImage image;                        // the picture after that turn
    std::vector<CharResult> chars;         // in that image
};

// Reads the line through the middle of a camera band, without a target point. Only Chinese and Japanese are ever read
// turned. Vertical text starts at the band's left end or, for a camera in the right hand, at its right end.
Result<RegionResult> OcrRecogRegionPhrases(EngineLoader& loader, const DibImage& picture, const BandRequest& request,
                                           TextFlow flow, bool right_hand = false);

}  // namespace pg::ocr
