#include "ocr/image/region_threshold.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/vectorised.h"
#include "ocr/core/shared_work.h"
#include "ocr/image/bit_components.h"
#include "ocr/image/edge_analysis.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define PG_JUDGE_IN_AVX2 1
#endif

namespace pg::ocr {
namespace {

// The pixels of the edge map that lack a marked neighbour, of the eight around them: those of a region's outline. A
// pixel's mark and its neighbours' do not depend on the region that holds it, so the outline is found once for the
// whole map, in long rows, and each region then reads its own pixels of it. Regions are made of marked pixels alone,
// so the outline is flagged in the map itself, as 2 added to the mark of each marked pixel on it, rather than in a
// picture of its own; those at the border, which no region reaches, are not flagged. Nothing reads the map as edges
// once the outline is flagged.
class Outline {
public:
    explicit Outline(PixelMask& edges, int threads) : edges_(edges) {
        const int height = edges.height();
        if (edges.width() == 0 || height == 0) return;
        // The first and last rows of a strip are read by the strips beside it, so they are flagged once all the
        // strips are done.
        std::mutex adding;
        std::vector<std::pair<int, std::vector<std::uint8_t>>> strip_ends;
        for_each_sweep_strip(1, height - 1, threads, [&](int first, int end) {
            std::vector<std::uint8_t> flags(edges.width());
            for (int y = first + 1; y + 1 < end; ++y) {
                outline_of_row(edges, y, flags.data());
                flag_row(edges.row(y), flags.data(), edges.width());
            }
            std::vector<std::pair<int, std::vector<std::uint8_t>>> ends;
            for (const int y : {first, end - 1}) {
                if (!ends.empty() && ends.front().first == y) break;  // a strip of one row
                outline_of_row(edges, y, flags.data());
                ends.emplace_back(y, flags);
            }
            const std::scoped_lock lock(adding);
            std::ranges::move(ends, std::back_inserter(strip_ends));
        });
        for (const auto& [y, flags] : strip_ends) flag_row(edges.row(y), flags.data(), edges.width());
    }

    // The flags of a run's pixels, 2 on the outline and 1 within it, from the run's first on.
    const std::uint8_t* flags_of(const InkRun& run, std::vector<std::uint8_t>& /*unused*/) const {
        return edges_.row(run.row) + run.first;
    }

    // The map's memory, for the ink.
    PixelMask& bits() { return edges_; }

private:
    // 1 where the pixel of row `y` has a clear neighbour, read from the marks alone, and 0 at either end.
    PG_VECTORISED static void outline_of_row(const PixelMask& edges, int y, std::uint8_t* __restrict out) {
        const int width = edges.width();
        const std::uint8_t* __restrict below = edges.row(y - 1);
        const std::uint8_t* __restrict own = edges.row(y);
        const std::uint8_t* __restrict above = edges.row(y + 1);
        out[0] = 0;
        for (int x = 1; x + 1 < width; ++x)
            out[x] = ((below[x - 1] & below[x] & below[x + 1] & own[x - 1] & own[x + 1] & above[x - 1] & above[x] &
                       above[x + 1]) &
                      1) ^
                     1;
        out[width - 1] = 0;
    }

    PG_VECTORISED static void flag_row(std::uint8_t* __restrict marks, const std::uint8_t* __restrict flags,
                                       int width) {
        for (int x = 0; x < width; ++x) marks[x] = static_cast<std::uint8_t>(marks[x] | (marks[x] & flags[x]) << 1);
    }

