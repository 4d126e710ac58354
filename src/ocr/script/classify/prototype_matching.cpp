// Projection and the two searches of a ModelSet. Nearly all of a line's time is spent here, so the inner loops are
// written for the compiler to turn into vector code.

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <memory>
#include <numeric>
#include <type_traits>
#include <utility>

#include "base/unset.h"
#include "base/vectorised.h"
#include "ocr/script/classify/model_set.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define PG_SUM_OF_DIFFERENCES_IN_AVX2 1
#endif

namespace pg::ocr::script {
namespace {

PG_VECTORISED std::int32_t dot_product(const std::int16_t* weights, const std::int16_t* values, int count) {
    std::uint32_t sum = 0;  // unsigned, so that a damaged model may wrap it
    for (int i = 0; i < count; ++i) sum += weights[i] * values[i];
    return static_cast<std::int32_t>(sum);
}

// The sum of the absolute differences over the dimensions first..first + Count - 1.
template <int Count>
inline int difference(const Projection& a, const Projection& b, int first = 0) {
    int sum = 0;
    for (int i = 0; i < Count; ++i) {
        const std::int16_t x = a[first + i];
        const std::int16_t y = b[first + i];
        sum += std::uint16_t(std::max(x, y) - std::min(x, y));
    }
    return sum;
}

// The least sum of differences between the glyph and the prototypes.
int nearest_sum_portable(const Projection& glyph, std::span<const Projection> prototypes) {
    int nearest = std::numeric_limits<int>::max();
    for (const Projection& prototype : prototypes)
        nearest = std::min(nearest, difference<kDimensions>(glyph, prototype));
    return nearest;
}

#if PG_SUM_OF_DIFFERENCES_IN_AVX2
#define PG_AVX2 __attribute__((target("avx2")))

PG_AVX2 inline __m256i quarter(const Projection& values, int index) {
    return _mm256_load_si256(reinterpret_cast<const __m256i*>(values.data()) + index);
}

// The sums of the differences between the glyph and one prototype in eight lanes, which add up to the sum over all
// 64 dimensions. A difference needs 17 bits, up to 65534; less 32768 it fits in 16 signed bits, which one instruction
// adds in pairs, and the 32768s taken from each are given back once at the end. Where no difference can reach 32768 it
// fits as it is, and is the absolute value of the plain difference.
template <bool Offset>
PG_AVX2 inline __m256i pair_sums(__m256i glyph, __m256i prototype) {
    const __m256i ones = _mm256_set1_epi16(1);
    if constexpr (!Offset) return _mm256_madd_epi16(_mm256_abs_epi16(_mm256_sub_epi16(glyph, prototype)), ones);
    const __m256i difference = _mm256_sub_epi16(_mm256_max_epi16(glyph, prototype), _mm256_min_epi16(glyph, prototype));
    return _mm256_madd_epi16(_mm256_xor_si256(difference, _mm256_set1_epi16(std::int16_t(-32768))), ones);
}

// The same as the portable search, in AVX2, for a glyph that is loaded once for many classes. Four prototypes are
// summed at once, so that their lanes are added up together, then two and one; the sums are exact, so their least is
// the same.
struct Avx2Sums {
    __m256i glyph[4];

    PG_AVX2 explicit Avx2Sums(const Projection& values)
        : glyph{quarter(values, 0), quarter(values, 1), quarter(values, 2), quarter(values, 3)} {}

    template <bool Offset>
    PG_AVX2 __m256i lanes(const Projection& prototype) const {
        return _mm256_add_epi32(_mm256_add_epi32(pair_sums<Offset>(glyph[0], quarter(prototype, 0)),
                                                 pair_sums<Offset>(glyph[1], quarter(prototype, 1))),
                                _mm256_add_epi32(pair_sums<Offset>(glyph[2], quarter(prototype, 2)),
                                                 pair_sums<Offset>(glyph[3], quarter(prototype, 3))));
    }

