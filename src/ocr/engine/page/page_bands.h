#pragma once

#include <functional>
#include <vector>

#include "ocr/core/cancel_token.h"
#include "ocr/core/dib_image.h"
#include "ocr/engine/page_request.h"

namespace pg::ocr {

// A tall page of much print, such as a long scroll of a web page or a strip of a newspaper, is read in bands across
// it, one after another, each at most a given height, so that the memory and the counts of the reading grow with
// one band, not with the whole page; each band is an ordinary page to its reading.

// The rows, top down, at which a picture is cut into bands of at most `most_rows` rows: the middle of the widest run
// of the rows with the least ink in the lower half of each band, which are paper between lines of print. Empty when
// the picture is no taller. Looks at the rows on up to `threads` threads.
std::vector<int> band_cuts(const DibImage& picture, int most_rows, int threads = 1);

// The rows of a band of a page read brought down by `factor`: those of a picture of the largest tuned side at that
// size; 0 when a band of as many rows would be too large to read itself, as on a very wide page.
int band_rows(const DibImage& picture, int factor);

// Reads one band, a picture of its own, on `threads` threads; a failure with NothingRecognised or NoTextLine is an
// empty band. It may be called on several threads at once, for different bands.
using ReadBand = std::function<Result<PageResult>(const DibImage& band, const ProgressCallback& progress,
                                                  CancelToken* cancel, int threads)>;

// Reads the picture band by band, cut at `cuts`, and answers its blocks on the picture. A block that goes on across
// a cut, in the same columns, is one block; the blocks come in the order of their first lines' bands, and within a
// band in its order, so that the columns of a page stay whole and in order. On several threads, the bands after the
// one being taken are read beside it, each on a share of the threads, and answer as they would have in their turn:
// progress comes on the calling thread, on the picture, band after band and in order (the page is told analysed once,
// with its first band), and a cancellation, tested before each band and after each of its lines is told, ends the
// page with what was told. Fails as a band failed, or with NothingRecognised when no band had text.
Result<PageResult> read_in_bands(const DibImage& picture, const std::vector<int>& cuts, const ReadBand& read,
                                 const ProgressCallback& progress, CancelToken* cancel, int threads);

}  // namespace pg::ocr
