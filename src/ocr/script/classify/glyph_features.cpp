#include "ocr/script/classify/glyph_features.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <span>

#include "base/vectorised.h"

#if defined(__x86_64__)
#include <emmintrin.h>
#define PG_FEATURES_IN_SSE2 1
#endif

namespace pg::ocr::script {
namespace {

constexpr int kSide = NormalizedGlyph::kSide;
constexpr int kBands = 8;
constexpr int kBandSize = kSide / kBands;
constexpr int kAxes = 4;

constexpr int kProfilesAt = 0;
constexpr int kProfileSlopesAt = 32;
constexpr int kDensitiesAt = 64;
constexpr int kDirectionsAt = 128;
constexpr int kAspectAt = 384;

using DepthProfile = std::array<int, kSide>;

// The square a row a word: bit x of row y is the pixel (x, y).
using InkRows = std::array<std::uint64_t, kSide>;

InkRows ink_rows_portable(const NormalizedGlyph& image) {
    InkRows rows{};
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) rows[y] |= std::uint64_t(image.rows[y][x] != 0) << x;
    return rows;
}

#if PG_FEATURES_IN_SSE2
// Sixteen pixels a comparison.
InkRows ink_rows_sse2(const NormalizedGlyph& image) {
    InkRows rows{};
    for (int y = 0; y < kSide; ++y) {
        std::uint64_t paper = 0;
        for (int x = 0; x < kSide; x += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(image.rows[y].data() + x));
            paper |= std::uint64_t(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_setzero_si128())))) << x;
        }
        rows[y] = ~paper;
    }
    return rows;
}
#endif

InkRows ink_rows(const NormalizedGlyph& image, [[maybe_unused]] Kernels kernels) {
#if PG_FEATURES_IN_SSE2
    if (kernels == Kernels::fastest) return ink_rows_sse2(image);
#endif
    return ink_rows_portable(image);
}

// How far the ink lies from the left (or right) of each row, looking no further than the middle.
DepthProfile row_depths(const InkRows& rows, bool from_right) {
    DepthProfile profile{};
    for (int y = 0; y < kSide; ++y)
        profile[y] = std::min(kSide / 2, from_right ? std::countl_zero(rows[y]) : std::countr_zero(rows[y]));
    return profile;
}

// How far the ink lies from the bottom (or top) of each column, looking no further than the middle.
DepthProfile column_depths(const InkRows& rows, bool from_top) {
    DepthProfile profile;
    profile.fill(kSide / 2);
    std::uint64_t reached = 0;
    for (int depth = 0; depth < kSide / 2 && ~reached != 0; ++depth) {
        std::uint64_t fresh = rows[from_top ? kSide - 1 - depth : depth] & ~reached;
        reached |= fresh;
        for (; fresh != 0; fresh &= fresh - 1) profile[std::countr_zero(fresh)] = depth;
    }
    return profile;
}

void smooth_profile(const DepthProfile& depth, int side, GlyphFeatures& features) {
    DepthProfile smooth;
    smooth.front() = (depth[0] + depth[1]) / 2;
    smooth.back() = (depth[kSide - 2] + depth[kSide - 1]) / 2;
    for (int i = 1; i < kSide - 1; ++i) smooth[i] = depth[i] / 2 + depth[i - 1] / 4 + depth[i + 1] / 4;

    for (int band = 0; band < kBands; ++band) {
        const auto values = std::span(smooth).subspan(band * kBandSize, kBandSize);
        int sum = 0;
        for (int value : values) sum += value;
        features[kProfilesAt + side * kBands + band] = std::uint8_t(std::min(sum, 255));
        features[kProfileSlopesAt + side * kBands + band] = std::uint8_t(values.back() - values.front() + 128);
    }
}

void profile_features(const InkRows& rows, GlyphFeatures& features) {
    smooth_profile(row_depths(rows, false), 0, features);
    smooth_profile(column_depths(rows, false), 1, features);
    smooth_profile(row_depths(rows, true), 2, features);
    smooth_profile(column_depths(rows, true), 3, features);
}