    template <bool Offset>
    [[gnu::always_inline]] PG_AVX2 inline int nearest(std::span<const Projection> prototypes) const {
        // The counts that most classes have are unrolled, so that nothing is tested between their prototypes.
        switch (prototypes.size()) {
            case 2: return nearest_of<Offset>(prototypes.data(), std::integral_constant<std::size_t, 2>{});
            case 4: return nearest_of<Offset>(prototypes.data(), std::integral_constant<std::size_t, 4>{});
            case kMostPrototypes:
                return nearest_of<Offset>(prototypes.data(), std::integral_constant<std::size_t, kMostPrototypes>{});
            default: return nearest_of<Offset>(prototypes.data(), prototypes.size());
        }
    }

    template <bool Offset, class Count>
    [[gnu::always_inline]] PG_AVX2 inline int nearest_of(const Projection* prototypes, Count count) const {
        static_assert(kDimensions == 64 && alignof(Projection) >= 32);
        if (count == 0) return std::numeric_limits<int>::max();
        std::size_t next = 0;
        __m128i nearest = _mm_set1_epi32(std::numeric_limits<int>::max());
        for (; next + 4 <= count; next += 4) {
            const __m256i first_two =
                _mm256_hadd_epi32(lanes<Offset>(prototypes[next]), lanes<Offset>(prototypes[next + 1]));
            const __m256i last_two =
                _mm256_hadd_epi32(lanes<Offset>(prototypes[next + 2]), lanes<Offset>(prototypes[next + 3]));
            const __m256i halves = _mm256_hadd_epi32(first_two, last_two);
            nearest = _mm_min_epi32(nearest,
                                    _mm_add_epi32(_mm256_castsi256_si128(halves), _mm256_extracti128_si256(halves, 1)));
        }
        if (next + 2 <= count) {
            const __m256i pair =
                _mm256_hadd_epi32(lanes<Offset>(prototypes[next]), lanes<Offset>(prototypes[next + 1]));
            const __m128i halves = _mm_add_epi32(_mm256_castsi256_si128(pair), _mm256_extracti128_si256(pair, 1));
            nearest = _mm_min_epi32(nearest, _mm_hadd_epi32(halves, halves));
            next += 2;
        }
        if (next < count) {
            const __m256i sums = lanes<Offset>(prototypes[next]);
            __m128i total = _mm_add_epi32(_mm256_castsi256_si128(sums), _mm256_extracti128_si256(sums, 1));
            total = _mm_add_epi32(total, _mm_shuffle_epi32(total, 0x4E));
            nearest = _mm_min_epi32(nearest, _mm_add_epi32(total, _mm_shuffle_epi32(total, 0xB1)));
        }
        nearest = _mm_min_epi32(nearest, _mm_shuffle_epi32(nearest, 0x4E));
        nearest = _mm_min_epi32(nearest, _mm_shuffle_epi32(nearest, 0xB1));
        return _mm_cvtsi128_si32(nearest) + (Offset ? kDimensions * 32768 : 0);
    }

