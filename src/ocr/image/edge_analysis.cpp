#include "ocr/image/edge_analysis.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>

#include "base/vectorised.h"
#include "ocr/core/shared_work.h"
#include "ocr/image/local_mean.h"
#include "ocr/image/sweep_lanes.h"

namespace pg::ocr {
namespace {

constexpr int kStrongDifference = 10;

LevelRows rows_of(const DibImage& picture) {
    return {picture.row(0), static_cast<std::ptrdiff_t>(picture.stride()), 0, picture.width()};
}

// The rows of an edge map, or of a few rows of one, by the picture's row numbers.
struct MarkRows {
    std::uint8_t* first_row;
    std::ptrdiff_t stride;
    int first;

    std::uint8_t* row(int y) const { return first_row + (y - first) * stride; }
};

std::uint8_t distance(std::uint8_t a, std::uint8_t b) {
    return static_cast<std::uint8_t>(std::max(a, b) - std::min(a, b));
}

// Statistics leave out the top and bottom of the picture, where a camera sees least well.
struct MiddleRows {
    int first, last;

    explicit MiddleRows(int height) {
        const int margin = std::min(height / 8, 100);
        first = std::max(margin, 1);
        last = std::min(height - margin, height - 1);
    }
};

// Of `count` flags that are 0 or 1, those set whose left neighbour and three neighbours in the row before are clear.
// Both rows must be readable one place beyond either end.
[[gnu::always_inline]] inline int count_isolated(const std::uint8_t* __restrict flags,
                                                 const std::uint8_t* __restrict before, int count) {
    int isolated = 0;
    for (int x = 0; x < count; ++x)
        isolated += static_cast<std::uint8_t>(flags[x] & ~(flags[x - 1] | before[x - 1] | before[x] | before[x + 1]));
    return isolated;
}

int contrast_of(const std::array<int, 256>& levels, std::int64_t count) {
    std::int64_t total = 0;
    for (int level = 0; level < 256; ++level) total += std::int64_t{level} * levels[level];
    std::int64_t dark_total = 0;
    std::int64_t dark_count = 0;
    for (int level = 0; level <= total / (count + 1); ++level) {
        dark_total += std::int64_t{level} * levels[level];
        dark_count += levels[level];
    }
    return static_cast<int>((total - dark_total) / (count + 1 - dark_count) - dark_total / (dark_count + 1));
}

// The sums of contrast_stats over some of its rows.
struct ContrastSums {
    std::array<int, 256> levels{};
    std::int64_t difference_sum = 0;
    int isolated = 0;

    void add(const ContrastSums& other) {
        for (int level = 0; level < 256; ++level) levels[level] += other.levels[level];
        difference_sum += other.difference_sum;
        isolated += other.isolated;
    }
};

// `first_row` is the first of all the rows, whose row before counts as having no strong pixel.
PG_VECTORISED ContrastSums contrast_sums(const DibImage& grey, const LevelRows& local_mean, int left, int count,
                                         int first_row, int first, int end) {
    ContrastSums sums;
    std::array<std::array<int, 256>, 4> tallies{};
    std::vector<std::uint8_t> current(count + 2);
    std::vector<std::uint8_t> previous(count + 2);
    for (int y = first == first_row ? first : first - 1; y < end; ++y) {
        const std::uint8_t* __restrict pixels = grey.row(y) + left;
        const std::uint8_t* __restrict means = local_mean.row(y) + left;
        std::uint8_t* __restrict is_strong = current.data() + 1;
        int row_sum = 0;
        for (int x = 0; x < count; ++x) {
            const std::uint8_t difference = distance(pixels[x], means[x]);
            is_strong[x] = difference >= kStrongDifference;
            row_sum += static_cast<std::uint8_t>(difference >= kStrongDifference ? difference : 0);
        }
        if (row_sum != 0 && y >= first) {
            // Into four tallies by turns, so that neighbours of one level do not wait on each other; eight flags that
            // are all clear, as over paper, are passed at once.
            int x = 0;
            for (; x + 8 <= count; x += 8) {
                std::uint64_t flags;
                std::memcpy(&flags, is_strong + x, sizeof flags);
                if (flags == 0) continue;
                for (int i = 0; i < 8; ++i) tallies[i & 3][means[x + i]] += is_strong[x + i];
            }
            for (; x < count; ++x) tallies[0][means[x]] += is_strong[x];
            sums.isolated += count_isolated(is_strong, previous.data() + 1, count);
            sums.difference_sum += row_sum;
        }
        current.swap(previous);
    }
    for (int level = 0; level < 256; ++level)
        sums.levels[level] = tallies[0][level] + tallies[1][level] + tallies[2][level] + tallies[3][level];
    return sums;
}

#if PG_SWEEPS_IN_AVX2

// The same sums, from the strong pixels of a row gathered 64 at a time into bits, the leftmost in the lowest. Most
// pixels of a picture are not strong, and only the strong ones are visited to be tallied; a pixel stands alone when
// its bit and those of its left neighbour and of its three neighbours in the row before are clear but its own. The
// tallies are counts of whole numbers, the same in any order.
PG_AVX2 std::uint64_t strong_of_64(const std::uint8_t* pixels, const std::uint8_t* means, __m256i& differences) {
    const __m256i least = _mm256_set1_epi8(kStrongDifference);
    std::uint64_t bits = 0;
    for (int half = 0; half < 2; ++half) {
        const __m256i level = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels + 32 * half));
        const __m256i mean = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(means + 32 * half));
        const __m256i difference = _mm256_sub_epi8(_mm256_max_epu8(level, mean), _mm256_min_epu8(level, mean));
        const __m256i strong = _mm256_cmpeq_epi8(_mm256_max_epu8(difference, least), difference);
        differences = _mm256_add_epi64(differences,
                                       _mm256_sad_epu8(_mm256_and_si256(difference, strong), _mm256_setzero_si256()));
        bits |= std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(strong))} << (32 * half);
    }
    return bits;
}