    PixelMask& edges_;
};

// The same outline for an edge map held as bits, flagged in the map's own memory: a marked pixel is on it when one of
// the eight around it is clear, and every other bit is cleared. Each row is flagged from the marks of the rows beside
// it as they were, so a strip of rows sets its own rows aside as it goes, and the rows at the ends of the strips are
// set aside before any strip begins. As with bytes, nothing reads the map as edges once its outline is flagged, and
// its memory takes the ink: a region's flags are read before its own pixels are judged, and other regions may be
// judged into the same words meanwhile, so the words are read in single steps.
class BitOutline {
public:
    BitOutline(PixelBits& edges, int threads) {
        const int height = edges.height();
        const int words = edges.words_per_row();
        if (edges.width() > 0 && height > 2) {
            std::mutex keeping;
            std::map<int, std::vector<std::uint64_t>> beside;
            const auto row_of = [&](int y) { return std::vector(edges.row(y), edges.row(y) + words); };
            for_each_sweep_strip(1, height - 1, threads, [&](int first, int end) {
                std::map<int, std::vector<std::uint64_t>> ends;
                ends.emplace(first, row_of(first));
                ends.emplace(end - 1, row_of(end - 1));
                const std::scoped_lock lock(keeping);
                beside.merge(ends);
            });
            for_each_sweep_strip(1, height - 1, threads, [&](int first, int end) {
                const auto as_it_was = [&](int y) {
                    const auto kept = beside.find(y);
                    return kept == beside.end() ? edges.row(y) : kept->second.data();
                };
                std::vector<std::uint64_t> before = first - 1 > 0 ? beside.at(first - 1) : row_of(first - 1);
                std::vector<std::uint64_t> own(static_cast<std::size_t>(words));
                for (int y = first; y < end; ++y) {
                    std::copy_n(edges.row(y), words, own.begin());
                    const std::uint64_t* after = y + 1 == end ? as_it_was(y + 1) : edges.row(y + 1);
                    outline_of_row(before.data(), own.data(), after, edges.row(y), words);
                    // The pixels at either end of a row are not flagged.
                    edges.row(y)[0] &= ~std::uint64_t{1};
                    edges.row(y)[(edges.width() - 1) >> 6] &= ~(std::uint64_t{1} << ((edges.width() - 1) & 63));
                    before.swap(own);
                }
            });
        }
        // Nor are those of the first and last rows.
        if (height > 0) std::fill_n(edges.row(0), words, 0);
        if (height > 1) std::fill_n(edges.row(height - 1), words, 0);
        flags_ = std::move(edges);
    }

    // The flags of a run's pixels, 2 on the outline and 0 elsewhere, from the run's first on, written into `scratch`
    // eight at a time, with room for the last eight.
    const std::uint8_t* flags_of(const InkRun& run, std::vector<std::uint8_t>& scratch) const {
        scratch.resize(static_cast<std::size_t>(run.length()) + 8);
        std::uint64_t* words = flags_.row(run.row);
        const int words_per_row = flags_.words_per_row();
        const auto word_at = [&](int word) { return std::atomic_ref(words[word]).load(std::memory_order_relaxed); };
        for (int x = run.first, at = 0; x <= run.last; x += 8, at += 8) {
            const int word = x >> 6, shift = x & 63;
            std::uint64_t bits = word_at(word) >> shift;
            if (shift > 56 && word + 1 < words_per_row) bits |= word_at(word + 1) << (64 - shift);
            std::memcpy(scratch.data() + at, &kSpread[bits & 0xFF], 8);
        }
        return scratch.data();
    }

    // The map's memory, for the ink.
    PixelBits& bits() { return flags_; }

private:
    // Eight bits, the leftmost lowest, as eight bytes of 2 or 0, the leftmost first.
    static constexpr std::array<std::uint64_t, 256> kSpread = [] {
        std::array<std::uint64_t, 256> spread{};
        for (int bits = 0; bits < 256; ++bits)
            for (int i = 0; i < 8; ++i) spread[bits] |= std::uint64_t((bits >> i) & 1) << (8 * i + 1);
        return spread;
    }();

    static void outline_of_row(const std::uint64_t* below, const std::uint64_t* own, const std::uint64_t* above,
                               std::uint64_t* out, int words) {
        // A pixel's left neighbour is the bit below it, carried from the word before; its right one the bit above.
        const auto left = [&](const std::uint64_t* marks, int word) {
            return marks[word] << 1 | (word > 0 ? marks[word - 1] >> 63 : 0);
        };
        const auto right = [&](const std::uint64_t* marks, int word) {
            return marks[word] >> 1 | (word + 1 < words ? marks[word + 1] << 63 : 0);
        };
        for (int word = 0; word < words; ++word) {
            const std::uint64_t around = left(below, word) & below[word] & right(below, word) & left(own, word) &
                                         right(own, word) & left(above, word) & above[word] & right(above, word);
            out[word] = own[word] & ~around;
        }
    }