    PG_AVX2 int narrow(std::span<const Projection> prototypes) const { return nearest<false>(prototypes); }
    PG_AVX2 int wide(std::span<const Projection> prototypes) const { return nearest<true>(prototypes); }
};

// The sum of each of some prototypes, four at a time, the glyph loaded once: the sums that the search of a single
// prototype gives, for they are the same whole numbers added in another order.
template <bool Offset>
PG_AVX2 void each_sum_avx2(const Projection& glyph, std::span<const Projection> prototypes, std::span<const int> rows,
                           int* sums) {
    const Avx2Sums glyph_sums(glyph);
    const __m128i taken = _mm_set1_epi32(Offset ? kDimensions * 32768 : 0);
    std::size_t i = 0;
    for (; i + 4 <= rows.size(); i += 4) {
        const __m256i first_two = _mm256_hadd_epi32(glyph_sums.lanes<Offset>(prototypes[rows[i]]),
                                                    glyph_sums.lanes<Offset>(prototypes[rows[i + 1]]));
        const __m256i last_two = _mm256_hadd_epi32(glyph_sums.lanes<Offset>(prototypes[rows[i + 2]]),
                                                   glyph_sums.lanes<Offset>(prototypes[rows[i + 3]]));
        const __m256i halves = _mm256_hadd_epi32(first_two, last_two);
        const __m128i four =
            _mm_add_epi32(_mm_add_epi32(_mm256_castsi256_si128(halves), _mm256_extracti128_si256(halves, 1)), taken);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(sums + i), four);
    }
    for (; i < rows.size(); ++i) sums[i] = glyph_sums.nearest<Offset>({&prototypes[rows[i]], 1});
}
#endif

// Whether the AVX2 loops are taken: the processor's answer is asked once.
bool takes_avx2([[maybe_unused]] Kernels kernels) {
#if PG_SUM_OF_DIFFERENCES_IN_AVX2
    static const bool has_avx2 = __builtin_cpu_supports("avx2");
    return has_avx2 && kernels == Kernels::fastest;
#else
    return false;
#endif
}

// The weighted sums of the features, dimension by dimension.
template <std::size_t Padded>
void projected_sums_portable(std::span<const std::array<std::int16_t, Padded>> weights, const GlyphFeatures& features,
                             std::array<std::int32_t, kDimensions>& sums) {
    std::array<std::int16_t, Padded> values{};
    std::ranges::copy(features, values.begin());
    for (int row = 0; row < kDimensions; ++row) sums[row] = dot_product(weights[row].data(), values.data(), Padded);
}

#if PG_SUM_OF_DIFFERENCES_IN_AVX2
// The same for all dimensions at once, a pair of features at a time, as one instruction multiplies and adds them; a
// pair of features that are both 0 adds nothing and is passed over. The sums wrap as the portable ones do, so they are
// the same.
PG_AVX2 void projected_sums_avx2(std::span<const std::array<std::int16_t, 2 * kDimensions>> weight_pairs,
                                 const GlyphFeatures& features, std::array<std::int32_t, kDimensions>& sums) {
    constexpr int kVectors = 2 * kDimensions / 16;
    __m256i totals[kVectors] = {};
    for (int pair = 0; 2 * pair < kFeatureCount; ++pair) {
        const unsigned first = features[2 * pair];
        const unsigned second = 2 * pair + 1 < kFeatureCount ? features[2 * pair + 1] : 0;
        if ((first | second) == 0) continue;
        const __m256i values = _mm256_set1_epi32(int(first | second << 16));
        const auto* weights = reinterpret_cast<const __m256i*>(weight_pairs[pair].data());
#pragma GCC unroll 8
        for (int k = 0; k < kVectors; ++k)
            totals[k] = _mm256_add_epi32(totals[k], _mm256_madd_epi16(_mm256_loadu_si256(weights + k), values));
    }
    for (int k = 0; k < kVectors; ++k) _mm256_storeu_si256(reinterpret_cast<__m256i*>(sums.data() + 8 * k), totals[k]);
}
#endif

// The sum of each prototype of `rows`, in their order; `narrow` when no difference between the glyph and a prototype
// can reach 32768.
void each_sum(const Projection& glyph, std::span<const Projection> prototypes, std::span<const int> rows, int* sums,
              [[maybe_unused]] bool narrow, Kernels kernels) {
#if PG_SUM_OF_DIFFERENCES_IN_AVX2
    if (takes_avx2(kernels))
        return (narrow ? each_sum_avx2<false> : each_sum_avx2<true>)(glyph, prototypes, rows, sums);
#endif
    for (std::size_t i = 0; i < rows.size(); ++i) sums[i] = nearest_sum_portable(glyph, {&prototypes[rows[i]], 1});
}

void insert_top_n(std::vector<Match>& top, const Match& match) {
    if (top.size() == ModelSet::kTopN) {
        if (match.distance >= top.back().distance) return;
        top.pop_back();
    }
    top.insert(std::ranges::upper_bound(top, match.distance, {}, &Match::distance), match);
}

// Keeps each class once, with its nearest prototype.
void insert_class_once(std::vector<Match>& top, const Match& match) {
    if (top.size() == ModelSet::kTopN && match.distance >= top.back().distance) return;
    if (const auto same = std::ranges::find(top, match.id, &Match::id); same != top.end()) {
        if (same->distance <= match.distance) return;
        top.erase(same);
    }
    insert_top_n(top, match);
}

// What the search over whole classes reads of a model.
struct PrototypeTable {
    std::span<const int> first_prototype;  // one a class, and the end
    std::span<const Projection> prototypes;
    std::span<const ModelSet::ValueRange> class_values;
};

struct PortableSums {
    const Projection& glyph;

