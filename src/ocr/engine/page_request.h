#pragma once

#include <functional>

#include "ocr/core/cancel_token.h"
#include "ocr/core/dib_image.h"
#include "ocr/engine/engine_loader.h"
#include "ocr/engine/results.h"

namespace pg::ocr {

struct PageProgress {
    enum class Kind { Analysed, RegionBegins, LineRead };

    Kind kind = Kind::Analysed;
    LineBox box;                        // of the region or the line
    std::span<const CharResult> chars;  // of the line; valid during the call
};

// Called on the request's thread.
using ProgressCallback = std::function<void(const PageProgress&)>;

struct PageResult {
    std::vector<PageBlock> blocks;  // one for each region of text, in reading order; never none
    bool cancelled = false;         // after these blocks
};

// Reads a whole picture: finds its regions of text, and reads each at the size and in the direction that suit it.
// A page taller than the rules were made for is read in bands across it, and its blocks joined again across them, so
// that any amount of print is read. A region that cannot be read is left out. The code of an error is an EngineError.
// The lines of a region, and the bands of a long page, are read on up to `threads` threads, with the same result as
// on one; progress still comes on the calling thread, in order.
Result<PageResult> OcrRecogPage(EngineLoader& loader, const DibImage& picture, const PageRequest& request,
                                const ProgressCallback& progress = {}, CancelToken* cancel = nullptr, int threads = 1);

// The threads that suit a page: four, or as many as the machine has if that is fewer.
int page_reading_threads();

}  // namespace pg::ocr