    mutable PixelBits flags_;  // read in single steps while the ink is judged into it
};

// The grey levels of a region. A noisy picture has thousands of tiny regions, so only the levels in use are visited.
// With the edge map's outline, the levels of the region's outline are counted apart as well, in the same sweep.
class Histogram {
public:
    template <typename OutlineFlags = Outline>
    Histogram(const DibImage& grey, std::span<const InkRun> runs, const OutlineFlags* outline = nullptr) {
        std::int64_t pixels = 0;
        for (const InkRun& run : runs) pixels += run.length();
        const bool in_four = pixels >= kLeastForFourTallies;
        if (outline && in_four) {
            count_with_outline<4>(grey, runs, *outline);
        } else if (outline) {
            count_with_outline<1>(grey, runs, *outline);
        } else if (!in_four) {
            for (const InkRun& run : runs)
                for (const std::uint8_t level : std::span(grey.row(run.row) + run.first, run.length()))
                    ++counts_[level];
        } else {
            count_in_four(grey, runs);
        }
        while (darkest_ < lightest_ && counts_[darkest_] == 0) ++darkest_;
        while (lightest_ > darkest_ && counts_[lightest_] == 0) --lightest_;
    }

    // A region's outline runs over the ground, so a dark outline means light text. Only for a histogram that counted
    // the outline.
    bool has_dark_outline(int threshold) const {
        std::int64_t on_outline = 0;
        std::int64_t light = 0;
        for (int level = darkest_; level <= lightest_; ++level) {
            on_outline += outline_[level];
            light += level > threshold ? outline_[level] : 0;
        }
        return light * 8 / 10 < on_outline - light;
    }

    // Of the levels above `low` and up to `high`.
    std::int64_t count(int low, int high) const {
        std::int64_t pixels = 0;
        for (int level = std::max(low + 1, darkest_); level <= std::min(high, lightest_); ++level)
            pixels += counts_[level];
        return pixels;
    }
    int mean(int low, int high, int when_empty) const {
        const std::int64_t pixels = count(low, high);
        return pixels == 0 ? when_empty : static_cast<int>(sum(low, high) / pixels);
    }

    // The level that best separates those at or below it from those above; the first of equally good ones.
    int otsu_threshold() const {
        const auto all_pixels = static_cast<double>(count(-1, 255));
        const auto all_sum = static_cast<double>(sum(-1, 255));
        double dark_pixels = 0;
        double dark_sum = 0;
        double best_merit = -1;
        int best = 127;
        for (int level = darkest_; level <= lightest_; ++level) {
            if (counts_[level] == 0) continue;
            dark_pixels += counts_[level];
            dark_sum += static_cast<double>(level) * counts_[level];
            const double light_sum = all_sum - dark_sum;
            const double merit =
                dark_sum * dark_sum / dark_pixels + light_sum * light_sum / std::max(all_pixels - dark_pixels, 1.0);
            if (merit > best_merit) {
                best_merit = merit;
                best = level;
            }
        }
        return best;
    }

private:
    // Neighbouring pixels of ground mostly share a level, and counting each into the same place waits for the count
    // before it. A large region is counted into four tallies by turns, which are then added: the same counts.
    static constexpr std::int64_t kLeastForFourTallies = 512;

    void count_in_four(const DibImage& grey, std::span<const InkRun> runs) {
        std::array<std::array<int, 256>, 4> tallies{};
        for (const InkRun& run : runs) {
            const std::uint8_t* levels = grey.row(run.row) + run.first;
            const int length = run.length();
            int x = 0;
            for (; x + 4 <= length; x += 4) {
                ++tallies[0][levels[x]];
                ++tallies[1][levels[x + 1]];
                ++tallies[2][levels[x + 2]];
                ++tallies[3][levels[x + 3]];
            }
            for (; x < length; ++x) ++tallies[0][levels[x]];
        }
        for (int level = 0; level < 256; ++level)
            counts_[level] = tallies[0][level] + tallies[1][level] + tallies[2][level] + tallies[3][level];
    }