    int narrow(std::span<const Projection> prototypes) const { return nearest_sum_portable(glyph, prototypes); }
    int wide(std::span<const Projection> prototypes) const { return nearest_sum_portable(glyph, prototypes); }
};

// Keeps in `top` the ten nearest of `classes`, each by its nearest prototype, in the order of `classes` among equals.
// Whether a difference can reach 32768 is asked of each class's own prototypes, for the narrow sum is the quicker.
// The nearest classes so far, nearest first, in place: inserting calls nothing, so that the search keeps the glyph in
// registers from one class to the next.
struct NearestClasses {
    std::array<Match, ModelSet::kTopN> matches;
    std::size_t count = 0;

    bool excludes(int distance) const { return count == matches.size() && distance >= matches[count - 1].distance; }
    // After the ones at the same distance; the farthest of a full list drops out.
    void insert(const Match& match) {
        std::size_t at = count < matches.size() ? count++ : matches.size() - 1;
        for (; at > 0 && matches[at - 1].distance > match.distance; --at) matches[at] = matches[at - 1];
        matches[at] = match;
    }
};

template <class Sums>
[[gnu::always_inline]] inline void rank_classes(const PrototypeTable& table, const Projection& glyph, const Sums& sums,
                                                std::span<const ClassId> classes, std::vector<Match>& top) {
    const ModelSet::ValueRange values = ModelSet::values_of(glyph);
    const std::size_t class_count = table.class_values.size();
    NearestClasses nearest;
    for (const ClassId id : classes) {
        const std::size_t index = index_of(id);
        if (index >= class_count) continue;
        const int first = table.first_prototype[index];
        const int end = table.first_prototype[index + 1];
        if (first == end) continue;
        const auto rows = table.prototypes.subspan(first, end - first);
        const int sum =
            ModelSet::has_narrow_differences(values, table.class_values[index]) ? sums.narrow(rows) : sums.wide(rows);
        // A sum is never below 0, so its quotient is a shift.
        const int distance = int(unsigned(sum) / kDimensions);
        if (!nearest.excludes(distance)) nearest.insert({id, distance});
    }
    top.assign(nearest.matches.begin(), nearest.matches.begin() + nearest.count);
}

void rank_classes_portable(const PrototypeTable& table, const Projection& glyph, std::span<const ClassId> classes,
                           std::vector<Match>& top) {
    rank_classes(table, glyph, PortableSums{glyph}, classes, top);
}

#if PG_SUM_OF_DIFFERENCES_IN_AVX2
PG_AVX2 void rank_classes_avx2(const PrototypeTable& table, const Projection& glyph, std::span<const ClassId> classes,
                               std::vector<Match>& top) {
    rank_classes(table, glyph, Avx2Sums(glyph), classes, top);
}
#endif

constexpr int kBlock = ModelSet::kPruningBlock;
constexpr std::size_t kFewClasses = 128;  // up to here the full search is as quick
constexpr std::size_t kFewEnough = 500;   // contenders that are compared in full
constexpr std::array<std::size_t, kDimensions / kBlock> kKeptAfterBlock{512, 256, 128, 128, 128, 128, 128, 128};

// The prototypes still in the running. The sums lie apart from the rows, so that loops over them vectorise.
struct Contenders {
    std::vector<int, Unset<int>> rows;
    std::vector<int, Unset<int>> sums;  // over the dimensions compared so far
};

// The sums over the first block of dimensions of `count` prototypes. Their values lie in pairs of dimensions, the
// pairs of one prototype after another, and one pair of dimensions `stride` values after the pair before.
PG_VECTORISED void leading_sums_portable(int* __restrict sums, const std::int16_t* __restrict pairs, int stride,
                                         int count, const Projection& glyph) {
    for (int i = 0; i < count; ++i) sums[i] = std::abs(pairs[2 * i] - glyph[0]) + std::abs(pairs[2 * i + 1] - glyph[1]);
    for (int pair = 1; pair < kBlock / 2; ++pair) {
        const std::int16_t* values = pairs + pair * stride;
        const int first = glyph[2 * pair];
        const int second = glyph[2 * pair + 1];
        for (int i = 0; i < count; ++i)
            sums[i] += std::abs(values[2 * i] - first) + std::abs(values[2 * i + 1] - second);
    }
}

// How many bins lie at or below `bin`.
std::size_t count_at_most_portable(std::span<const std::uint8_t> bins, int bin) {
    return std::ranges::count_if(bins, [=](int value) { return value <= bin; });
}

// Moves the contenders whose sums lie under `bound` to the front, in their order; answers how many there are.
std::size_t keep_under_portable(int* rows, int* sums, std::size_t count, int bound) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (sums[i] >= bound) continue;
        rows[kept] = rows[i];
        sums[kept++] = sums[i];
    }
    return kept;
}

