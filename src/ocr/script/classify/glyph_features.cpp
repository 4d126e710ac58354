#include "ocr/script/classify/glyph_features.h"

#include <algorithm>
#include <bit>
#include <span>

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

// How far the ink lies from one side of the square, looking no further than the middle.
DepthProfile depths(auto is_ink) {
    DepthProfile profile{};
    for (int lane = 0; lane < kSide; ++lane) {
        int depth = 0;
        while (depth < kSide / 2 && !is_ink(lane, depth)) ++depth;
        profile[lane] = depth;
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

void profile_features(const NormalizedGlyph& image, GlyphFeatures& features) {
    constexpr int kLast = kSide - 1;
    smooth_profile(depths([&](int y, int depth) { return image.is_ink(depth, y); }), 0, features);
    smooth_profile(depths([&](int x, int depth) { return image.is_ink(x, depth); }), 1, features);
    smooth_profile(depths([&](int y, int depth) { return image.is_ink(kLast - depth, y); }), 2, features);
    smooth_profile(depths([&](int x, int depth) { return image.is_ink(x, kLast - depth); }), 3, features);
}

void grid_density_features(const NormalizedGlyph& image, GlyphFeatures& features) {
    for (int row_band = 0; row_band < kBands; ++row_band) {
        std::array<std::uint8_t, kSide> columns{};
        for (int y = row_band * kBandSize; y < (row_band + 1) * kBandSize; ++y)
            for (int x = 0; x < kSide; ++x) columns[x] += image.rows[y][x];
        for (int x = 0; x < kSide; ++x) features[kDensitiesAt + row_band * kBands + x / kBandSize] += columns[x];
    }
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

void direction_features(const NormalizedGlyph& image, GlyphFeatures& features) {
    std::uint8_t framed[kSide + 2][kSide + 2] = {};
    for (int y = 0; y < kSide; ++y) std::ranges::copy(image.rows[y], &framed[y + 1][1]);

    std::uint64_t cells[kBands][kBands] = {};
    for (int y = 0; y < kSide; ++y) {
        const std::uint8_t* below = framed[y];
        const std::uint8_t* level = framed[y + 1];
        const std::uint8_t* above = framed[y + 2];
        std::uint8_t patterns[kSide];
        for (int x = 0; x < kSide; ++x)
            patterns[x] = std::uint8_t(below[x] * BelowLeft + below[x + 1] * Below + below[x + 2] * BelowRight +
                                       level[x] * Left + level[x + 2] * Right + above[x] * AboveLeft +
                                       above[x + 1] * Above + above[x + 2] * AboveRight);
        for (int band = 0; band < kBands; ++band) {
            std::uint64_t sum = 0;
#pragma GCC unroll 8
            for (int x = 0; x < kBandSize; ++x) sum += kPackedStrengths[patterns[band * kBandSize + x]];
            cells[y / kBandSize][band] += sum;
        }
    }

    int next = kDirectionsAt;
    for (const auto& row : cells)
        for (std::uint64_t sums : row)
            for (int axis = 0; axis < kAxes; ++axis)
                features[next++] = std::uint8_t(std::uint16_t(sums >> (16 * axis)) * 255 / kStrongestCell);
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
    for (int y = 0; y < kSide; ++y) {
        const int source_row = resample(y, bitmap.height());
        if (y > 0 && source_row == resample(y - 1, bitmap.height())) {
            image.rows[y] = image.rows[y - 1];
            continue;
        }
        const auto source = bitmap.row(source_row);
        for (int x = 0; x < kSide; ++x) image.rows[y][x] = source[columns[x]];
    }
    return image;
}

GlyphFeatures extract_features(const NormalizedGlyph& image, int width, int height) {
    GlyphFeatures features{};
    profile_features(image, features);
    grid_density_features(image, features);
    direction_features(image, features);
    features[kAspectAt] = aspect_code(width, height);
    return features;
}

}  // namespace pg::ocr::script
