#include "ocr/image/pixel_mask.h"

#include <bit>
#include <cstring>
#include <numeric>

#include "base/vectorised.h"
#include "ocr/core/shared_work.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define PG_MARKS_IN_AVX2 1
#endif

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

// The runs of one row, given to `emit`, each found by skipping words of eight bytes that are all clear or all marked.
template <typename Emit>
[[gnu::always_inline]] inline void marked_runs_by_words(const std::uint8_t* pixels, int width, int y, Emit emit) {
    for (int x = skip(pixels, 0, width, 0); x < width;) {
        const int run_end = skip(pixels, x, width, 1);
        emit(InkRun{y, x, run_end - 1});
        x = skip(pixels, run_end, width, 0);
    }
}

#if PG_MARKS_IN_AVX2
#define PG_AVX2 __attribute__((target("avx2")))

// The marks of 64 pixels, the leftmost in the lowest bit.
PG_AVX2 inline std::uint64_t marks_of_64(const std::uint8_t* pixels) {
    const __m256i clear = _mm256_setzero_si256();
    const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels));
    const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels + 32));
    const auto clear_low = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(low, clear)));
    const auto clear_high = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(high, clear)));
    return ~(std::uint64_t{clear_high} << 32 | clear_low);
}

// The same runs, from the marks of 64 pixels at a time gathered into bits: a run begins or ends wherever a pixel
// differs from the one before it. Where runs and gaps are short, as along the edges of print, this takes far fewer
// branches than skipping words. The last pixels of the row, fewer than 64, are copied after clear ones first.
template <typename Emit>
PG_AVX2 inline void marked_runs_by_bits(const std::uint8_t* pixels, int width, int y, Emit emit) {
    bool inside = false;  // the pixel before the 64 is marked
    int start = 0;
    for (int base = 0; base < width; base += 64) {
        std::uint64_t marks;
        if (base + 64 <= width) {
            marks = marks_of_64(pixels + base);
        } else {
            alignas(32) std::uint8_t last[64] = {};
            std::memcpy(last, pixels + base, static_cast<std::size_t>(width - base));
            marks = marks_of_64(last);
        }
        for (std::uint64_t changes = marks ^ (marks << 1 | std::uint64_t{inside}); changes != 0;
             changes &= changes - 1) {
            const int at = base + std::countr_zero(changes);
            if (!inside)
                start = at;
            else
                emit(InkRun{y, start, at - 1});
            inside = !inside;
        }
    }
    if (inside) emit(InkRun{y, start, width - 1});
}

PG_AVX2 void append_marked_runs_avx2(const PixelMask& mask, int first, int end, std::vector<InkRun>& found) {
    for (int y = first; y < end; ++y)
        marked_runs_by_bits(mask.row(y), mask.width(), y, [&](const InkRun& run) { found.push_back(run); });
}

PG_AVX2 std::vector<InkRun>::iterator write_marked_runs_avx2(const PixelMask& mask, int first, int end,
                                                             std::vector<InkRun>::iterator out) {
    for (int y = first; y < end; ++y)
        marked_runs_by_bits(mask.row(y), mask.width(), y, [&](const InkRun& run) { *out++ = run; });
    return out;
}

// Rows of marks packed into 1-bit rows, thirty-two pixels at a time: the bytes of each eight are put in the reverse
// order, so that the leftmost lands in the highest bit, and a mark, moved to the top of its byte, becomes a bit that
// the image then clears for ink. The last pixels of a row, fewer than thirty-two, are left to `rest`.
PG_AVX2 void pack_rows_avx2(const PixelMask& mask, DibImage& binary, int rest) {
    const __m256i reversed = _mm256_setr_epi8(7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1,
                                              0, 15, 14, 13, 12, 11, 10, 9, 8);
    const int whole = mask.width() - rest;
    for (int y = 0; y < mask.height(); ++y) {
        const std::uint8_t* pixels = mask.row(y);
        std::uint8_t* bits = binary.row(y);
        for (int x = 0; x < whole; x += 32) {
            const __m256i marks = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels + x));
            const __m256i tops = _mm256_slli_epi16(_mm256_shuffle_epi8(marks, reversed), 7);
            const auto packed = static_cast<std::uint32_t>(~_mm256_movemask_epi8(tops));
            std::memcpy(bits + x / 8, &packed, sizeof packed);
        }
    }
}

bool has_avx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#else
bool has_avx2() {
    return false;
}
#endif

void append_marked_runs(const PixelMask& mask, int first, int end, std::vector<InkRun>& found) {
#if PG_MARKS_IN_AVX2
    if (has_avx2()) return append_marked_runs_avx2(mask, first, end, found);
#endif
    for (int y = first; y < end; ++y)
        marked_runs_by_words(mask.row(y), mask.width(), y, [&](const InkRun& run) { found.push_back(run); });
}