#if PG_SUM_OF_DIFFERENCES_IN_AVX2
// The same in AVX2, eight prototypes at a time: each lane holds a prototype's pair of dimensions, whose differences,
// less 32768 each, one instruction adds; the 4 x 65536 taken are given back, so the sums are exact.
PG_AVX2 void leading_sums_avx2(int* sums, const std::int16_t* pairs, int stride, int count, const Projection& glyph) {
    static_assert(kBlock == 8);
    __m256i values_of_glyph[kBlock / 2];
#pragma GCC unroll 4
    for (int pair = 0; pair < kBlock / 2; ++pair)
        values_of_glyph[pair] = _mm256_set1_epi32(
            int(std::uint16_t(glyph[2 * pair]) | std::uint32_t(std::uint16_t(glyph[2 * pair + 1])) << 16));
    const __m256i ones = _mm256_set1_epi16(1);
    const __m256i offset = _mm256_set1_epi16(std::int16_t(-32768));
    const __m256i taken = _mm256_set1_epi32(kBlock / 2 * 65536);
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        __m256i total = taken;
#pragma GCC unroll 4
        for (int pair = 0; pair < kBlock / 2; ++pair) {
            const __m256i values = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pairs + pair * stride + 2 * i));
            const __m256i difference = _mm256_sub_epi16(_mm256_max_epi16(values, values_of_glyph[pair]),
                                                        _mm256_min_epi16(values, values_of_glyph[pair]));
            total = _mm256_add_epi32(total, _mm256_madd_epi16(_mm256_xor_si256(difference, offset), ones));
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(sums + i), total);
    }
    if (i < count) leading_sums_portable(sums + i, pairs + 2 * i, stride, count - i, glyph);
}

