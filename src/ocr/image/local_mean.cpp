#include "ocr/image/local_mean.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "base/vectorised.h"
#include "ocr/core/shared_work.h"
#include "ocr/image/sweep_lanes.h"

namespace pg::ocr {
namespace {

// The window is a constant so that the loops and the division become vector code. Fills the rows of `mean` from
// `first` to `end`, which must all have their whole square inside the picture.
template <int kWindow>
[[gnu::always_inline]] inline void box_mean_into(const DibImage& grey, DibImage& mean, int first, int end) {
    constexpr int kHalf = kWindow / 2;
    const int width = grey.width();
    std::vector<std::uint16_t> column_sums(width);
    std::uint16_t* __restrict sums = column_sums.data();
    for (int y = first - kHalf; y < end + kHalf; ++y) {
        const std::uint8_t* __restrict entering = grey.row(y);
        for (int x = 0; x < width; ++x) sums[x] += entering[x];
        if (y < first + kHalf) continue;

        std::uint8_t* __restrict out = mean.row(y - kHalf);
        for (int x = kHalf; x < width - kHalf; ++x) {
            std::uint16_t sum = 0;
#pragma GCC unroll 7
            for (int dx = -kHalf; dx <= kHalf; ++dx) sum += sums[x + dx];
            out[x] = static_cast<std::uint8_t>(sum / (kWindow * kWindow));
        }
        const std::uint8_t* __restrict leaving = grey.row(y + 1 - kWindow);
        for (int x = 0; x < width; ++x) sums[x] -= leaving[x];
    }
}

PG_VECTORISED void box_mean_of_rows(const DibImage& grey, DibImage& mean, int window, int first, int end) {
    switch (window) {
        case 3: box_mean_into<3>(grey, mean, first, end); break;
        case 5: box_mean_into<5>(grey, mean, first, end); break;
        default: box_mean_into<7>(grey, mean, first, end); break;
    }
}

#if PG_SWEEPS_IN_AVX2
// A division of the sums of a window's pixels by its area, as a product's high half shifted: exact for every sum up
// to the area times 255, which is proven here for each window.
struct WindowDivision {
    std::uint16_t factor;
    int shift;
};

template <int kWindow>
constexpr WindowDivision kWindowDivision = kWindow == 3   ? WindowDivision{58255, 3}
                                           : kWindow == 5 ? WindowDivision{41944, 4}
                                                          : WindowDivision{42800, 5};

template <int kWindow>
constexpr bool divides_exactly() {
    constexpr WindowDivision division = kWindowDivision<kWindow>;
    for (std::uint32_t sum = 0; sum <= kWindow * kWindow * 255u; ++sum)
        if ((sum * division.factor >> 16 >> division.shift) != sum / (kWindow * kWindow)) return false;
    return true;
}
static_assert(divides_exactly<3>() && divides_exactly<5>() && divides_exactly<7>());

// Adds the levels of a row to the column sums, less those of `leaving` when it is given. The sums wrap at 16 bits, so
// taking away after adding leaves each the sum of the rows within the window.
PG_AVX2 void add_row(std::uint16_t* sums, const std::uint8_t* entering, const std::uint8_t* leaving, int width) {
    int x = 0;
    for (; x + 16 <= width; x += 16) {
        __m256i sum = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(sums + x));
        sum = _mm256_add_epi16(sum, sixteen(entering + x));
        if (leaving) sum = _mm256_sub_epi16(sum, sixteen(leaving + x));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(sums + x), sum);
    }
    for (; x < width; ++x) sums[x] = static_cast<std::uint16_t>(sums[x] + entering[x] - (leaving ? leaving[x] : 0));
}

// The means of sixteen windows, from the column sums of the first of them on.
template <int kWindow>
PG_AVX2 inline __m256i sixteen_means(const std::uint16_t* sums) {
    __m256i sum = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(sums));
    for (int dx = 1; dx < kWindow; ++dx)
        sum = _mm256_add_epi16(sum, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(sums + dx)));
    constexpr WindowDivision division = kWindowDivision<kWindow>;
    return _mm256_srli_epi16(_mm256_mulhi_epu16(sum, _mm256_set1_epi16(static_cast<std::int16_t>(division.factor))),
                             division.shift);
}

