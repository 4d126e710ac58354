#pragma once

#include <atomic>
#include <optional>

#include "ocr/core/cancel_token.h"
#include "ocr/core/dib_image.h"
#include "ocr/engine/request_image.h"

namespace pg::ocr {

// The box, in the picture's rows from the top, of all the ink of a 1-bit picture; none when it has no ink.
std::optional<LineBox> ink_box(const DibImage& binary);

// A region's binarisation made while the page's regions are still being found on another thread, on a guess at the
// options that the first region will be binarised with. Most pages are one region, whose box is that of all the ink
// that the page's analysis sees. A binarisation depends only on the picture and its options, so when the guess holds,
// the image it gives is the one that binarising the region in its turn would give, and it is taken instead.
//
// The picture must outlive it. It is binarised and taken on one thread; it may be dropped from another.
class EarlyRegion {
public:
    EarlyRegion(const DibImage& picture, const BinarizeOptions& options);

    // Binarises the region on this thread, unless it is dropped before, or meanwhile: then it stops at its next stage.
    void binarize();

    // Whether the guess was `options`; their cancellation token is not compared. Any thread may ask.
    bool guessed(const BinarizeOptions& options) const;

    // Whether the region is binarised, and neither dropped nor taken.
    bool holds() const { return image_ && !dropped_; }

    // Answers the binarisation that it holds. A request cancelled by then is answered as cancelled, as the binarisation
    // would have been had it seen the cancellation.
    Result<RequestImage> take(CancelToken* cancel);

    // The guess did not hold: the binarisation stops, and is not taken.
    void drop();

private:
    const DibImage& picture_;
    BinarizeOptions options_;
    CancelToken stop_;
    std::atomic<bool> dropped_ = false;
    std::optional<Result<RequestImage>> image_;
};

}  // namespace pg::ocr