PG_AVX2 ContrastSums contrast_sums_avx2(const DibImage& grey, const LevelRows& local_mean, int left, int count,
                                        int first_row, int first, int end) {
    ContrastSums sums;
    std::array<std::array<int, 256>, 4> tallies{};
    const int words = (count + 63) / 64;
    // One word more than the row needs, always clear, so that a pixel's right neighbour can be read at the row's end.
    std::vector<std::uint64_t> current(words + 1);
    std::vector<std::uint64_t> previous(words + 1);
    alignas(32) std::uint8_t last_pixels[64];
    alignas(32) std::uint8_t last_means[64];
    for (int y = first == first_row ? first : first - 1; y < end; ++y) {
        const std::uint8_t* pixels = grey.row(y) + left;
        const std::uint8_t* means = local_mean.row(y) + left;
        __m256i differences = _mm256_setzero_si256();
        for (int word = 0; word < words; ++word) {
            const int base = 64 * word;
            if (base + 64 <= count) {
                current[word] = strong_of_64(pixels + base, means + base, differences);
            } else {
                // The pixels beyond the row's end are given a difference of 0, which is not strong.
                std::fill_n(last_pixels, 64, 0);
                std::fill_n(last_means, 64, 0);
                std::copy_n(pixels + base, count - base, last_pixels);
                std::copy_n(means + base, count - base, last_means);
                current[word] = strong_of_64(last_pixels, last_means, differences);
            }
        }
        const __m128i halves =
            _mm_add_epi64(_mm256_castsi256_si128(differences), _mm256_extracti128_si256(differences, 1));
        const std::int64_t row_sum = _mm_cvtsi128_si64(halves) + _mm_extract_epi64(halves, 1);
        if (row_sum != 0 && y >= first) {
            std::uint64_t carried = 0;  // the last bits of the word before, in this row and in the row before
            std::uint64_t carried_before = 0;
            for (int word = 0; word < words; ++word) {
                const std::uint64_t own = current[word];
                const std::uint64_t before = previous[word];
                const std::uint64_t left_marks = own << 1 | carried;
                const std::uint64_t around =
                    (before << 1 | carried_before) | before | (before >> 1 | previous[word + 1] << 63);
                sums.isolated += std::popcount(own & ~(left_marks | around));
                carried = own >> 63;
                carried_before = before >> 63;
                const std::uint8_t* word_means = means + 64 * word;
                const auto tally_next = [&](std::array<int, 256>& tally, std::uint64_t& strong) {
                    ++tally[word_means[std::countr_zero(strong)]];
                    strong &= strong - 1;
                    return strong != 0;
                };
                for (std::uint64_t strong = own; strong != 0;)
                    if (tally_next(tallies[0], strong) && tally_next(tallies[1], strong) &&
                        tally_next(tallies[2], strong))
                        tally_next(tallies[3], strong);
            }
            sums.difference_sum += row_sum;
        }
        current.swap(previous);
    }
    for (int level = 0; level < 256; ++level)
        sums.levels[level] = tallies[0][level] + tallies[1][level] + tallies[2][level] + tallies[3][level];
    return sums;
}
#endif

