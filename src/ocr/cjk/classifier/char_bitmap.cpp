/*
 * Unpacks a 1-bit image into one byte per pixel, turning clear bits into ink.
 */
#include "ocr/cjk/classifier/char_bitmap.h"

namespace pg::ocr::cjk {

CjkCharBitmap::CjkCharBitmap(const DibImage& binary) : CjkCharBitmap(binary.width(), binary.height()) {
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* bits = binary.row_from_top(y);
        std::uint8_t* pixels = row(y);
        // The highest bit is the leftmost pixel: a byte of 0x7F gives ink at x = 0 only.
        for (int x = 0; x < binary.width(); ++x) pixels[x] = ~bits[x / 8] >> (7 - x % 8) & 1;
    }
}

}  // namespace pg::ocr::cjk