    // Each pixel is tallied at its level, among the levels of the outline or among those within it: the outline's
    // pixels are flagged 2. A large region takes four tallies by turns. Compiled for current processors
    // too, whose wider vectors work out the places of sixteen pixels at once.
    template <int kTallies, typename OutlineFlags>
    PG_VECTORISED void count_with_outline(const DibImage& grey, std::span<const InkRun> runs,
                                          const OutlineFlags& outline) {
        std::array<std::array<int, 512>, kTallies> tallies{};
        const auto place = [](const std::uint8_t* levels, const std::uint8_t* rim, int x) {
            return levels[x] | (rim[x] & 2) << 7;
        };
        std::vector<std::uint8_t> scratch;
        for (const InkRun& run : runs) {
            const std::uint8_t* levels = grey.row(run.row) + run.first;
            const std::uint8_t* rim = outline.flags_of(run, scratch);
            const int length = run.length();
            int x = 0;
            if constexpr (kTallies == 4) {
                // The places of sixteen pixels are worked out together, in vector code, and then counted.
                std::array<std::uint16_t, 16> places;
                for (; x + 16 <= length; x += 16) {
                    for (int i = 0; i < 16; ++i) places[i] = static_cast<std::uint16_t>(place(levels, rim, x + i));
                    for (int i = 0; i < 16; i += 4) {
                        ++tallies[0][places[i]];
                        ++tallies[1][places[i + 1]];
                        ++tallies[2][places[i + 2]];
                        ++tallies[3][places[i + 3]];
                    }
                }
                for (; x + 4 <= length; x += 4) {
                    ++tallies[0][place(levels, rim, x)];
                    ++tallies[1][place(levels, rim, x + 1)];
                    ++tallies[2][place(levels, rim, x + 2)];
                    ++tallies[3][place(levels, rim, x + 3)];
                }
            }
            for (; x < length; ++x) ++tallies[0][place(levels, rim, x)];
        }
        for (int level = 0; level < 256; ++level) {
            int within = 0;
            int on_outline = 0;
            for (const auto& tally : tallies) {
                within += tally[level];
                on_outline += tally[256 + level];
            }
            counts_[level] = within + on_outline;
            outline_[level] = on_outline;
        }
    }

    std::int64_t sum(int low, int high) const {
        std::int64_t total = 0;
        for (int level = std::max(low + 1, darkest_); level <= std::min(high, lightest_); ++level)
            total += std::int64_t{level} * counts_[level];
        return total;
    }

    std::array<int, 256> counts_{};
    std::array<int, 256> outline_{};  // of the pixels on the outline, when it is counted
    int darkest_ = 0;
    int lightest_ = 255;
};

// The rows of a region's runs, with the pixels whose levels are summed into a pixel's bend: `reach` to its left and
// right, and `reach` rows below and above. The judged pixels go to the rows of `ink`, whose stride is 0 for one row
// that takes each run's pixels in turn.
struct RunRows {
    const DibImage& grey;
    std::uint8_t* ink;
    std::ptrdiff_t ink_stride;
    int reach;

    const std::uint8_t* row(const InkRun& run) const { return grey.row(run.row); }
    const std::uint8_t* below(const InkRun& run) const { return grey.row(run.row - reach); }
    const std::uint8_t* above(const InkRun& run) const { return grey.row(run.row + reach); }
    std::uint8_t* out(const InkRun& run) const { return ink + run.row * ink_stride; }
};

struct JudgedRuns {
    std::int64_t pixels = 0;
    std::int64_t level_sum = 0;  // of the pixels of ink
};

// The rows that judging a run reads and writes.
struct RunPixels {
    const std::uint8_t* row;
    const std::uint8_t* left;
    const std::uint8_t* right;
    const std::uint8_t* below;
    const std::uint8_t* above;
    std::uint8_t* out;

    RunPixels(const InkRun& run, const RunRows& rows)
        : row(rows.row(run)),
          left(row - rows.reach),
          right(row + rows.reach),
          below(rows.below(run)),
          above(rows.above(run)),
          out(rows.out(run)) {}
};

// Marks the pixels of a run from `first` to `last` whose bend, against the limit for their level, leans the way of
// `sign`, and adds them to `judged`. Left to the compiler as a plain loop: it is mostly the few pixels at the end of a
// run that the vector code leaves.
[[gnu::always_inline]] inline void judge_pixels(const RunPixels& pixels, const std::int32_t* limits, int sign,
                                                int first, int last, JudgedRuns& judged) {
    int ink = 0;
    int level_sum = 0;
    for (int x = first; x <= last; ++x) {
        const int level = pixels.row[x];
        const int bend = pixels.left[x] + pixels.right[x] + pixels.below[x] + pixels.above[x] - 4 * level;
        const int is_ink = sign * (bend - limits[level]) >= 0;
        pixels.out[x] = static_cast<std::uint8_t>(is_ink);
        ink += is_ink;
        level_sum += is_ink * level;
    }
    judged.pixels += ink;
    judged.level_sum += level_sum;
}

// Judges the pixels of runs. A free function, so that it is compiled for current processors too, whose vector code
// looks the limits up.
PG_VECTORISED JudgedRuns judge_runs(std::span<const InkRun> runs, const RunRows& rows,
                                    const std::int32_t* __restrict limits, int sign) {
    JudgedRuns judged;
    for (const InkRun& run : runs) judge_pixels(RunPixels(run, rows), limits, sign, run.first, run.last, judged);
    return judged;
}

#if PG_JUDGE_IN_AVX2
#define PG_AVX2 __attribute__((target("avx2")))

// Eight levels, each in a lane of its own.
PG_AVX2 inline __m256i eight(const std::uint8_t* pixels) {
    return _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(pixels)));
}