// The means of one row from its column sums, thirty-two at a time, written from `out + kWindow / 2` on.
template <int kWindow>
PG_AVX2 void means_of_row_avx2(const std::uint16_t* sums, std::uint8_t* out, int width) {
    constexpr int kHalf = kWindow / 2;
    int x = kHalf;
    for (; x + 32 <= width - kHalf; x += 32) {
        const __m256i low = sixteen_means<kWindow>(sums + x - kHalf);
        const __m256i high = sixteen_means<kWindow>(sums + x + 16 - kHalf);
        // Packing works within each half of the register, so the quarters are put back in order.
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x),
                            _mm256_permute4x64_epi64(_mm256_packus_epi16(low, high), 0xD8));
    }
    for (; x < width - kHalf; ++x) {
        int sum = 0;
        for (int dx = -kHalf; dx <= kHalf; ++dx) sum += sums[x + dx];
        out[x] = static_cast<std::uint8_t>(sum / (kWindow * kWindow));
    }
}

// The same means as box_mean_into, each row's column sums updated in one step and its means found thirty-two at a
// time, where the compiler's own vector code spends much of its work on checks and ends.
template <int kWindow>
PG_AVX2 void box_mean_avx2(const DibImage& grey, DibImage& mean, int first, int end) {
    constexpr int kHalf = kWindow / 2;
    const int width = grey.width();
    std::vector<std::uint16_t> column_sums(width);
    std::uint16_t* sums = column_sums.data();
    for (int y = first - kHalf; y < first + kHalf; ++y) add_row(sums, grey.row(y), nullptr, width);
    for (int y = first; y < end; ++y) {
        add_row(sums, grey.row(y + kHalf), y > first ? grey.row(y - kHalf - 1) : nullptr, width);
        means_of_row_avx2<kWindow>(sums, mean.row(y), width);
    }
}
#endif

// Scalar twins of add_row and means_of_row_avx2, for processors without AVX2.
void add_row_scalar(std::uint16_t* sums, const std::uint8_t* entering, const std::uint8_t* leaving, int width) {
    for (int x = 0; x < width; ++x)
        sums[x] = static_cast<std::uint16_t>(sums[x] + entering[x] - (leaving ? leaving[x] : 0));
}

template <int kWindow>
void means_of_row_scalar(const std::uint16_t* sums, std::uint8_t* out, int width) {
    constexpr int kHalf = kWindow / 2;
    for (int x = kHalf; x < width - kHalf; ++x) {
        int sum = 0;
        for (int dx = -kHalf; dx <= kHalf; ++dx) sum += sums[x + dx];
        out[x] = static_cast<std::uint8_t>(sum / (kWindow * kWindow));
    }
}

using AddRow = void (*)(std::uint16_t* sums, const std::uint8_t* entering, const std::uint8_t* leaving, int width);
using MeansOfRow = void (*)(const std::uint16_t* sums, std::uint8_t* out, int width);

// The levels of the rows near the ends of the strips of a mean written over its grey, as they were before any strip
// wrote them: a strip reads as far as half the window beyond its ends, into the rows of the strips beside it.
using RowsAsTheyWere = std::map<int, std::vector<std::uint8_t>>;

// The rows of box_mean from `first` to `end` (exclusive) written over the grey itself, in order: each row's levels are
// set aside before its means take their place, for the rows after it still take them out of their column sums. The
// rows beyond the strip that other strips write are read from `beside`.
template <int kWindow>
void box_mean_over(DibImage& grey, int first, int end, const RowsAsTheyWere& beside, AddRow add, MeansOfRow means) {
    constexpr int kHalf = kWindow / 2;
    const int width = grey.width();
    const auto outside = [&](int y) {
        const auto kept = beside.find(y);
        return kept == beside.end() ? grey.row(y) : kept->second.data();
    };
    std::vector<std::uint16_t> sums(width);
    std::vector<std::uint8_t> row_means(width);
    std::vector<std::uint8_t> set_aside(static_cast<std::size_t>(kHalf + 1) * width);
    const auto aside = [&](int y) { return set_aside.data() + static_cast<std::size_t>(y % (kHalf + 1)) * width; };
    // The rows from `first` on that are read as they enter the window are not written yet.
    const auto entering = [&](int y) { return y >= end ? outside(y) : grey.row(y); };
    for (int y = first - kHalf; y < first + kHalf; ++y)
        add(sums.data(), y < first ? outside(y) : entering(y), nullptr, width);
    for (int y = first; y < end; ++y) {
        const int leaving = y - kHalf - 1;
        const std::uint8_t* left_behind = y == first ? nullptr : leaving < first ? outside(leaving) : aside(leaving);
        add(sums.data(), entering(y + kHalf), left_behind, width);
        means(sums.data(), row_means.data(), width);
        std::copy_n(grey.row(y), width, aside(y));
        if (width > 2 * kHalf) std::copy(row_means.begin() + kHalf, row_means.end() - kHalf, grey.row(y) + kHalf);
    }
}