// The bins are counted 32 at a time, in bytes that are added up before they can overflow.
PG_AVX2 std::size_t count_at_most_avx2(std::span<const std::uint8_t> bins, int bin) {
    constexpr std::size_t kStep = 32;
    constexpr std::size_t kStepsBeforeOverflow = 255;
    const __m256i limit = _mm256_set1_epi8(char(bin));
    const __m256i zero = _mm256_setzero_si256();
    __m256i total = zero;
    std::size_t i = 0;
    while (i + kStep <= bins.size()) {
        const std::size_t end = std::min(bins.size(), i + kStepsBeforeOverflow * kStep);
        __m256i counts = zero;
        for (; i + kStep <= end; i += kStep) {
            const __m256i values = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bins.data() + i));
            counts = _mm256_sub_epi8(counts, _mm256_cmpeq_epi8(_mm256_min_epu8(values, limit), values));
        }
        total = _mm256_add_epi64(total, _mm256_sad_epu8(counts, zero));
    }
    const __m128i halves = _mm_add_epi64(_mm256_castsi256_si128(total), _mm256_extracti128_si256(total, 1));
    const std::size_t counted = std::size_t(_mm_cvtsi128_si64(halves)) + std::size_t(_mm_extract_epi64(halves, 1));
    return counted + count_at_most_portable(bins.subspan(i), bin);
}

// For each set of eight lanes, the lanes in order, three bits each, the lowest first: a permutation that gathers them
// at the bottom.
constexpr std::array<std::uint32_t, 256> kLanesInOrder = [] {
    std::array<std::uint32_t, 256> table{};
    for (unsigned lanes = 0; lanes < 256; ++lanes) {
        int taken = 0;
        for (unsigned lane = 0; lane < 8; ++lane)
            if ((lanes >> lane) & 1) table[lanes] |= lane << (3 * taken++);
    }
    return table;
}();

// Eight sums at a time are compared with the bound, and those under it, with their rows, are gathered at the bottom of
// the eight and written where the kept ones end, all eight lanes at once: where they land was read already, for the
// kept ones never outnumber those looked at. No branch waits on which lie under the bound.
PG_AVX2 std::size_t keep_under_avx2(int* rows, int* sums, std::size_t count, int bound) {
    const __m256i limit = _mm256_set1_epi32(bound);
    const __m256i shifts = _mm256_setr_epi32(0, 3, 6, 9, 12, 15, 18, 21);
    const __m256i three_bits = _mm256_set1_epi32(7);
    std::size_t kept = 0;
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i values = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(sums + i));
        const __m256i places = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(rows + i));
        const auto under =
            static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpgt_epi32(limit, values))));
        const __m256i order = _mm256_and_si256(
            _mm256_srlv_epi32(_mm256_set1_epi32(static_cast<int>(kLanesInOrder[under])), shifts), three_bits);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(sums + kept), _mm256_permutevar8x32_epi32(values, order));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(rows + kept), _mm256_permutevar8x32_epi32(places, order));
        kept += std::popcount(under);
    }
    for (; i < count; ++i) {
        if (sums[i] >= bound) continue;
        rows[kept] = rows[i];
        sums[kept++] = sums[i];
    }
    return kept;
}

// Adds to each contender's sum its differences over the block of dimensions from `first` on, four contenders at a
// time: the differences, less 32768 each, are added in pairs by one instruction, and the 8 x 32768 taken from each
// contender are given back, so the sums are the portable ones.
// The block's differences of two prototypes, less 32768 each, added in pairs: four lanes each.
PG_AVX2 inline __m256i block_pair_sums(__m256i glyph_block, const Projection& one, const Projection& other, int first) {
    const __m256i values = _mm256_inserti128_si256(
        _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(one.data() + first))),
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(other.data() + first)), 1);
    const __m256i difference =
        _mm256_sub_epi16(_mm256_max_epi16(values, glyph_block), _mm256_min_epi16(values, glyph_block));
    return _mm256_madd_epi16(_mm256_xor_si256(difference, _mm256_set1_epi16(std::int16_t(-32768))),
                             _mm256_set1_epi16(1));
}