PG_AVX2 inline int total(__m256i lanes) {
    __m128i sum = _mm_add_epi32(_mm256_castsi256_si128(lanes), _mm256_extracti128_si256(lanes, 1));
    sum = _mm_add_epi32(sum, _mm_shuffle_epi32(sum, 0x4E));
    sum = _mm_add_epi32(sum, _mm_shuffle_epi32(sum, 0xB1));
    return _mm_cvtsi128_si32(sum);
}

// The same judgement, eight pixels at a time: a region's runs are mostly a few dozen pixels long, too short for the
// compiler's vector loop, which would leave most of them to its pixel-by-pixel end. Only whole eights within a run are
// read and written, for a neighbouring region may be judged on another thread; the rest go one by one. The counts are
// whole numbers, the same in any order.
PG_AVX2 JudgedRuns judge_runs_avx2(std::span<const InkRun> runs, const RunRows& rows,
                                   const std::int32_t* __restrict limits, int sign) {
    const __m256i none = _mm256_setzero_si256();
    const __m256i one = _mm256_set1_epi32(1);
    const __m256i less_one = _mm256_set1_epi32(-1);
    JudgedRuns judged;
    for (const InkRun& run : runs) {
        const RunPixels pixels(run, rows);
        __m256i ink_count = none;  // each lane less one for each pixel of ink
        __m256i ink_levels = none;
        int x = run.first;
        for (; x + 8 <= run.last + 1; x += 8) {
            const __m256i level = eight(pixels.row + x);
            const __m256i around_sum =
                _mm256_add_epi32(_mm256_add_epi32(eight(pixels.left + x), eight(pixels.right + x)),
                                 _mm256_add_epi32(eight(pixels.below + x), eight(pixels.above + x)));
            const __m256i bend = _mm256_sub_epi32(around_sum, _mm256_slli_epi32(level, 2));
            const __m256i leaning = _mm256_sub_epi32(bend, _mm256_i32gather_epi32(limits, level, 4));
            // sign * leaning >= 0
            const __m256i is_ink = sign > 0 ? _mm256_cmpgt_epi32(leaning, less_one) : _mm256_cmpgt_epi32(one, leaning);
            ink_count = _mm256_add_epi32(ink_count, is_ink);
            ink_levels = _mm256_add_epi32(ink_levels, _mm256_and_si256(is_ink, level));
            const __m256i ones = _mm256_and_si256(is_ink, one);
            const __m128i halves = _mm_packs_epi32(_mm256_castsi256_si128(ones), _mm256_extracti128_si256(ones, 1));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(pixels.out + x), _mm_packus_epi16(halves, halves));
        }
        judged.pixels -= total(ink_count);
        judged.level_sum += total(ink_levels);
        judge_pixels(pixels, limits, sign, x, run.last, judged);
    }
    return judged;
}
#endif

using RunsJudge = JudgedRuns (*)(std::span<const InkRun>, const RunRows&, const std::int32_t*, int);

RunsJudge runs_judge_here() {
#if PG_JUDGE_IN_AVX2
    if (__builtin_cpu_supports("avx2")) return judge_runs_avx2;
#endif
    return judge_runs;
}