template <int kWindow>
void box_mean_over_here(DibImage& grey, int first, int end, const RowsAsTheyWere& beside) {
#if PG_SWEEPS_IN_AVX2
    static const bool has_avx2 = __builtin_cpu_supports("avx2");
    if (has_avx2) return box_mean_over<kWindow>(grey, first, end, beside, add_row, means_of_row_avx2<kWindow>);
#endif
    box_mean_over<kWindow>(grey, first, end, beside, add_row_scalar, means_of_row_scalar<kWindow>);
}

// The strips are those of for_each_sweep_strip, which cuts the same rows for the same threads the same way each time:
// the rows near their ends are kept in one sweep, and the means written in the next.
template <int kWindow>
void box_mean_in_place_of(DibImage& grey, int threads) {
    constexpr int kHalf = kWindow / 2;
    const int width = grey.width(), first = kHalf, end = grey.height() - kHalf;
    if (first >= end) return;
    std::mutex keeping;
    RowsAsTheyWere beside;
    for_each_sweep_strip(first, end, threads, [&](int strip_first, int strip_end) {
        RowsAsTheyWere ends;
        for (int y = strip_first; y < strip_end; ++y) {
            if (y >= strip_first + kHalf && y < strip_end - kHalf) y = strip_end - kHalf;
            ends.emplace(y, std::vector<std::uint8_t>(grey.row(y), grey.row(y) + width));
        }
        const std::scoped_lock lock(keeping);
        beside.merge(ends);
    });
    for_each_sweep_strip(first, end, threads, [&](int strip_first, int strip_end) {
        box_mean_over_here<kWindow>(grey, strip_first, strip_end, beside);
    });
}

void box_mean_of_rows_here(const DibImage& grey, DibImage& mean, int window, int first, int end) {
#if PG_SWEEPS_IN_AVX2
    static const bool has_avx2 = __builtin_cpu_supports("avx2");
    if (has_avx2) {
        switch (window) {
            case 3: return box_mean_avx2<3>(grey, mean, first, end);
            case 5: return box_mean_avx2<5>(grey, mean, first, end);
            default: return box_mean_avx2<7>(grey, mean, first, end);
        }
    }
#endif
    box_mean_of_rows(grey, mean, window, first, end);
}

// The rows of a picture too large to be held beside its local mean are swept in chunks of this many, the mean of each
// chunk found on its own with the rows that its window reaches.
constexpr int kChunkRows = 128;

// The rows of box_mean of the grey from `first` to `end` (exclusive), written one after the other into `out`, a row of
// the grey's width each: the same levels that box_mean gives, found from the grey alone.
template <int kWindow>
void mean_rows_of(const DibImage& grey, int first, int end, std::uint8_t* out, AddRow add, MeansOfRow means) {
    constexpr int kHalf = kWindow / 2;
    const int width = grey.width(), height = grey.height();
    const auto out_row = [&](int y) { return out + static_cast<std::ptrdiff_t>(y - first) * width; };
    const int inside_first = std::max(first, kHalf), inside_end = std::min(end, height - kHalf);
    for (int y = first; y < end; ++y)
        if (y < inside_first || y >= inside_end) std::copy_n(grey.row(y), width, out_row(y));
    if (inside_first >= inside_end) return;
    std::vector<std::uint16_t> sums(width);
    for (int y = inside_first - kHalf; y < inside_first + kHalf; ++y) add(sums.data(), grey.row(y), nullptr, width);
    // A row narrower than the window is kept whole.
    const int left_end = std::min(kHalf, width), right_start = std::min(std::max(kHalf, width - kHalf), width);
    for (int y = inside_first; y < inside_end; ++y) {
        add(sums.data(), grey.row(y + kHalf), y > inside_first ? grey.row(y - kHalf - 1) : nullptr, width);
        std::uint8_t* row = out_row(y);
        means(sums.data(), row, width);
        std::copy_n(grey.row(y), left_end, row);
        std::copy(grey.row(y) + right_start, grey.row(y) + width, row + right_start);
    }
}

