#pragma once

#include <functional>

#include "ocr/core/cancel_token.h"
#include "ocr/core/dib_image.h"
#include "ocr/core/node_pool.h"
#include "ocr/engine/engine_loader.h"
#include "ocr/engine/results.h"

namespace pg::ocr {

using LineReading = EngineResult<std::vector<CharResult>>;

// Answers whether the next line should be read too. Called on the calling thread, in the order of the lines.
using TakeLine = std::function<bool(LineReading&)>;

// Reads every line of a laid-out 1-bit image, as LineRecognizer::recognize_line does, and hands each reading to
// `take`. With more than one thread, the lines are read on that many workers, each in its own copy of the layout, so
// that a line is read exactly as on one thread; the language data and the image are shared, and must not change.
// At most a line a worker is read beyond the one after which `take` stops. A cancellation made while `take` runs stops
// the lines after it, as on one thread; one that a surplus line met is left on the token for the request's next test.
void read_lines(const LanguageData& data, const DibImage& image, NodePool& layout, const RecogParams& params,
                CancelToken* cancel, int threads, const TakeLine& take);

}  // namespace pg::ocr