ContrastSums contrast_sums_here(const DibImage& grey, const LevelRows& local_mean, int left, int count, int first_row,
                                int first, int end) {
#if PG_SWEEPS_IN_AVX2
    static const bool has_avx2 = __builtin_cpu_supports("avx2");
    if (has_avx2) return contrast_sums_avx2(grey, local_mean, left, count, first_row, first, end);
#endif
    return contrast_sums(grey, local_mean, left, count, first_row, first, end);
}

// Marks the rows of `edges` from `first` to `end`, each of which needs the rows of gradients before and after it.
PG_VECTORISED void edge_rows(const LevelRows& local_mean, int threshold, const MarkRows& edges, int first, int end) {
    const int width = local_mean.width;
    const auto least = static_cast<std::int16_t>(threshold);
    std::vector<std::int16_t> gradients(width);
    // For the last three rows, each gradient summed with its left and right neighbours.
    std::array<std::vector<std::int16_t>, 3> triples{gradients, gradients, gradients};
    for (int y = first - 1; y <= end; ++y) {
        const std::uint8_t* __restrict below = local_mean.row(y - 1);
        const std::uint8_t* __restrict row = local_mean.row(y);
        const std::uint8_t* __restrict above = local_mean.row(y + 1);
        std::int16_t* __restrict gradient = gradients.data();
        for (int x = 1; x + 1 < width; ++x)
            gradient[x] = static_cast<std::int16_t>(distance(row[x + 1], row[x - 1]) + distance(above[x], below[x]));
        std::int16_t* __restrict newest = triples[y % 3].data();
        for (int x = kEdgeMapRim; x < width - kEdgeMapRim; ++x)
            newest[x] = static_cast<std::int16_t>(gradient[x - 1] + gradient[x] + gradient[x + 1]);
        if (y - 1 < first) continue;

        const std::int16_t* __restrict middle = triples[(y - 1) % 3].data();
        const std::int16_t* __restrict oldest = triples[(y - 2) % 3].data();
        std::uint8_t* __restrict out = edges.row(y - 1);
        for (int x = kEdgeMapRim; x < width - kEdgeMapRim; ++x)
            out[x] = static_cast<std::int16_t>(oldest[x] + middle[x] + newest[x]) >= least;
    }
}

#if PG_SWEEPS_IN_AVX2
// All ones where the sum of three rows of gradient triples exceeds `below_least`, for sixteen pixels.
PG_AVX2 inline __m256i marks_of_sixteen(const std::int16_t* oldest, const std::int16_t* middle,
                                        const std::int16_t* newest, __m256i below_least) {
    const __m256i sum = _mm256_add_epi16(_mm256_add_epi16(sixteen(oldest), sixteen(middle)), sixteen(newest));
    return _mm256_cmpgt_epi16(sum, below_least);
}

