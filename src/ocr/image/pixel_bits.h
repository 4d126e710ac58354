#pragma once

#include <cstdint>
#include <vector>

#include "ocr/core/dib_image.h"
#include "ocr/core/run_labeller.h"

namespace pg::ocr {

// One bit a pixel, set for marked, with rows numbered as in the picture that it belongs to: a mask an eighth the size
// of a PixelMask, for a picture too large to hold both its grey and a byte for each of its pixels. Each row is whole
// words of 64 pixels, the leftmost in the lowest bit of the first; the bits beyond the last pixel stay clear.
class PixelBits {
public:
    PixelBits() = default;
    PixelBits(int width, int height)
        : width_(width),
          height_(height),
          words_per_row_((width + 63) / 64),
          words_(static_cast<std::size_t>(words_per_row_) * height) {}

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return words_.empty(); }
    int words_per_row() const { return words_per_row_; }
    std::uint64_t* row(int y) { return words_.data() + static_cast<std::size_t>(y) * words_per_row_; }
    const std::uint64_t* row(int y) const { return words_.data() + static_cast<std::size_t>(y) * words_per_row_; }

    bool is_marked(int x, int y) const { return (row(y)[x >> 6] >> (x & 63)) & 1; }
    void set(int x, int y) { row(y)[x >> 6] |= std::uint64_t{1} << (x & 63); }
    void mark(const InkRun& run);
    void clear(const InkRun& run);
    // Marks the pixels of a run that are 1 among `flags`, which hold a 0 or 1 for each pixel of it. When `shared`,
    // other threads may mark other pixels of the same words at once.
    void mark_flagged(const InkRun& run, const std::uint8_t* flags, bool shared);
    // The same, clearing the run's other pixels.
    void write_flagged(const InkRun& run, const std::uint8_t* flags, bool shared);
    // Packs a row of bytes that are 0 or 1 into row `y`.
    void pack_row(int y, const std::uint8_t* marks);

    // The marked runs, row by row. `threads` share the rows; the answer is the same on any number.
    std::vector<InkRun> runs(int threads = 1) const;
    // The number of marked runs in row `y`.
    std::size_t count_runs(int y) const;
    // Appends the marked runs of the rows from `first` to `end` (exclusive) to `runs`, row by row.
    void append_runs(int first, int end, std::vector<InkRun>& runs) const;
    // The clear runs between the marked ones, row by row: one more in each row than the marked runs, from the left edge
    // to the first marked run, perhaps empty, on to the right edge, perhaps empty too.
    std::vector<InkRun> clear_runs(int threads = 1) const;
    // A 1-bit image of the same size whose ink is the marked pixels.
    DibImage to_binary(int dpi) const;

private:
    // Runs of each row, `more_of_row` more than its marked ones, that `write_row(y, out)` writes from `out` on,
    // answering where they end.
    template <typename WriteRow>
    std::vector<InkRun> counted_runs(int threads, std::size_t more_of_row, WriteRow write_row) const;

    int width_ = 0;
    int height_ = 0;
    int words_per_row_ = 0;
    std::vector<std::uint64_t> words_;
};

}  // namespace pg::ocr