template <int kWindow>
void mean_rows_here(const DibImage& grey, int first, int end, std::uint8_t* out) {
#if PG_SWEEPS_IN_AVX2
    static const bool has_avx2 = __builtin_cpu_supports("avx2");
    if (has_avx2) return mean_rows_of<kWindow>(grey, first, end, out, add_row, means_of_row_avx2<kWindow>);
#endif
    mean_rows_of<kWindow>(grey, first, end, out, add_row_scalar, means_of_row_scalar<kWindow>);
}

}  // namespace

void for_each_mean_chunk(const DibImage& grey, int window, int first, int end, int before, int after, int threads,
                         const std::function<void(const LevelRows& rows, int first, int end)>& work) {
    const int width = grey.width();
    for_each_sweep_strip(first, end, threads, [&](int strip_first, int strip_end) {
        std::vector<std::uint8_t> levels(static_cast<std::size_t>(kChunkRows + before + after) * width);
        for (int chunk = strip_first; chunk < strip_end; chunk += kChunkRows) {
            const int chunk_end = std::min(chunk + kChunkRows, strip_end);
            const int rows_first = chunk - before, rows_end = chunk_end + after;
            switch (window) {
                case 3: mean_rows_here<3>(grey, rows_first, rows_end, levels.data()); break;
                case 5: mean_rows_here<5>(grey, rows_first, rows_end, levels.data()); break;
                default: mean_rows_here<7>(grey, rows_first, rows_end, levels.data()); break;
            }
            work({levels.data(), width, rows_first, width}, chunk, chunk_end);
        }
    });
}

DibImage box_mean(const DibImage& grey, int window, int threads) {
    return box_mean(grey, window, threads,
                    DibImage::to_be_written(grey.width(), grey.height(), grey.bit_count(), grey.dpi()));
}

DibImage box_mean(const DibImage& grey, int window, int threads, DibImage mean) {
    const int half = (window == 3 || window == 5 ? window : 7) / 2;
    const int height = grey.height();
    // The mean keeps the grey where the window does not reach: the rows and columns of its rim, and the padding. Only
    // those are copied, each strip copying its own rows' ends, for the middle of each row is overwritten.
    const bool copied_whole = mean.palette().size() != grey.palette().size();
    if (copied_whole)
        mean = grey;
    else
        std::ranges::copy(grey.palette(), mean.palette().begin());
    const auto copy_rows = [&](int first, int end) {
        if (!copied_whole && first < end) std::copy(grey.row(first), grey.row(end), mean.row(first));
    };
    const auto stride = static_cast<std::ptrdiff_t>(grey.stride());
    const std::ptrdiff_t left_end = std::min(half, grey.width());
    const std::ptrdiff_t right_start = std::max(half, grey.width() - half);
    const auto copy_row_ends = [&](int first, int end) {
        if (copied_whole) return;
        for (int y = first; y < end; ++y) {
            std::copy_n(grey.row(y), left_end, mean.row(y));
            std::copy(grey.row(y) + right_start, grey.row(y) + stride, mean.row(y) + right_start);
        }
    };
    copy_rows(0, std::min(half, height));
    copy_rows(std::max(half, height - half), height);
    for_each_sweep_strip(half, height - half, threads, [&](int first, int end) {
        copy_row_ends(first, end);
        box_mean_of_rows_here(grey, mean, window, first, end);
    });
    return mean;
}

void box_mean_in_place(DibImage& grey, int window, int threads) {
    switch (window) {
        case 3: return box_mean_in_place_of<3>(grey, threads);
        case 5: return box_mean_in_place_of<5>(grey, threads);
        default: return box_mean_in_place_of<7>(grey, threads);
    }
}

}  // namespace pg::ocr