void grid_density_features_portable(const NormalizedGlyph& image, GlyphFeatures& features) {
    for (int row_band = 0; row_band < kBands; ++row_band) {
        std::array<std::uint8_t, kSide> columns{};
        for (int y = row_band * kBandSize; y < (row_band + 1) * kBandSize; ++y)
            for (int x = 0; x < kSide; ++x) columns[x] += image.rows[y][x];
        for (int x = 0; x < kSide; ++x) features[kDensitiesAt + row_band * kBands + x / kBandSize] += columns[x];
    }
}

#if PG_FEATURES_IN_SSE2
void grid_density_features_sse2(const NormalizedGlyph& image, GlyphFeatures& features) {
    for (int row_band = 0; row_band < kBands; ++row_band) {
        // Each sum of eight bytes is one cell's share of a row.
        __m128i sums[kSide / 16] = {};
        for (int y = row_band * kBandSize; y < (row_band + 1) * kBandSize; ++y)
            for (int part = 0; part < kSide / 16; ++part) {
                const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(image.rows[y].data()) + part);
                sums[part] = _mm_add_epi64(sums[part], _mm_sad_epu8(bytes, _mm_setzero_si128()));
            }
        for (int part = 0; part < kSide / 16; ++part) {
            features[kDensitiesAt + row_band * kBands + 2 * part] += std::uint8_t(_mm_cvtsi128_si32(sums[part]));
            features[kDensitiesAt + row_band * kBands + 2 * part + 1] +=
                std::uint8_t(_mm_cvtsi128_si32(_mm_srli_si128(sums[part], 8)));
        }
    }
}
#endif

void grid_density_features(const NormalizedGlyph& image, [[maybe_unused]] Kernels kernels, GlyphFeatures& features) {
#if PG_FEATURES_IN_SSE2
    if (kernels == Kernels::fastest) return grid_density_features_sse2(image, features);
#endif
    grid_density_features_portable(image, features);
}

// The eight neighbours of a pixel as the bits of one byte.
enum Neighbour : unsigned {
    BelowLeft = 1,
    Below = 2,
    BelowRight = 4,
    Left = 8,
    Right = 16,
    AboveLeft = 32,
    Above = 64,
    AboveRight = 128,
};

// An axis through a pixel has two neighbours on it and three on either side.
struct Axis {
    unsigned on_axis;
    unsigned one_side;
};
constexpr std::array<Axis, kAxes> kAxisNeighbours{{
    {Left | Right, BelowLeft | Below | BelowRight},
    {Below | Above, BelowLeft | Left | AboveLeft},
    {BelowLeft | AboveRight, Left | AboveLeft | Above},
    {AboveLeft | BelowRight, Left | BelowLeft | Below},
}};

// How strongly an edge runs along an axis, by the ink on the axis, on one side and on the other.
constexpr int kEdgeStrength[3][4][4] = {
    {{0, 5, 10, 15}, {5, 2, 7, 12}, {10, 7, 4, 9}, {15, 12, 9, 6}},
    {{3, 6, 9, 12}, {6, 1, 4, 9}, {9, 4, 1, 6}, {12, 9, 6, 3}},
    {{6, 9, 12, 15}, {9, 4, 7, 10}, {12, 7, 2, 5}, {15, 10, 5, 0}},
};
constexpr int kStrongestCell = 15 * kBandSize * kBandSize;

// For each pattern of neighbours the four strengths, 16 bits each, so that one addition sums all four.
constexpr auto kPackedStrengths = [] {
    std::array<std::uint64_t, 256> table{};
    for (unsigned ink = 0; ink < table.size(); ++ink) {
        for (int axis = 0; axis < kAxes; ++axis) {
            const auto [on_axis, one_side] = kAxisNeighbours[axis];
            const int strength = kEdgeStrength[std::popcount(ink & on_axis)][std::popcount(ink & one_side)]
                                              [std::popcount(ink & ~(on_axis | one_side))];
            table[ink] |= std::uint64_t(strength) << (16 * axis);
        }
    }
    return table;
}();