// The same marks, sixteen pixels at a time, each step of a row written out as the plain loops write it: the compiler's
// own vector code for those loops spends most of its work on checks and ends. Only whole sixteens that lie within the
// row are read; the rest go one by one. Sums of at most nine gradients of 510 fit 16 bits.
PG_AVX2 void edge_rows_avx2(const LevelRows& local_mean, int threshold, const MarkRows& edges, int first, int end) {
    const int width = local_mean.width;
    const auto least = static_cast<std::int16_t>(threshold);
    const __m256i below_least = _mm256_set1_epi16(static_cast<std::int16_t>(least - 1));
    const __m256i ones = _mm256_set1_epi8(1);
    std::vector<std::int16_t> gradients(width);
    std::array<std::vector<std::int16_t>, 3> triples{gradients, gradients, gradients};
    for (int y = first - 1; y <= end; ++y) {
        const std::uint8_t* below = local_mean.row(y - 1);
        const std::uint8_t* row = local_mean.row(y);
        const std::uint8_t* above = local_mean.row(y + 1);
        std::int16_t* gradient = gradients.data();
        int x = 1;
        for (; x + 17 <= width; x += 16) {
            const __m256i along = _mm256_abs_epi16(_mm256_sub_epi16(sixteen(row + x + 1), sixteen(row + x - 1)));
            const __m256i across = _mm256_abs_epi16(_mm256_sub_epi16(sixteen(above + x), sixteen(below + x)));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(gradient + x), _mm256_add_epi16(along, across));
        }
        for (; x + 1 < width; ++x)
            gradient[x] = static_cast<std::int16_t>(distance(row[x + 1], row[x - 1]) + distance(above[x], below[x]));
        std::int16_t* newest = triples[y % 3].data();
        x = kEdgeMapRim;
        for (; x + 16 <= width - kEdgeMapRim; x += 16) {
            const __m256i sum = _mm256_add_epi16(_mm256_add_epi16(sixteen(gradient + x - 1), sixteen(gradient + x)),
                                                 sixteen(gradient + x + 1));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(newest + x), sum);
        }
        for (; x < width - kEdgeMapRim; ++x)
            newest[x] = static_cast<std::int16_t>(gradient[x - 1] + gradient[x] + gradient[x + 1]);
        if (y - 1 < first) continue;

        const std::int16_t* middle = triples[(y - 1) % 3].data();
        const std::int16_t* oldest = triples[(y - 2) % 3].data();
        std::uint8_t* out = edges.row(y - 1);
        x = kEdgeMapRim;
        for (; x + 32 <= width - kEdgeMapRim; x += 32) {
            const __m256i low = marks_of_sixteen(oldest + x, middle + x, newest + x, below_least);
            const __m256i high = marks_of_sixteen(oldest + x + 16, middle + x + 16, newest + x + 16, below_least);
            // Packing works within each half of the register, so the quarters are put back in order.
            const __m256i packed = _mm256_permute4x64_epi64(_mm256_packs_epi16(low, high), 0xD8);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), _mm256_and_si256(packed, ones));
        }
        for (; x < width - kEdgeMapRim; ++x)
            out[x] = static_cast<std::int16_t>(oldest[x] + middle[x] + newest[x]) >= least;
    }
}
#endif

void edge_rows_here(const LevelRows& local_mean, int threshold, const MarkRows& edges, int first, int end) {
#if PG_SWEEPS_IN_AVX2
    static const bool has_avx2 = __builtin_cpu_supports("avx2");
    if (has_avx2) return edge_rows_avx2(local_mean, threshold, edges, first, end);
#endif
    edge_rows(local_mean, threshold, edges, first, end);
}

// The marked pixels of the rows from `first` to `end` between two columns, and the isolated ones among them: those
// whose left neighbour and three neighbours in the row before are clear. Counted from the runs, each row looking at
// the runs of the one before it: only the first pixel of a run has a clear left neighbour.
std::pair<std::int64_t, int> marks_of_rows(std::span<const InkRun> runs, int left, int right, int first, int end) {
    std::int64_t marked = 0;
    int isolated = 0;
    const auto row_start = [&](int y) { return std::ranges::lower_bound(runs, y, {}, &InkRun::row); };
    auto before = row_start(first - 1);  // the runs of the row before, up to `own`
    auto own = row_start(first);
    for (int y = first; y < end; ++y) {
        auto next = own;
        while (next != runs.end() && next->row == y) ++next;
        auto above = before;
        for (auto run = own; run != next; ++run) {
            marked += std::max(0, std::min(run->last, right) - std::max(run->first, left) + 1);
            if (run->first < left || run->first > right) continue;
            while (above != own && above->last < run->first - 1) ++above;
            isolated += above == own || above->first > run->first + 1;
        }
        before = own;
        own = next;
    }
    return {marked, isolated};
}

}  // namespace

namespace {

// The columns and rows that contrast_stats measures.
struct MeasuredPart {
    MiddleRows rows;
    int left, count;

    explicit MeasuredPart(const DibImage& grey)
        : rows(grey.height()),
          left(grey.width() / 12),
          count(std::min(grey.width() - left, grey.width() - 1) - left + 1) {}
};

ContrastStats contrast_from(const ContrastSums& sums) {
    std::int64_t strong = 0;
    for (const int pixels : sums.levels) strong += pixels;
    return {.contrast = contrast_of(sums.levels, strong),
            .mean_difference = static_cast<int>(sums.difference_sum / (strong + 1)),
            .strong_ratio = static_cast<int>(strong / (sums.isolated + 1)),
            .strong = strong};
}

}  // namespace

ContrastStats contrast_stats(const DibImage& grey, const DibImage& local_mean, int threads) {
    const MeasuredPart part(grey);
    std::mutex adding;
    ContrastSums sums;
    for_each_sweep_strip(part.rows.first, part.rows.last + 1, threads, [&](int first, int end) {
        const ContrastSums strip =
            contrast_sums_here(grey, rows_of(local_mean), part.left, part.count, part.rows.first, first, end);
        const std::scoped_lock lock(adding);
        sums.add(strip);
    });
    return contrast_from(sums);
}

