/*
 * Scales a bitmap to a square of 64 x 64 bits and sums that square up in 640 byte counters.
 * Scaling weighs rows and columns by their ink, then picks a source line for each line of the
 * result. Three groups of features read the same square and fill separate parts of one array; the
 * depths and directions add to what is there, so the array has to start at zero.
 */
#include "ocr/cjk/classifier/features.h"

#include <algorithm>
#include <bit>
#include <numeric>
#include <span>
#include <string_view>
#include <vector>

#include "base/vectorised.h"

namespace pg::ocr::cjk {
namespace {

// Given to blank lines too, so they keep a share of the result and the sum of the weights cannot
// be zero.
constexpr int kEmptyLineWeight = 4;
constexpr int kBandWidth = 4;
constexpr int kBands = kNormalSide / kBandWidth;
// The cap holds a band's sum to 4 * 32 = 128, which fits a byte. It also covers a line without
// ink, whose zero count is 64.
constexpr int kDeepest = 32;
constexpr int kZoneSide = 8;
constexpr int kZonesAcross = kNormalSide / kZoneSide;
constexpr int kDirections = 4;

constexpr int kFirstDepthChange = 64;
constexpr int kFirstMeshFeature = 128;
constexpr int kFirstDirectionFeature = 384;

// The contour's direction at an ink pixel, or '-' for none. The index has a bit for each neighbour that is ink, in
// reading order from the upper left.
constexpr std::string_view kDirectionOfNeighbours =
    "-300100022333303"
    "21102111-3001000"
    "1233-30022232233"
    "3-1021101233-300"
    "01-33-1012221233"
    "3321222101-33-10"
    "011201-311221222"
    "003-3321011201-3"
    "3-1021101233-300"
    "222122113-102110"
    "01-33-1012221233"
    "3321222101-33-10"
    "003-3321011201-3"
    "33223222003-3321"
    "0001003-11120112"
    "303333220001003-";

using SourceLines = std::array<int, kNormalSide>;

// Picks the source row (or column) for each line of the result, so that a line's share grows with its weight.
SourceLines pick_source_lines(std::span<const int> weights) {
    const int last = static_cast<int>(weights.size()) - 1;
    const float scale = float{kNormalSide} / static_cast<float>(std::reduce(weights.begin(), weights.end()));
    const auto boundary_after = [&](int line, float previous) {
        // The last boundary is set to 63 outright, so rounding in the running sum cannot drive the
        // loop below past the last weight.
        return line == last ? float{kNormalSide - 1} : previous + scale * static_cast<float>(weights[line]);
    };
    SourceLines picked{};
    int line = 0;
    float lower = -1;
    float upper = boundary_after(0, lower);
    for (int i = 0; i < kNormalSide; ++i) {
        const auto position = static_cast<float>(i);
        while (position > upper) {
            lower = upper;
            upper = boundary_after(++line, lower);
        }
        if (line > 0) picked[i] = static_cast<int>(line - 1 + double{(position - lower) / (upper - lower)} + 0.4999);
    }
    return picked;
}

// Exchanges the upper right and lower left blocks of side 32, then 16, and so on down to 1; the
// mask marks the low half of each block's columns.
NormalImage transposed(NormalImage image) {
    std::uint64_t low_halves = 0x00000000FFFFFFFF;
    for (int half = kNormalSide / 2; half > 0; half /= 2, low_halves ^= low_halves << half) {
        // Steps through the rows whose `half` bit is clear: for half = 2 these are 0, 1, 4, 5, 8.
        for (int row = 0; row < kNormalSide; row = (row + half + 1) & ~half) {
            // The bits in which the two blocks differ; XORing them into both rows swaps the
            // blocks.
            const std::uint64_t swapped = ((image[row] >> half) ^ image[row + half]) & low_halves;
            image[row] ^= swapped << half;
            image[row + half] ^= swapped;
        }
    }
    return image;
}

// Adds, band by band, how deep the paper reaches in from one side, and how much that depth changes.
template <typename Depth>
inline void add_depths(const NormalImage& lines, Depth depth_of, std::uint8_t* side) {
    // The first line's change is measured from 0, so it equals its depth: depths 3, 3, 5, 4 add 15
    // to the band's depth and 3 + 0 + 2 + 1 = 6 to its change.
    int previous = 0;
    for (int line = 0; line < kNormalSide; ++line) {
        const int depth = std::min(depth_of(lines[line]), kDeepest);
        side[line / kBandWidth] += depth;
        side[kFirstDepthChange + line / kBandWidth] += std::abs(depth - previous);
        previous = depth;
    }
}

inline void add_peripheral_features(const NormalImage& rows, std::uint8_t* features) {
    const NormalImage columns = transposed(rows);
    // Bit 0 is the left column, so trailing zeros measure from the left, or from the top once
    // transposed. The sides are stored as left, top, right, bottom.
    const auto from_start = [](std::uint64_t line) { return std::countr_zero(line); };
    const auto from_end = [](std::uint64_t line) { return std::countl_zero(line); };
    add_depths(rows, from_start, features);
    add_depths(columns, from_start, features + kBands);
    add_depths(rows, from_end, features + 2 * kBands);
    add_depths(columns, from_end, features + 3 * kBands);
}

inline void add_mesh_features(const NormalImage& rows, std::uint8_t* features) {
    constexpr std::uint64_t kFirstCell = 0xF;
    for (int band = 0; band < kBands; ++band) {
        const std::uint64_t* row = &rows[band * kBandWidth];
        for (int shift = 0; shift < kNormalSide; shift += kBandWidth) {
            // Moves each row's four bits to a nibble of their own, so that one count covers the
            // cell's 16 pixels.
            const auto cell = [&](int i) { return (row[i] >> shift & kFirstCell) << (kBandWidth * i); };
            *features++ = static_cast<std::uint8_t>(std::popcount(cell(0) | cell(1) | cell(2) | cell(3)));
        }
    }
}

inline void add_direction_features(const NormalImage& rows, std::uint8_t* features) {
    // The shifts bring in zeros, so ink on the border of the square counts as contour.
    const auto with_both_sides = [](std::uint64_t row) { return row & row << 1 & row >> 1; };
    // Bits 0 to 2 are the columns x - 1, x and x + 1. Column 0 needs the left shift, since a shift
    // by -1 is undefined.
    const auto three_around = [](std::uint64_t row, int x) { return (x == 0 ? row << 1 : row >> (x - 1)) & 7; };
    for (int y = 0; y < kNormalSide; ++y) {
        const std::uint64_t above = y > 0 ? rows[y - 1] : 0;
        const std::uint64_t below = y + 1 < kNormalSide ? rows[y + 1] : 0;
        const std::uint64_t interior = with_both_sides(above) & with_both_sides(rows[y]) & with_both_sides(below);
        std::uint8_t* zones = features + y / kZoneSide * kZonesAcross * kDirections;
        // Clearing the lowest set bit moves on to the next contour pixel.
        for (std::uint64_t contour = rows[y] & ~interior; contour != 0; contour &= contour - 1) {
            const int x = std::countr_zero(contour);
            const std::uint64_t beside = three_around(rows[y], x);
            const char direction = kDirectionOfNeighbours[three_around(above, x) | (beside & 1) << 3 |
                                                          (beside & 4) << 2 | three_around(below, x) << 5];
            // The code of '0' is 48, a multiple of 4, so the remainder is the digit itself. For
            // '-' the remainder still names a counter, but 0 is added.
            zones[x / kZoneSide * kDirections + direction % kDirections] += direction != '-';
        }
    }
}

}  // namespace

PG_VECTORISED NormalImage normalize(const CjkCharBitmap& image) {
    if (image.empty()) return {};
    const int width = image.width();
    // One buffer serves both spans below, so it must not be resized while they are in use.
    std::vector<int> weights(image.height() + width, kEmptyLineWeight);
    const std::span row_weights = std::span(weights).first(image.height());
    const std::span column_weights = std::span(weights).last(width);
    for (int y = 0; y < image.height(); ++y) {
        const std::uint8_t* row = image.row(y);
        int ink = 0;
        for (int x = 0; x < width; ++x) {
            ink += row[x];
            column_weights[x] += row[x];
        }
        row_weights[y] += ink;
    }

    const SourceLines rows = pick_source_lines(row_weights);
    const SourceLines columns = pick_source_lines(column_weights);
    NormalImage normal;
    for (int y = 0; y < kNormalSide; ++y) {
        // The picked rows do not decrease, so repeats of a source row are neighbours and can be
        // copied.
        if (y > 0 && rows[y] == rows[y - 1]) {
            normal[y] = normal[y - 1];
            continue;
        }
        const std::uint8_t* source = image.row(rows[y]);
        std::uint64_t bits = 0;
        // Pixels have to be 0 or 1 here: a larger value would spill into the columns beside it.
        for (int x = 0; x < kNormalSide; ++x) bits |= std::uint64_t{source[columns[x]]} << x;
        normal[y] = bits;
    }
    return normal;
}

PG_VECTORISED Features extract_features(const NormalImage& image) {
    Features features{};
    add_peripheral_features(image, features.data());
    add_mesh_features(image, features.data() + kFirstMeshFeature);
    add_direction_features(image, features.data() + kFirstDirectionFeature);
    return features;
}

}  // namespace pg::ocr::cjk
