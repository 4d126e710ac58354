#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "ocr/core/dib_image.h"

namespace pg::ocr::cjk {

// One upright character, cropped to its box. Row 0 is the top row; reading outside gives paper.
class CjkCharBitmap {
public:
    CjkCharBitmap() = default;
    // All paper.
    CjkCharBitmap(int width, int height)
        : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height) {}
    // The whole of a 1-bit image.
    explicit CjkCharBitmap(const DibImage& binary);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return pixels_.empty(); }

    bool is_ink(int x, int y) const { return x >= 0 && x < width_ && y >= 0 && y < height_ && row(y)[x] != 0; }
    void set_ink(int x, int y, bool ink = true) { row(y)[x] = ink; }

    // `width()` bytes: 1 for ink, 0 for paper, and no other value.
    const std::uint8_t* row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    std::uint8_t* row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    std::span<const std::uint8_t> pixels() const { return pixels_; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace pg::ocr::cjk