// Decides the pixels of one region. Levels beyond the two class means are sure. Between them a pixel is ink when the
// picture bends the right way there, and the further its level lies on the ground's side, the more it must bend.
class PixelJudge {
public:
    PixelJudge(const Histogram& levels, int threshold, bool light_on_dark)
        : light_on_dark_(light_on_dark),
          dark_mean_(levels.mean(-1, threshold, threshold)),
          light_mean_(levels.mean(threshold, 255, threshold)) {
        const int darkish = levels.mean(dark_mean_, threshold, threshold);
        const int lightish = levels.mean(threshold, light_mean_, threshold);
        const auto ramp = [&](int level) {
            const int step = level - threshold;
            const int range = step > 0 ? light_mean_ - threshold : threshold - dark_mean_;
            return (lightish - darkish) * step * std::abs(step) / (range * range + 1);
        };
        constexpr std::int16_t kBeyondAnyBend = 2000;
        std::fill(limits_.begin(), limits_.begin() + dark_mean_ + 1, -kBeyondAnyBend);
        std::fill(limits_.begin() + light_mean_ + 1, limits_.end(), kBeyondAnyBend);
        for (int level = dark_mean_ + 1; level <= light_mean_; ++level) {
            int judged_as = level;
            if (light_on_dark && level >= threshold && level <= lightish) judged_as = lightish;
            if (!light_on_dark && level >= darkish && level <= threshold) judged_as = darkish;
            limits_[level] = static_cast<std::int16_t>(ramp(judged_as));
        }
    }

    struct Tally {
        std::int64_t pixels = 0;
        std::int64_t contrast = 0;
    };

    // Runs of the region, all of them or some. Each run writes only its own pixels.
    void classify(const DibImage& grey, std::span<const InkRun> runs, PixelMask& ink, Tally& tally,
                  bool /*shared*/) const {
        const int sign = light_on_dark_ ? -1 : 1;
        const RunRows rows{.grey = grey, .ink = ink.row(0), .ink_stride = ink.width(), .reach = light_on_dark_ ? 1 : 2};
        add(judge_runs_here()(runs, rows, limits_.data(), sign), tally);
    }

    // The same, into bits: each run is judged into a row of bytes and then packed over the run's flags, into words
    // that other threads may write at once when the ink is `shared`.
    void classify(const DibImage& grey, std::span<const InkRun> runs, PixelBits& ink, Tally& tally, bool shared) const {
        const int sign = light_on_dark_ ? -1 : 1;
        std::vector<std::uint8_t> judged_row(static_cast<std::size_t>(grey.width()));
        const RunRows rows{.grey = grey, .ink = judged_row.data(), .ink_stride = 0, .reach = light_on_dark_ ? 1 : 2};
        JudgedRuns judged;
        for (const InkRun& run : runs) {
            const JudgedRuns of_run = judge_runs_here()(std::span(&run, 1), rows, limits_.data(), sign);
            judged.pixels += of_run.pixels;
            judged.level_sum += of_run.level_sum;
            ink.write_flagged(run, judged_row.data() + run.first, shared);
        }
        add(judged, tally);
    }

private:
    static RunsJudge judge_runs_here() {
        static const RunsJudge judge = runs_judge_here();
        return judge;
    }

    void add(const JudgedRuns& judged, Tally& tally) const {
        const int sign = light_on_dark_ ? -1 : 1;
        const int ground = light_on_dark_ ? dark_mean_ : light_mean_;
        tally.pixels += judged.pixels;
        tally.contrast += sign * (judged.pixels * ground - judged.level_sum);
    }

    bool light_on_dark_;
    int dark_mean_;
    int light_mean_;
    std::array<std::int32_t, 256> limits_;  // each within the range of 16 bits
};

// The lower third of the region under the camera's target may hold an underline or the edge of the page.
bool is_large_and_centred(const InkComponent& region, int width, int height) {
    const bool centred = 2 * region.left < width && width < 2 * region.right && region.width() > width / 4;
    const bool tall =
        (height >= 700 && 10 * region.height() > height) || (height < 500 && 4 * region.height() > height);
    return centred && tall;
}

// Whether most of the picture's outermost rows and columns are no lighter than `threshold`. Light print on a dark
// ground has that ground at the picture's edges; dark print has paper there, even where heavy strokes outweigh it.
bool has_dark_border(const DibImage& grey, int threshold) {
    std::int64_t border = 0;
    std::int64_t dark = 0;
    const auto count = [&](int x, int y) {
        ++border;
        dark += grey.row(y)[x] <= threshold ? 1 : 0;
    };
    const int width = grey.width();
    const int height = grey.height();
    for (int x = 0; x < width; ++x) {
        count(x, 0);
        if (height > 1) count(x, height - 1);
    }
    for (int y = 1; y + 1 < height; ++y) {
        count(0, y);
        if (width > 1) count(width - 1, y);
    }
    return 2 * dark > border;
}