// A pixel with no ink around it adds nothing, so a stretch of eight such pixels is passed over; one with ink all around
// adds the strengths of that one pattern. Either way the sums are those of adding pixel by pixel.
PG_VECTORISED void direction_features(const NormalizedGlyph& image, const InkRows& rows, GlyphFeatures& features) {
    std::uint8_t framed[kSide + 2][kSide + 2] = {};
    for (int y = 0; y < kSide; ++y) std::ranges::copy(image.rows[y], &framed[y + 1][1]);

    constexpr std::uint64_t kWholeBand = (1u << kBandSize) - 1;
    std::uint64_t cells[kBands][kBands] = {};
    for (int y = 0; y < kSide; ++y) {
        const std::uint64_t row_below = y > 0 ? rows[y - 1] : 0;
        const std::uint64_t row_above = y + 1 < kSide ? rows[y + 1] : 0;
        const std::uint64_t any_ink = row_below | rows[y] | row_above;
        const std::uint64_t ink_near = any_ink | any_ink << 1 | any_ink >> 1;
        if (ink_near == 0) continue;
        const std::uint64_t all_ink = row_below & rows[y] & row_above;
        const std::uint64_t ink_around = all_ink & all_ink << 1 & all_ink >> 1;

        const std::uint8_t* below = framed[y];
        const std::uint8_t* level = framed[y + 1];
        const std::uint8_t* above = framed[y + 2];
        std::uint8_t patterns[kSide];
        for (int x = 0; x < kSide; ++x)
            patterns[x] = std::uint8_t(below[x] * BelowLeft + below[x + 1] * Below + below[x + 2] * BelowRight +
                                       level[x] * Left + level[x + 2] * Right + above[x] * AboveLeft +
                                       above[x + 1] * Above + above[x + 2] * AboveRight);
        for (int band = 0; band < kBands; ++band) {
            if ((ink_near >> (band * kBandSize) & kWholeBand) == 0) continue;
            if ((ink_around >> (band * kBandSize) & kWholeBand) == kWholeBand) {
                cells[y / kBandSize][band] += kBandSize * kPackedStrengths[0xFF];
                continue;
            }
            std::uint64_t sum = 0;
#pragma GCC unroll 8
            for (int x = 0; x < kBandSize; ++x) sum += kPackedStrengths[patterns[band * kBandSize + x]];
            cells[y / kBandSize][band] += sum;
        }
    }

    // The cells' sums axis by axis, in one line, so that they are scaled in vector code.
    std::array<std::uint16_t, kBands * kBands * kAxes> strengths;
    for (int cell = 0; cell < kBands * kBands; ++cell)
        for (int axis = 0; axis < kAxes; ++axis)
            strengths[cell * kAxes + axis] = std::uint16_t(cells[cell / kBands][cell % kBands] >> (16 * axis));
    for (std::size_t i = 0; i < strengths.size(); ++i)
        features[kDirectionsAt + i] = std::uint8_t(strengths[i] * 255 / kStrongestCell);
}

// 128 for a square, more for a tall glyph and less for a wide one.
std::uint8_t aspect_code(int width, int height) {
    const int shorter = std::max(1, std::min(width, height));
    return std::uint8_t(128 + std::clamp(16 * (height - width) / shorter, -127, 127));
}

}  // namespace

NormalizedGlyph normalize(const GlyphBitmap& bitmap) {
    NormalizedGlyph image{};
    if (bitmap.empty()) return image;
    const auto resample = [](int index, int size) { return (index * (size - 1) + kSide / 2) / kSide; };

    std::array<int, kSide> columns;
    for (int x = 0; x < kSide; ++x) columns[x] = resample(x, bitmap.width());
    // A row equal to the one read before it, as the rows along a stem are, stretches the same.
    std::span<const std::uint8_t> previous;
    for (int y = 0; y < kSide; ++y) {
        const auto source = bitmap.row(resample(y, bitmap.height()));
        if (y > 0 && (source.data() == previous.data() || std::ranges::equal(source, previous))) {
            image.rows[y] = image.rows[y - 1];
            continue;
        }
#pragma GCC unroll 8
        for (int x = 0; x < kSide; ++x) image.rows[y][x] = source[columns[x]];
        previous = source;
    }
    return image;
}

GlyphFeatures extract_features(const NormalizedGlyph& image, int width, int height, Kernels kernels) {
    GlyphFeatures features{};
    const InkRows rows = ink_rows(image, kernels);
    profile_features(rows, features);
    grid_density_features(image, kernels, features);
    direction_features(image, rows, features);
    features[kAspectAt] = aspect_code(width, height);
    return features;
}

}  // namespace pg::ocr::script
