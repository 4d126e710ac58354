#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "ocr/script/glyph/glyph_box.h"

namespace pg::ocr {
class DibImage;
}

namespace pg::ocr::script {

// A black-and-white picture of a glyph or of a whole line. Row 0 is the bottom row. It carries its own size, which
// a pass that moves a glyph's box need not keep in step: outside it everything is paper, and writes are dropped.
class GlyphBitmap {
public:
    GlyphBitmap() = default;
    // All paper. A width or height below 1 gives an empty bitmap.
    GlyphBitmap(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return pixels_.empty(); }

    bool contains(int x, int y) const { return x >= 0 && x < width_ && y >= 0 && y < height_; }
    bool is_ink(int x, int y) const { return contains(x, y) && pixels_[index(x, y)] != 0; }
    void set_ink(int x, int y, bool ink = true) {
        if (contains(x, y)) pixels_[index(x, y)] = ink ? 1 : 0;
    }

    // For inner loops: the pixels of a row inside the bitmap, 1 for ink and 0 for paper.
    std::span<const std::uint8_t> row(int y) const { return {pixels_.data() + index(0, y), std::size_t(width_)}; }
    std::span<std::uint8_t> row(int y) { return {pixels_.data() + index(0, y), std::size_t(width_)}; }
    std::span<const std::uint8_t> pixels() const { return pixels_; }

    int ink_count() const;
    // The tight box around the ink, in the bitmap's own coordinates; the whole bitmap when it holds none.
    GlyphBox ink_bounds() const;
    // The part under `area`, given in the bitmap's own coordinates.
    GlyphBitmap cropped(const GlyphBox& area) const;
    // Adds the ink of `other`, with its bottom left pixel at (x, y).
    void add_ink(const GlyphBitmap& other, int x, int y);

    friend bool operator==(const GlyphBitmap&, const GlyphBitmap&) = default;

private:
    std::size_t index(int x, int y) const { return std::size_t(y) * std::size_t(width_) + std::size_t(x); }

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

// The pixels of a 1-bit image.
GlyphBitmap unpacked(const DibImage& image);

// Cuts out the columns first..last, trimmed to their inked rows. `box` comes in as the bitmap's box and leaves with
// its top and bottom on those rows; left and right are the caller's to set. Columns without ink keep every row.
GlyphBitmap crop_glyph(const GlyphBitmap& bitmap, GlyphBox& box, int first_column, int last_column);

// Trims the blank columns on both sides and narrows `box` to match. Ink in a single column changes nothing.
void copy_box_bitmap(GlyphBitmap& bitmap, GlyphBox& box);

}  // namespace pg::ocr::script