// `outline` is the edge map's outline. Compiled for current processors too, whose wider vectors count and sum the
// levels quicker.
template <typename OutlineFlags>
PG_VECTORISED PixelJudge judge_for(const DibImage& grey, const OutlineFlags& outline, const InkComponent& region,
                                   std::span<const InkRun> runs, BandMode band_mode) {
    const bool most_of_picture = region.pixel_count > std::int64_t{grey.width()} * grey.height() / 3;
    const bool judged_by_upper_part = !most_of_picture && band_mode == BandMode::CameraBand &&
                                      is_large_and_centred(region, grey.width(), grey.height());
    const bool by_own_outline = !most_of_picture && !judged_by_upper_part;
    const Histogram levels(grey, runs, by_own_outline ? &outline : nullptr);
    const int threshold = levels.otsu_threshold();
    // A region that takes in most of the picture has no ground of its own around it to tell by; the picture's edges
    // are that ground, and the ground outweighs the print.
    if (most_of_picture) {
        const bool mostly_dark = levels.count(-1, threshold) > levels.count(threshold, 255);
        return {levels, threshold, mostly_dark && has_dark_border(grey, threshold)};
    }
    if (judged_by_upper_part) {
        const int lowest_row = region.first_row + region.height() / 3;
        const std::span upper(std::ranges::lower_bound(runs, lowest_row, {}, &InkRun::row), runs.end());
        const Histogram upper_levels(grey, upper, &outline);
        return {levels, threshold, upper_levels.has_dark_outline(upper_levels.otsu_threshold())};
    }
    return {levels, threshold, levels.has_dark_outline(threshold)};
}

// The outline of an edge map of either kind.
template <typename Mask>
struct OutlineOf;
template <>
struct OutlineOf<PixelMask> {
    using Type = Outline;
};
template <>
struct OutlineOf<PixelBits> {
    using Type = BitOutline;
};

}  // namespace

