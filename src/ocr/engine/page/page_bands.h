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
// of empty paper in the lower half of each band, or where nothing is empty there, the band's last row. Empty when
// the picture is no taller.
std::vector<int> band_cuts(const DibImage& picture, int most_rows);

// The rows of a band of a page read brought down by `factor`: those of a picture of the largest tuned side at that
// size; 0 when a band of as many rows would be too large to read itself, as on a page wider than tall.
int band_rows(const DibImage& picture, int factor);

// Reads one band, a picture of its own; a failure with NothingRecognised or NoTextLine is an empty band.
using ReadBand = std::function<Result<PageResult>(const DibImage& band, const ProgressCallback& progress)>;

// Reads the picture band by band, cut at `cuts`, and answers its blocks on the picture. A block that goes on across
// a cut, in the same columns, is one block; the blocks come in the order of their first lines' bands, and within a
// band in its order, so that the columns of a page stay whole and in order. Progress comes on the picture, band after
// band. A cancelled band ends the page with what was read. Fails as one band failed, or with NothingRecognised when
// no band had text.
Result<PageResult> read_in_bands(const DibImage& picture, const std::vector<int>& cuts, const ReadBand& read,
                                 const ProgressCallback& progress);

}  // namespace pg::ocr
