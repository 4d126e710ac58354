#pragma once

#include <cstdint>

namespace pg::ocr {

inline constexpr std::int64_t kLargestBand = 300'000;  // pixels

// The binariser smooths and filters a picture according to its size.
enum class PictureSize {
    Band,         // up to 300,000 pixels
    Page,         // more
    DoubledPhoto  // a page cut from a high-resolution photo, and doubled
};

}  // namespace pg::ocr
