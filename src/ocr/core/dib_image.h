#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "base/unset.h"
#include "ocr/core/layout_rect.h"

namespace pg::ocr {

struct RgbQuad {
    std::uint8_t blue = 0;
    std::uint8_t green = 0;
    std::uint8_t red = 0;
    std::uint8_t reserved = 0;

    friend bool operator==(const RgbQuad&, const RgbQuad&) = default;
};

// The engine's one image type, laid out like a device-independent bitmap. It owns its pixels; a copy is deep.
//
// Row 0 is the BOTTOM of the picture, and rows are padded to four bytes. Pixels by depth:
//    1 bit   bit 7 is the leftmost; a clear bit is ink, a set bit is paper
//    8 bits  an index into the palette, which starts as a grey ramp
//   16 bits  5-5-5, blue lowest; the palette of 65,536 entries is carried but not read
//   24 bits  blue, green, red
//   32 bits  red, green, blue and a byte that is ignored
class DibImage {
public:
    static constexpr int kDefaultDpi = 300;
    // A bitmap file gives every depth below 24 bits a palette, 16 bits too, so that its pixels start where a
    // reader looks for them.
    static constexpr int kLargestPalettedDepth = 16;

    // No image.
    DibImage() = default;
    // A white image. It is empty() when a side is not positive or the depth is not 1, 2, 4, 8, 16, 24 or 32.
    DibImage(int width, int height, int bit_count, int dpi = kDefaultDpi);
    // The same, but its bytes, padding too, are left unset: for a caller that writes every one of them before any is
    // read, and so need not pay for whitening a large picture first.
    static DibImage to_be_written(int width, int height, int bit_count, int dpi = kDefaultDpi);

    enum class RowOrder { BottomUp, TopDown };
    // Copies rows of bytes_per_row(width, bit_count) bytes each. Empty when `pixels` is too short.
    static DibImage from_rows(std::span<const std::uint8_t> pixels, int width, int height, int bit_count,
                              RowOrder order = RowOrder::BottomUp);

    static constexpr std::size_t bytes_per_row(int width, int bit_count) {
        return (static_cast<std::size_t>(width) * static_cast<std::size_t>(bit_count) + 31) / 32 * 4;
    }

    bool empty() const { return bits_.empty(); }
    int width() const { return width_; }
    int height() const { return height_; }
    int bit_count() const { return bit_count_; }
    bool is_binary() const { return bit_count_ == 1; }
    bool is_colour() const { return bit_count_ >= 16; }
    std::size_t stride() const { return stride_; }
    LayoutRect bounds() const { return {0, height_ - 1, width_ - 1, 0}; }
    int dpi() const { return dpi_; }
    void set_dpi(int dpi) { dpi_ = dpi; }

    // Stored row `y`, counted from the bottom. Unchecked.
    std::uint8_t* row(int y) { return bits_.data() + static_cast<std::size_t>(y) * stride_; }
    const std::uint8_t* row(int y) const { return bits_.data() + static_cast<std::size_t>(y) * stride_; }
    std::uint8_t* row_from_top(int y) { return row(height_ - 1 - y); }
    const std::uint8_t* row_from_top(int y) const { return row(height_ - 1 - y); }

    std::span<std::uint8_t> bits() { return bits_; }
    std::span<const std::uint8_t> bits() const { return bits_; }
    // 2^depth entries up to 16 bits, none above.
    std::span<RgbQuad> palette() { return palette_; }
    std::span<const RgbQuad> palette() const { return palette_; }

    bool contains(int x, int y) const {
        return static_cast<unsigned>(x) < static_cast<unsigned>(width_) &&
               static_cast<unsigned>(y) < static_cast<unsigned>(height_);
    }

    // 1-bit images only; `y` counts from the bottom. Outside the image lies paper, and writes there are dropped.
    bool is_ink(int x, int y) const { return contains(x, y) && (row(y)[x >> 3] & (0x80 >> (x & 7))) == 0; }
    void set_ink(int x, int y, bool ink = true) {
        if (!contains(x, y)) return;
        std::uint8_t& byte = row(y)[x >> 3];
        const int mask = 0x80 >> (x & 7);
        byte = static_cast<std::uint8_t>(ink ? byte & ~mask : byte | mask);
    }
    // Makes the part of `box` inside a 1-bit image all ink or all paper.
    void fill(const LayoutRect& box, bool ink);

    // The bytes of a BMP file, rows and palette as stored; none for an empty image.
    std::vector<std::uint8_t> bmp_data() const;

    // Equal size, depth and pixels; padding and resolution do not count.
    friend bool operator==(const DibImage& a, const DibImage& b);

private:
    DibImage(int width, int height, int bit_count, int dpi, bool whiten);

    int width_ = 0;
    int height_ = 0;
    int bit_count_ = 0;
    int dpi_ = kDefaultDpi;
    std::size_t stride_ = 0;
    std::vector<RgbQuad> palette_;
    std::vector<std::uint8_t, Unset<std::uint8_t>> bits_;
};

}  // namespace pg::ocr