ContrastStats contrast_of_local_mean(const DibImage& grey, int window, int threads) {
    // A chunk's sums look at the row before its first, unless it begins the measured rows, for whether its first
    // row's strong pixels stand alone.
    const MeasuredPart part(grey);
    std::mutex adding;
    ContrastSums sums;
    for_each_mean_chunk(grey, window, part.rows.first, part.rows.last + 1, 1, 0, threads,
                        [&](const LevelRows& means, int first, int end) {
                            const ContrastSums chunk =
                                contrast_sums_here(grey, means, part.left, part.count, part.rows.first, first, end);
                            const std::scoped_lock lock(adding);
                            sums.add(chunk);
                        });
    return contrast_from(sums);
}

PixelBits edge_bits(const DibImage& grey, int window, int threshold, int threads) {
    const int width = grey.width(), height = grey.height();
    PixelBits edges(width, height);
    const int first = kEdgeMapRim, end = height - kEdgeMapRim;
    if (first >= end || 2 * kEdgeMapRim >= width) return edges;
    // A row's marks need the gradients of the rows beside it, which need the means of the rows beside those. Each
    // chunk's marks are made in bytes, whose rims stay clear, and then packed.
    constexpr int kReach = 2;
    const std::function<void(const LevelRows&, int, int)> mark = [&](const LevelRows& means, int chunk, int chunk_end) {
        std::vector<std::uint8_t, Unset<std::uint8_t>> marks(static_cast<std::size_t>(chunk_end - chunk) * width);
        for (int y = chunk; y < chunk_end; ++y) {
            std::uint8_t* row = marks.data() + static_cast<std::ptrdiff_t>(y - chunk) * width;
            std::fill_n(row, kEdgeMapRim, 0);
            std::fill_n(row + width - kEdgeMapRim, kEdgeMapRim, 0);
        }
        edge_rows_here(means, threshold, {marks.data(), width, chunk}, chunk, chunk_end);
        for (int y = chunk; y < chunk_end; ++y)
            edges.pack_row(y, marks.data() + static_cast<std::ptrdiff_t>(y - chunk) * width);
    };
    for_each_mean_chunk(grey, window, first, end, kReach, kReach, threads, mark);
    return edges;
}

namespace {

// The edge map, each strip of whose rows is handed to `marked`, when given, on the thread that marked it.
PixelMask edges_in_strips(const DibImage& local_mean, int threshold, int threads,
                          const std::function<void(const PixelMask& edges, int first, int end)>& marked) {
    const int width = local_mean.width(), height = local_mean.height();
    const int first = kEdgeMapRim, end = height - kEdgeMapRim;
    if (first >= end || 2 * kEdgeMapRim >= width) return {width, height};
    // The sweep writes every pixel of the rows from `first` to `end` but their rims, so only the rims, the rows
    // outside and the word of room after the last pixel are cleared here: the same mask as one cleared in full.
    PixelMask edges = PixelMask::to_be_written(width, height);
    std::fill_n(edges.row(0), static_cast<std::size_t>(first) * width, 0);
    std::fill_n(edges.row(end), static_cast<std::size_t>(height - end) * width + sizeof(std::uint64_t), 0);
    for (int y = first; y < end; ++y) {
        std::fill_n(edges.row(y), kEdgeMapRim, 0);
        std::fill_n(edges.row(y) + width - kEdgeMapRim, kEdgeMapRim, 0);
    }
    for_each_sweep_strip(first, end, threads, [&](int strip_first, int strip_end) {
        edge_rows_here(rows_of(local_mean), threshold, {edges.row(0), width, 0}, strip_first, strip_end);
        if (marked) marked(edges, strip_first, strip_end);
    });
    return edges;
}

}  // namespace

PixelMask edge_map(const DibImage& local_mean, int threshold, int threads) {
    return edges_in_strips(local_mean, threshold, threads, {});
}