PG_AVX2 void add_block_sums_avx2(int* sums, const int* rows, std::size_t count, const Projection& glyph,
                                 std::span<const Projection> prototypes, int first) {
    static_assert(kBlock == 8);
    const __m256i glyph_block =
        _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(glyph.data() + first)));
    const __m128i taken = _mm_set1_epi32(kBlock * 32768);
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        // Lanes a0..a3 | b0..b3 and c0..c3 | d0..d3 become a c a c | b d b d, then a b c d.
        const __m256i halves =
            _mm256_hadd_epi32(block_pair_sums(glyph_block, prototypes[rows[i]], prototypes[rows[i + 1]], first),
                              block_pair_sums(glyph_block, prototypes[rows[i + 2]], prototypes[rows[i + 3]], first));
        const __m256i totals = _mm256_hadd_epi32(halves, halves);
        const __m256i in_order = _mm256_permutevar8x32_epi32(totals, _mm256_setr_epi32(0, 4, 1, 5, 0, 4, 1, 5));
        const __m128i four = _mm_add_epi32(_mm256_castsi256_si128(in_order), taken);
        const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sums + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(sums + i), _mm_add_epi32(before, four));
    }
    for (; i < count; ++i) sums[i] += difference<kBlock>(glyph, prototypes[rows[i]], first);
}
#endif

void leading_sums(int* sums, const std::int16_t* pairs, int stride, int count, const Projection& glyph,
                  Kernels kernels) {
#if PG_SUM_OF_DIFFERENCES_IN_AVX2
    if (takes_avx2(kernels)) return leading_sums_avx2(sums, pairs, stride, count, glyph);
#endif
    leading_sums_portable(sums, pairs, stride, count, glyph);
}

void add_block_sums(int* sums, const int* rows, std::size_t count, const Projection& glyph,
                    std::span<const Projection> prototypes, int first, Kernels kernels) {
#if PG_SUM_OF_DIFFERENCES_IN_AVX2
    if (takes_avx2(kernels)) return add_block_sums_avx2(sums, rows, count, glyph, prototypes, first);
#endif
    for (std::size_t i = 0; i < count; ++i) sums[i] += difference<kBlock>(glyph, prototypes[rows[i]], first);
}

std::size_t count_at_most(std::span<const std::uint8_t> bins, int bin, Kernels kernels) {
#if PG_SUM_OF_DIFFERENCES_IN_AVX2
    if (takes_avx2(kernels)) return count_at_most_avx2(bins, bin);
#endif
    return count_at_most_portable(bins, bin);
}

// The sum under which roughly the `keep` least lie, found from a histogram around the mean instead of by sorting. The
// bin that is taken is the first at or below which `keep` sums lie, and is found by halving the range of bins, each
// time counting the sums at or below the middle one, which vector code does quicker than it fills a histogram.
PG_VECTORISED int pruning_bound(std::span<const int> sums, std::size_t keep, Kernels kernels) {
    std::int64_t total = 0;
    int least = std::numeric_limits<int>::max();
    int most = 0;
    for (const int sum : sums) {
        total += sum;
        least = std::min(least, sum);
        most = std::max(most, sum);
    }
    const int mean = int(total / std::ssize(sums));
    const unsigned spread = (2 * std::min(mean - least, most - mean) + 255) / 256;
    const int exponent = spread < 2 ? 0 : int(std::bit_width(spread - 1)) - 1;

    constexpr int kMeanBin = 128;
    std::vector<std::uint8_t, Unset<std::uint8_t>> bins(sums.size());
    std::ranges::transform(sums, bins.begin(), [=](int sum) {
        const int offset = std::abs(sum - mean) >> exponent;
        return std::uint8_t(std::min(std::max(kMeanBin + (sum < mean ? -offset : offset), 0), 255));
    });
    int bin = 0;
    for (int last = 255; bin < last;) {
        const int middle = (bin + last) / 2;
        if (count_at_most(bins, middle, kernels) >= keep)
            last = middle;
        else
            bin = middle + 1;
    }
    const int steps = bin >= kMeanBin - 1 ? bin - (kMeanBin - 1) : bin - kMeanBin;
    // Where most sums are equal the bound can fall on the least of them, which must survive.
    return std::max(mean + steps * (1 << exponent), least + 1);
}