template <typename Mask>
Thresholded<Mask> threshold_regions(const DibImage& grey, Mask edges, std::vector<InkRun> edge_runs, BandMode band_mode,
                                    int threads) {
    // Each region is judged by its own runs alone, so the order of the regions changes nothing but the parts.
    // The regions are labelled while the outline is flagged, each from its own input, either on another thread.
    using OutlineFlags = typename OutlineOf<Mask>::Type;
    std::optional<Regions> labelled;
    std::optional<OutlineFlags> marked;
    const auto label = [&] { labelled.emplace(label_runs(std::move(edge_runs), Connectivity::Four, threads)); };
    const auto mark = [&] { marked.emplace(edges, threads); };
    if constexpr (std::is_same_v<Mask, PixelBits>) {
        // Bits are labelled from themselves, in lists of a few regions each, before their outline is flagged in them.
        labelled.emplace(BitComponents(edges, threads).regions(edges));
        mark();
    } else if (threads > 1) {
        // The regions are labelled on the calling thread, whose heap takes their memory back for the next picture;
        // flagging the outline takes none.
        for_each_part(2, [&](int part) { part == 0 ? label() : mark(); });
    } else {
        label();
        mark();
    }
    const Regions& regions = *labelled;
    const OutlineFlags& outline = *marked;
    // Judging writes every pixel of every region, 0 or 1, over its flags, and the regions hold every marked pixel of
    // the edges, so the pixels that it leaves are the clear ones of the edges, 0 as the ink's must be. A region's
    // flags are read only before its own pixels are judged, so the memory of the edges takes the ink rather than a
    // mask cleared for it.
    Mask& ink = marked->bits();
    // Each region writes only its own pixels, and each run of a region only its own, so both may be shared among
    // threads; the tallies are sums of whole numbers, the same in any order. The regions are cut into parts of about
    // equal work, in order, up to four a thread, which the threads take as they come free, for the same work takes
    // one thread longer than another. On a page the ground may be one region of most of the picture: a region larger
    // than a quarter of a thread's share of the picture is only judged with the others, and its runs are then cut into
    // parts of their own.
    constexpr int kPartsOfThread = 4;
    const int shares = std::max(threads, 1);
    const int parts = shares == 1 ? 1 : kPartsOfThread * shares;
    const std::int64_t all_pixels = std::int64_t{grey.width()} * grey.height();
    const auto is_large = [&](const InkComponent& region) {
        return shares > 1 && region.pixel_count * shares * 4 > all_pixels;
    };
    // Judging a large region is one sweep of its levels, a few times quicker than classifying its pixels.
    const auto work_of = [&](const InkComponent& region) {
        return is_large(region) ? region.pixel_count / 4 : region.pixel_count;
    };
    std::int64_t all_work = 0;
    std::vector<int> large;
    for (int i = 0; i < regions.size(); ++i) {
        all_work += work_of(regions[i]);
        if (is_large(regions[i])) large.push_back(i);
    }
    std::vector<int> part_starts{0};
    std::int64_t work = 0;
    for (int i = 0; i < regions.size(); ++i) {
        work += work_of(regions[i]);
        if (work * parts >= all_work * static_cast<std::int64_t>(part_starts.size()) && i + 1 < regions.size())
            part_starts.push_back(i + 1);
    }
    part_starts.push_back(regions.size());

    // The runs of the large regions, one after the other, cut at about equal pixels.
    struct Cut {
        std::size_t region = 0;  // in `large`
        std::size_t run = 0;     // among its runs
    };
    std::int64_t large_pixels = 0;
    for (const int i : large) large_pixels += regions[i].pixel_count;
    std::vector<Cut> cuts{{}};
    std::int64_t pixels = 0;
    for (std::size_t l = 0; l < large.size(); ++l) {
        const auto runs = regions.runs(large[l]);
        for (std::size_t r = 0; r < runs.size(); ++r) {
            if (pixels * parts >= large_pixels * static_cast<std::int64_t>(cuts.size())) cuts.push_back({l, r});
            pixels += runs[r].last - runs[r].first + 1;
        }
    }
    cuts.push_back({large.size(), 0});
    std::vector<std::optional<PixelJudge>> large_judges(large.size());
    const int judged_parts = static_cast<int>(part_starts.size()) - 1;
    std::vector<PixelJudge::Tally> tallies(judged_parts + cuts.size() - 1);
    // Each thread tallies apart, and adds its tally once, for threads that wrote to neighbouring sums would keep taking
    // the same line of memory from each other.
    for_each_part(judged_parts, [&](int part) {
        PixelJudge::Tally tally;
        auto next_large = std::ranges::lower_bound(large, part_starts[part]);
        for (int i = part_starts[part]; i < part_starts[part + 1]; ++i) {
            const PixelJudge judge = judge_for(grey, outline, regions[i], regions.runs(i), band_mode);
            if (next_large != large.end() && *next_large == i)
                large_judges[next_large++ - large.begin()].emplace(judge);
            else
                judge.classify(grey, regions.runs(i), ink, tally, shares > 1);
        }
        tallies[part] = tally;
    });

    for_each_part(static_cast<int>(cuts.size()) - 1, [&](int part) {
        PixelJudge::Tally tally;
        const Cut end = cuts[part + 1];
        for (Cut at = cuts[part]; at.region < end.region || (at.region == end.region && at.run < end.run);
             at = {at.region + 1, 0}) {
            const auto runs = regions.runs(large[at.region]);
            const std::size_t last = at.region == end.region ? end.run : runs.size();
            large_judges[at.region]->classify(grey, runs.subspan(at.run, last - at.run), ink, tally, shares > 1);
        }
        tallies[judged_parts + part] = tally;
    });

    PixelJudge::Tally tally;
    for (const PixelJudge::Tally& part : tallies) {
        tally.pixels += part.pixels;
        tally.contrast += part.contrast;
    }
    return {std::move(ink), static_cast<int>(tally.contrast / std::max<std::int64_t>(tally.pixels, 1))};
}

template Thresholded<PixelMask> threshold_regions(const DibImage& grey, PixelMask edges, std::vector<InkRun> edge_runs,
                                                  BandMode band_mode, int threads);
template Thresholded<PixelBits> threshold_regions(const DibImage& grey, PixelBits edges, std::vector<InkRun> edge_runs,
                                                  BandMode band_mode, int threads);

}  // namespace pg::ocr