// Writes the runs of the rows from `first` to `end` from `out` on, and answers where they end.
std::vector<InkRun>::iterator write_marked_runs(const PixelMask& mask, int first, int end,
                                                std::vector<InkRun>::iterator out) {
#if PG_MARKS_IN_AVX2
    if (has_avx2()) return write_marked_runs_avx2(mask, first, end, out);
#endif
    for (int y = first; y < end; ++y)
        marked_runs_by_words(mask.row(y), mask.width(), y, [&](const InkRun& run) { *out++ = run; });
    return out;
}

}  // namespace

void PixelMask::append_runs(int first, int end, std::vector<InkRun>& runs) const {
    append_marked_runs(*this, first, end, runs);
}

std::vector<InkRun> PixelMask::runs(int threads) const {
    // A large mask's runs are counted first on one thread too: grown as they are found, their memory would reach up
    // to twice what they take, and three times while it grows.
    std::vector<InkRun> found;
    // Rows that are not shared are read once, for counting the runs of each row first would only read them twice.
    if (row_strips(height_, threads) == 1 && std::int64_t{width_} * height_ <= kRunsCountedFirst) {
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
        write_marked_runs(*this, first, end, found.begin() + static_cast<std::ptrdiff_t>(starts[first]));
    });
    return found;
}

PG_VECTORISED DibImage PixelMask::to_binary(int dpi) const {
    // Every byte of the rows is written below: the whole bytes from the marks, and the rest white before the marks of
    // the last pixels are cleared into them, so the picture is not whitened first.
    DibImage binary = DibImage::to_be_written(width_, height_, 1, dpi);
    if (binary.empty()) return binary;
    // Eight pixels of 0 or 1, the leftmost in the lowest byte, gather into the eight bits of the top byte, the leftmost
    // highest: the product places each byte's bit once in the top byte, and every other copy above or below it.
    constexpr std::uint64_t kGather = 0x8040201008040201u;
    int first_byte = 0;
#if PG_MARKS_IN_AVX2
    if (has_avx2()) {
        pack_rows_avx2(*this, binary, width_ % 32);
        first_byte = width_ / 32 * 4;
    }
#endif
    const int whole_bytes = width_ / 8;
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* pixels = row(y);
        std::uint8_t* bits = binary.row(y);
        for (int i = first_byte; i < whole_bytes; ++i) {
            std::uint64_t eight;
            std::memcpy(&eight, pixels + 8 * i, sizeof eight);
            bits[i] = static_cast<std::uint8_t>(~((eight * kGather) >> 56));
        }
        std::fill(bits + whole_bytes, bits + binary.stride(), 0xFF);
        for (int x = 8 * whole_bytes; x < width_; ++x)
            if (pixels[x]) bits[x >> 3] &= static_cast<std::uint8_t>(~(0x80 >> (x & 7)));
    }
    return binary;
}

Regions::Regions(std::vector<InkComponent> components, std::vector<std::vector<InkRun>> lists,
                 std::vector<int> first_components, std::vector<int> starts)
    : components_(std::move(components)),
      lists_(std::move(lists)),
      first_components_(std::move(first_components)),
      starts_(std::move(starts)) {}

Regions::Regions(Labelling labelling)
    : components_(std::move(labelling.components)), lists_(1), first_components_{0}, starts_(components_.size() + 1) {
    std::vector<InkRun>& runs = lists_.front();
    for (const InkRun& run : labelling.runs) ++starts_[run.component + 1];
    std::partial_sum(starts_.begin(), starts_.end(), starts_.begin());
    std::vector<int> next = starts_;
    // The runs of a large labelling, a tall page's at twice its size, are moved to their places within their own
    // memory, by the place of each: a quarter of the memory of a second list of them.
    constexpr std::size_t kLeastRunsMovedInPlace = 1 << 18;
    if (labelling.runs.size() < kLeastRunsMovedInPlace) {
        runs.resize(labelling.runs.size());
        for (const InkRun& run : labelling.runs) runs[next[run.component]++] = run;
        return;
    }
    std::vector<int> places(labelling.runs.size());
    for (std::size_t i = 0; i < places.size(); ++i) places[i] = next[labelling.runs[i].component]++;
    runs = std::move(labelling.runs);
    // Each swap puts a run in its place for good.
    for (std::size_t i = 0; i < places.size(); ++i) {
        while (places[i] != static_cast<int>(i)) {
            const auto place = static_cast<std::size_t>(places[i]);
            std::swap(runs[i], runs[place]);
            std::swap(places[i], places[place]);
        }
    }
}

}  // namespace pg::ocr
