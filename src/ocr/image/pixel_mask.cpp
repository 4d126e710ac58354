#include "ocr/image/pixel_mask.h"

#include <bit>
#include <cstring>
#include <numeric>

#include "base/vectorised.h"
#include "ocr/core/shared_work.h"

namespace pg::ocr {
namespace {

static_assert(std::endian::native == std::endian::little);

// The first column from `x` on whose pixel is not `value`, or `end`.
[[gnu::always_inline]] inline int skip(const std::uint8_t* row, int x, int end, std::uint8_t value) {
    const std::uint64_t eight_of_them = 0x0101010101010101u * value;
    for (; x < end; x += 8) {
        std::uint64_t word;
        std::memcpy(&word, row + x, sizeof word);
        if (word != eight_of_them) return std::min(end, x + std::countr_zero(word ^ eight_of_them) / 8);
    }
    return end;
}

// A run begins at each marked pixel whose left neighbour is clear. Counted without a branch, so that the loop is
// vectorised: counting is then a small part of finding the runs.
PG_VECTORISED int count_marked_runs(const std::uint8_t* pixels, int width) {
    if (width <= 0) return 0;
    int count = pixels[0];
    for (int x = 1; x < width; ++x) count += pixels[x] & (pixels[x - 1] ^ 1);
    return count;
}

PG_VECTORISED void append_marked_runs(const PixelMask& mask, int first, int end, std::vector<InkRun>& found) {
    const int width = mask.width();
    for (int y = first; y < end; ++y) {
        const std::uint8_t* pixels = mask.row(y);
        for (int x = skip(pixels, 0, width, 0); x < width;) {
            const int run_end = skip(pixels, x, width, 1);
            found.push_back({y, x, run_end - 1});
            x = skip(pixels, run_end, width, 0);
        }
    }
}

}  // namespace

std::vector<InkRun> PixelMask::runs(int threads) const {
    std::vector<InkRun> found;
    if (threads <= 1) {
        append_marked_runs(*this, 0, height_, found);
        return found;
    }
    // The runs of each row are counted on the threads, and then written there in their places, so that the helpers
    // allocate nothing that their own heaps would keep.
    std::vector<std::size_t> starts(height_ + 1);
    for_each_row_strip(0, height_, threads, [&](int first, int end) {
        for (int y = first; y < end; ++y) starts[y + 1] = count_marked_runs(row(y), width_);
    });
    std::partial_sum(starts.begin(), starts.end(), starts.begin());
    found.resize(starts.back());
    for_each_row_strip(0, height_, threads, [&](int first, int end) {
        std::vector<InkRun>::iterator out = found.begin() + static_cast<std::ptrdiff_t>(starts[first]);
        for (int y = first; y < end; ++y) {
            const std::uint8_t* pixels = row(y);
            for (int x = skip(pixels, 0, width_, 0); x < width_;) {
                const int run_end = skip(pixels, x, width_, 1);
                *out++ = {y, x, run_end - 1};
                x = skip(pixels, run_end, width_, 0);
            }
        }
    });
    return found;
}

PG_VECTORISED DibImage PixelMask::to_binary(int dpi) const {
    DibImage binary(width_, height_, 1, dpi);
    if (binary.empty()) return binary;
    // Eight pixels of 0 or 1, the leftmost in the lowest byte, gather into the eight bits of the top byte, the leftmost
    // highest: the product places each byte's bit once in the top byte, and every other copy above or below it.
    constexpr std::uint64_t kGather = 0x8040201008040201u;
    const int whole_bytes = width_ / 8;
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* pixels = row(y);
        std::uint8_t* bits = binary.row(y);
        for (int i = 0; i < whole_bytes; ++i) {
            std::uint64_t eight;
            std::memcpy(&eight, pixels + 8 * i, sizeof eight);
            bits[i] = static_cast<std::uint8_t>(~((eight * kGather) >> 56));
        }
        for (int x = 8 * whole_bytes; x < width_; ++x)
            if (pixels[x]) bits[x >> 3] &= static_cast<std::uint8_t>(~(0x80 >> (x & 7)));
    }
    return binary;
}

Regions::Regions(Labelling labelling)
    : components_(std::move(labelling.components)), runs_(labelling.runs.size()), starts_(components_.size() + 1) {
    for (const InkRun& run : labelling.runs) ++starts_[run.component + 1];
    std::partial_sum(starts_.begin(), starts_.end(), starts_.begin());
    std::vector<int> next = starts_;
    for (const InkRun& run : labelling.runs) runs_[next[run.component]++] = run;
}

}  // namespace pg::ocr
