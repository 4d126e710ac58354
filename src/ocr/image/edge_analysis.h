#pragma once

#include "ocr/core/dib_image.h"
#include "ocr/image/pixel_bits.h"
#include "ocr/image/pixel_mask.h"

// The binariser's first look at a grey picture: how much contrast and noise it has, and where its edges are.
// `threads` shares the rows of a sweep among that many threads; the answer is the same on any number.
namespace pg::ocr {

// No edge is marked this close to the border.
inline constexpr int kEdgeMapRim = 2;

// Measured over the strong pixels: those that differ clearly from their local mean.
struct ContrastStats {
    int contrast = 0;         // between the lighter and the darker local means
    int mean_difference = 0;  // from the local mean
    int strong_ratio = 0;     // strong pixels for each one that stands alone; low in a noisy picture
    std::int64_t strong = 0;  // none in a picture of even ground, whose contrast is then 0
};
ContrastStats contrast_stats(const DibImage& grey, const DibImage& local_mean, int threads = 1);
// The same, for the local mean over `window` of the grey, found a few rows at a time rather than held whole.
ContrastStats contrast_of_local_mean(const DibImage& grey, int window, int threads = 1);

// Marks the pixels around which the gradients of a 3 x 3 square sum to at least `threshold`.
PixelMask edge_map(const DibImage& local_mean, int threshold, int threads = 1);
// The same, with the map's runs, row by row, found by each thread in the rows that it has just marked.
PixelMask edge_map(const DibImage& local_mean, int threshold, int threads, std::vector<InkRun>& runs);
// The same marks, for the local mean over `window` of the grey found a few rows at a time, held as bits: the edges of
// a picture too large to be held beside its local mean, or beside a byte for each of its pixels.
PixelBits edge_bits(const DibImage& grey, int window, int threshold, int threads = 1);

struct EdgeStats {
    int isolated = 0;  // edge pixels that continue no edge met before them; many in a noisy picture
    int percent = 0;   // of all pixels
};
// `runs` are the marked runs of `edges`, row by row, as its runs() gives them.
EdgeStats edge_stats(const PixelMask& edges, std::span<const InkRun> runs, int threads = 1);
// The same, from the bits of the map alone.
EdgeStats edge_stats(const PixelBits& edges, int threads = 1);

}  // namespace pg::ocr
