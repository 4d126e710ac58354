#pragma once

#include <algorithm>
#include <cstdlib>

namespace pg::ocr::script {

// An inclusive pixel box in a line image. Rows count upward from the image's bottom row, so top >= bottom.
// The box of a space between overlapping glyphs has right < left: never size a buffer from it.
struct GlyphBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    constexpr int width() const { return right - left + 1; }
    constexpr int height() const { return (top >= bottom ? top - bottom : bottom - top) + 1; }
    constexpr int area() const { return width() * height(); }

    friend constexpr bool operator==(const GlyphBox&, const GlyphBox&) = default;
};

constexpr GlyphBox united(const GlyphBox& a, const GlyphBox& b) {
    return {std::min(a.left, b.left), std::max(a.top, b.top), std::max(a.right, b.right), std::min(a.bottom, b.bottom)};
}

// Columns that lie in both boxes: 0 when they are adjacent, minus the blank columns when they are apart.
constexpr int shared_columns(const GlyphBox& a, const GlyphBox& b) {
    return std::min(a.right, b.right) - std::max(a.left, b.left) + 1;
}

// Rows that lie in both boxes, counted like shared_columns.
constexpr int shared_rows(const GlyphBox& a, const GlyphBox& b) {
    return std::min(a.top, b.top) - std::max(a.bottom, b.bottom) + 1;
}

}  // namespace pg::ocr::script
