#pragma once

#include <array>
#include <cstdint>

#include "ocr/cjk/classifier/char_bitmap.h"

namespace pg::ocr::cjk {

inline constexpr int kNormalSide = 64;
inline constexpr int kFeatureCount = 640;
inline constexpr int kDimensions = 64;

// A character at the standard size: a word for each row from the top, in which bit x is set when column x is ink.
using NormalImage = std::array<std::uint64_t, kNormalSide>;

// 128 depths of the outline from the four sides, 256 ink counts on a 16 x 16 mesh, and the counts of four contour
// directions in 8 x 8 zones.
using Features = std::array<std::uint8_t, kFeatureCount>;

// The features as a model sees them.
using ProjectedVector = std::array<std::int16_t, kDimensions>;

// Stretches the image to the standard size, giving rows and columns that are rich in ink more room than empty ones.
NormalImage normalize(const CjkCharBitmap& image);

Features extract_features(const NormalImage& image);
inline Features extract_features(const CjkCharBitmap& image) {
    return extract_features(normalize(image));
}

}  // namespace pg::ocr::cjk