PixelMask edge_map(const DibImage& local_mean, int threshold, int threads, std::vector<InkRun>& runs) {
    // Shared among threads, the runs of a map as large as a tall page at twice its size are counted and then written
    // in their places once the map is made. Found as the strips are marked, each strip's would grow in the heap of
    // the helper that marked it, which keeps what it frees, and they would all be copied into one list beside them.
    if (threads > 1 && std::int64_t{local_mean.width()} * local_mean.height() > kRunsCountedFirst) {
        PixelMask edges = edges_in_strips(local_mean, threshold, threads, {});
        runs = edges.runs(threads);
        return edges;
    }
    // The rows outside the strips have no marks, so the runs are those of the strips, in the order of their rows.
    std::mutex adding;
    std::vector<std::pair<int, std::vector<InkRun>>> strips;
    PixelMask edges = edges_in_strips(local_mean, threshold, threads, [&](const PixelMask& map, int first, int end) {
        std::vector<InkRun> found;
        map.append_runs(first, end, found);
        const std::scoped_lock lock(adding);
        strips.emplace_back(first, std::move(found));
    });
    std::ranges::sort(strips, {}, &std::pair<int, std::vector<InkRun>>::first);
    runs.clear();
    if (strips.size() == 1) {
        runs = std::move(strips.front().second);
    } else {
        std::size_t count = 0;
        for (const auto& strip : strips) count += strip.second.size();
        runs.reserve(count);
        for (const auto& strip : strips) runs.insert(runs.end(), strip.second.begin(), strip.second.end());
    }
    return edges;
}

namespace {

// The same counts as marks_of_rows, from the bits of the map: a pixel begins a run when its left neighbour is clear,
// and stands alone when the three pixels above it are clear too. Compiled for current processors too, which count
// bits in one step.
PG_VECTORISED std::pair<std::int64_t, int> marks_of_bit_rows(const PixelBits& edges, int left, int right, int first,
                                                             int end) {
    const int words = edges.words_per_row();
    std::vector<std::uint64_t> columns(static_cast<std::size_t>(words));
    for (int word = 0; word < words; ++word) {
        const int low = std::max(left, 64 * word), high = std::min(right, 64 * word + 63);
        if (low > high) continue;
        const std::uint64_t up_to_high =
            high - 64 * word == 63 ? ~std::uint64_t{0} : (std::uint64_t{1} << (high - 64 * word + 1)) - 1;
        columns[word] = up_to_high & ~((std::uint64_t{1} << (low - 64 * word)) - 1);
    }
    std::int64_t marked = 0;
    int isolated = 0;
    for (int y = first; y < end; ++y) {
        const std::uint64_t* own = edges.row(y);
        const std::uint64_t* before = edges.row(y - 1);
        for (int word = 0; word < words; ++word) {
            const std::uint64_t carried = word > 0 ? own[word - 1] >> 63 : 0;
            const std::uint64_t starts = own[word] & ~(own[word] << 1 | carried);
            const std::uint64_t near_before = (before[word] << 1 | (word > 0 ? before[word - 1] >> 63 : 0)) |
                                              before[word] |
                                              (before[word] >> 1 | (word + 1 < words ? before[word + 1] << 63 : 0));
            marked += std::popcount(own[word] & columns[word]);
            isolated += std::popcount(starts & ~near_before & columns[word]);
        }
    }
    return {marked, isolated};
}

// Counts the marks of the middle rows, in strips of rows that `count_rows(left, right, first, end)` counts.
template <typename CountRows>
EdgeStats edge_stats_of(int width, int height, int threads, CountRows count_rows) {
    const MiddleRows rows(height);
    const int columns = width - 2 * kEdgeMapRim;
    if (columns <= kEdgeMapRim || rows.last < rows.first) return {};
    // The columns are counted from the border, so the first of them are rim.
    const int count = columns - kEdgeMapRim;
    std::mutex adding;
    std::int64_t marked = 0;
    EdgeStats stats;
    for_each_row_strip(rows.first, rows.last + 1, threads, [&](int first, int end) {
        const auto [strip_marked, strip_isolated] = count_rows(kEdgeMapRim, kEdgeMapRim + count - 1, first, end);
        const std::scoped_lock lock(adding);
        marked += strip_marked;
        stats.isolated += strip_isolated;
    });
    stats.percent = static_cast<int>(100 * marked / (std::int64_t{rows.last - rows.first + 1} * columns));
    return stats;
}

}  // namespace

EdgeStats edge_stats(const PixelMask& edges, std::span<const InkRun> runs, int threads) {
    return edge_stats_of(edges.width(), edges.height(), threads, [&](int left, int right, int first, int end) {
        return marks_of_rows(runs, left, right, first, end);
    });
}

EdgeStats edge_stats(const PixelBits& edges, int threads) {
    return edge_stats_of(edges.width(), edges.height(), threads, [&](int left, int right, int first, int end) {
        return marks_of_bit_rows(edges, left, right, first, end);
    });
}

}  // namespace pg::ocr