void prune_candidates(Contenders& contenders, std::size_t keep, Kernels kernels) {
    auto& [rows, sums] = contenders;
    if (rows.size() <= keep) return;
    const int bound = pruning_bound(sums, keep, kernels);
#if PG_SUM_OF_DIFFERENCES_IN_AVX2
    const std::size_t kept = takes_avx2(kernels) ? keep_under_avx2(rows.data(), sums.data(), rows.size(), bound)
                                                 : keep_under_portable(rows.data(), sums.data(), rows.size(), bound);
#else
    const std::size_t kept = keep_under_portable(rows.data(), sums.data(), rows.size(), bound);
#endif
    rows.resize(kept);
    sums.resize(kept);
}

}  // namespace

ModelSet::ValueRange ModelSet::values_of(const Projection& glyph) {
    const auto [lowest, highest] = std::ranges::minmax(glyph);
    return {lowest, highest};
}

Projection ModelSet::project_features(const GlyphFeatures& features, Kernels kernels) const {
    std::array<std::int32_t, kDimensions> sums;
#if PG_SUM_OF_DIFFERENCES_IN_AVX2
    if (takes_avx2(kernels))
        projected_sums_avx2(weight_pairs_, features, sums);
    else
#endif
        projected_sums_portable(std::span(weights_), features, sums);
    Projection glyph;
    for (int row = 0; row < kDimensions; ++row)
        glyph[row] =
            std::int16_t(std::clamp<std::int64_t>((std::int64_t{sums[row]} >> shift_) - bias_[row], -32767, 32767));
    return glyph;
}

std::vector<Match> ModelSet::match(const GlyphFeatures& features, std::span<const ClassId> classes,
                                   Kernels kernels) const {
    const Projection glyph = project_features(features, kernels);
    std::vector<Match> top;
    top.reserve(kTopN);
    const PrototypeTable table{first_prototype_, prototypes_, class_values_};
#if PG_SUM_OF_DIFFERENCES_IN_AVX2
    if (takes_avx2(kernels)) {
        rank_classes_avx2(table, glyph, classes, top);
        return top;
    }
#endif
    rank_classes_portable(table, glyph, classes, top);
    return top;
}

std::vector<Match> ModelSet::match_pruned(const GlyphFeatures& features, std::span<const ClassId> classes,
                                          Kernels kernels) const {
    if (classes.size() <= kFewClasses) return match(features, classes, kernels);

    const Projection glyph = project_features(features, kernels);
    const int count = static_cast<int>(prototypes_.size());
    Contenders contenders;
    auto& [rows, sums] = contenders;
    // Classes mostly come in order, so their prototypes are taken in long stretches.
    for (std::size_t i = 0; i < classes.size();) {
        const int first = std::min(index_of(classes[i++]), class_count());
        int end = first + 1;
        for (; i < classes.size() && index_of(classes[i]) == end; ++i) ++end;
        const int first_row = first_prototype_[first];
        const int end_row = first_prototype_[std::min(end, class_count())];
        const std::size_t at = sums.size();
        sums.resize(at + (end_row - first_row));
        rows.resize(sums.size());
        leading_sums(sums.data() + at, leading_pairs_.data() + 2 * first_row, 2 * count, end_row - first_row, glyph,
                     kernels);
        std::iota(rows.begin() + at, rows.end(), first_row);
    }

    for (int block = 0; block < kDimensions / kBlock - 1 && rows.size() > kFewEnough; ++block) {
        if (block > 0)
            add_block_sums(sums.data(), rows.data(), rows.size(), glyph, prototypes_, block * kBlock, kernels);
        prune_candidates(contenders, kKeptAfterBlock[block], kernels);
    }

    std::vector<Match> top;
    // The contenders' sums over all dimensions are found first, and then taken in their order.
    each_sum(glyph, prototypes_, rows, sums.data(), has_narrow_differences(values_of(glyph), all_values_), kernels);
    for (std::size_t i = 0; i < rows.size(); ++i)
        insert_class_once(top, {class_of_prototype_[rows[i]], sums[i] / kDimensions});
    return top;
}

}  // namespace pg::ocr::script
