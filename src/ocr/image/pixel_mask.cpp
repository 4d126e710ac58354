#include "ocr/image/pixel_mask.h"

#include <bit>
#include <cstring>
#include <mutex>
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
    // Each strip's runs, joined in the order of the strips, are those of its rows in order.
    std::vector<std::pair<int, std::vector<InkRun>>> strips;
    std::mutex adding;
    for_each_row_strip(0, height_, threads, [&](int first, int end) {
        std::vector<InkRun> own;
        append_marked_runs(*this, first, end, own);
        const std::scoped_lock lock(adding);
        strips.emplace_back(first, std::move(own));
    });
    std::ranges::sort(strips, {}, &std::pair<int, std::vector<InkRun>>::first);
    std::size_t count = 0;
    for (const auto& [first, own] : strips) count += own.size();
    found.reserve(count);
    for (const auto& [first, own] : strips) found.insert(found.end(), own.begin(), own.end());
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
