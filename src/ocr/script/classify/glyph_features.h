#pragma once

#include <array>
#include <cstdint>

#include "ocr/script/classify/kernels.h"
#include "ocr/script/glyph/glyph_bitmap.h"

namespace pg::ocr::script {

// A glyph stretched to a square, each side on its own. Row 0 is the bottom row.
struct NormalizedGlyph {
    static constexpr int kSide = 64;

    std::array<std::array<std::uint8_t, kSide>, kSide> rows;  // 1 for ink

    bool is_ink(int x, int y) const { return rows[y][x] != 0; }
};

// Four outline profiles (64), an 8 x 8 grid of ink counts (64), four stroke directions a cell (256) and the aspect.
inline constexpr int kFeatureCount = 385;
using GlyphFeatures = std::array<std::uint8_t, kFeatureCount>;

// An empty bitmap gives a blank square.
NormalizedGlyph normalize(const GlyphBitmap& bitmap);

// `width` and `height` are those of the glyph before it was stretched.
GlyphFeatures extract_features(const NormalizedGlyph& image, int width, int height, Kernels kernels = Kernels::fastest);

inline GlyphFeatures extract_features(const GlyphBitmap& bitmap) {
    return extract_features(normalize(bitmap), bitmap.width(), bitmap.height());
}

}  // namespace pg::ocr::script
