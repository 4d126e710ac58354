#pragma once

#include <cstdint>
#include <functional>

#include "ocr/core/dib_image.h"

// The local mean of a grey picture: each pixel the mean of the square around it, as the binariser measures its
// contrast and finds its edges against it. `threads` shares the rows of a sweep among that many threads; the answer
// is the same on any number.
namespace pg::ocr {

// Each pixel replaced by the mean of the `window` x `window` square around it (3, 5 or 7), rounded down.
// Pixels whose square does not fit are kept.
DibImage box_mean(const DibImage& grey, int window, int threads = 1);
// The same, in the memory of `mean`, which DibImage::to_be_written made of the grey's size, depth and resolution.
DibImage box_mean(const DibImage& grey, int window, int threads, DibImage mean);
// The same means written over `grey` itself, for a picture too large to be held twice.
void box_mean_in_place(DibImage& grey, int window, int threads = 1);

// The rows of a grey picture, or of a few rows of one held apart, by the picture's row numbers.
struct LevelRows {
    const std::uint8_t* first_row;
    std::ptrdiff_t stride;
    int first;
    int width;

    const std::uint8_t* row(int y) const { return first_row + (y - first) * stride; }
};

// Hands `work` the rows of the local mean of the grey over `window` from `first` to `end`, in chunks of rows that
// each reach `before` rows before their first and `after` rows after their last, as `work(rows, chunk_first,
// chunk_end)`: the mean of a picture too large to be held beside it, never held whole. Each chunk's rows are found
// apart, on the thread that takes the chunk's strip.
void for_each_mean_chunk(const DibImage& grey, int window, int first, int end, int before, int after, int threads,
                         const std::function<void(const LevelRows& rows, int first, int end)>& work);

}  // namespace pg::ocr
