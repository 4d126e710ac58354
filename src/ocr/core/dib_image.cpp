/*
 * Builds bitmaps whose rows are stored from the bottom up, paints boxes into them, writes them as
 * BMP files and compares them. The public constructor, to_be_written and from_rows share one
 * private constructor, which sets the size, stride, palette and pixel storage together, or returns
 * before setting any of them when a dimension is not positive or the depth is unknown.
 */
#include "ocr/core/dib_image.h"

#include <cstring>

#include "base/byte_writer.h"

namespace pg::ocr {
namespace {

bool is_known_depth(int bit_count) {
    for (const int known : {1, 2, 4, 8, 16, 24, 32})
        if (bit_count == known) return true;
    return false;
}

// From black to white in even steps.
std::vector<RgbQuad> grey_ramp(int entries) {
    std::vector<RgbQuad> palette(entries);
    for (int i = 0; i < entries; ++i) {
        // Dividing by entries - 1 makes the ends exactly 0 and 255: four entries give 0, 85, 170
        // and 255. At least two entries are needed, which the smallest depth, 1 bit, provides.
        const auto level = static_cast<std::uint8_t>(static_cast<std::int64_t>(i) * 255 / (entries - 1));
        palette[i] = {level, level, level, 0};
    }
    return palette;
}

}  // namespace

DibImage::DibImage(int width, int height, int bit_count, int dpi) : DibImage(width, height, bit_count, dpi, true) {}

// Skips the white fill, so the caller has to write the pixels.
DibImage DibImage::to_be_written(int width, int height, int bit_count, int dpi) {
    return {width, height, bit_count, dpi, false};
}

DibImage::DibImage(int width, int height, int bit_count, int dpi, bool whiten) {
    if (width <= 0 || height <= 0 || !is_known_depth(bit_count)) return;
    width_ = width;
    height_ = height;
    bit_count_ = bit_count;
    dpi_ = dpi;
    stride_ = bytes_per_row(width, bit_count);
    // A pixel with all bits set picks the last entry, which is white, so the 0xFF fill below
    // whitens paletted images too.
    if (bit_count <= kLargestPalettedDepth) palette_ = grey_ramp(1 << bit_count);
    const std::size_t size = stride_ * static_cast<std::size_t>(height);
    if (whiten)
        bits_.assign(size, 0xFF);
    else
        bits_.resize(size);
}

DibImage DibImage::from_rows(std::span<const std::uint8_t> pixels, int width, int height, int bit_count,
                             RowOrder order) {
    if (width <= 0 || height <= 0 || !is_known_depth(bit_count)) return {};
    const std::size_t stride = bytes_per_row(width, bit_count);
    // Source rows must have the same padded stride as the image. Dividing avoids a product that
    // could overflow; too few bytes give an empty image and extra ones are ignored.
    if (pixels.size() / stride < static_cast<std::size_t>(height)) return {};
    DibImage image(width, height, bit_count);
    for (int y = 0; y < height; ++y)
        std::memcpy(order == RowOrder::BottomUp ? image.row(y) : image.row_from_top(y), &pixels[y * stride], stride);
    return image;
}

// Counts eight pixels to a byte, so it suits 1-bit images, where ink is a cleared bit. All four
// edges of the box are inclusive and are clipped to the image.
void DibImage::fill(const LayoutRect& box, bool ink) {
    const int left = std::max(box.left, 0);
    const int right = std::min(box.right, width_ - 1);
    if (left > right) return;
    // The bits of the first and last bytes that the box covers, and the whole bytes between them.
    const int first = left / 8, last = right / 8;
    // The leftmost pixel is the highest bit. A box from 3 to 12 covers bytes 0 and 1 with masks
    // 0x1F and 0xF8.
    const int first_mask = 0xFF >> left % 8, last_mask = 0xFF & 0xFF << (7 - right % 8);
    const auto paint = [ink](std::uint8_t& byte, int mask) {
        byte = static_cast<std::uint8_t>(ink ? byte & ~mask : byte | mask);
    };
    for (int y = std::max(box.bottom, 0); y <= std::min(box.top, height_ - 1); ++y) {
        std::uint8_t* bytes = row(y);
        // Within a single byte both masks apply at once: 2 to 5 gives 0x3F & 0xFC = 0x3C. The
        // general path would paint outside the box and pass memset a negative length.
        if (first == last) {
            paint(bytes[first], first_mask & last_mask);
            continue;
        }
        paint(bytes[first], first_mask);
        std::memset(bytes + first + 1, ink ? 0x00 : 0xFF, last - first - 1);
        paint(bytes[last], last_mask);
    }
}

std::vector<std::uint8_t> DibImage::bmp_data() const {
    if (empty()) return {};
    constexpr std::uint32_t kFileHeaderSize = 14;
    constexpr std::uint32_t kInfoHeaderSize = 40;
    const auto colours = static_cast<std::uint32_t>(palette_.size());
    const auto image_size = static_cast<std::uint32_t>(bits_.size());
    // A 1-bit image has two colours, so its pixels start at 14 + 40 + 8 = 62.
    const std::uint32_t pixel_offset = kFileHeaderSize + kInfoHeaderSize + 4 * colours;

    ByteWriter file;
    file.text("BM").u32le(pixel_offset + image_size).u32le(0).u32le(pixel_offset);
    // A positive height declares bottom-up rows, which lets bits_ be appended as it is.
    file.u32le(kInfoHeaderSize).u32le(width_).u32le(height_).u16le(1).u16le(bit_count_);
    file.u32le(0).u32le(image_size).u32le(dpi_).u32le(dpi_).u32le(colours).u32le(0);
    for (const RgbQuad& entry : palette_) file.u8(entry.blue).u8(entry.green).u8(entry.red).u8(entry.reserved);
    file.append(bits_);
    return file.bytes();
}

// Resolution, palette and row padding are left out of the comparison.
bool operator==(const DibImage& a, const DibImage& b) {
    if (a.width_ != b.width_ || a.height_ != b.height_ || a.bit_count_ != b.bit_count_) return false;
    const std::size_t row_bits = static_cast<std::size_t>(a.width_) * a.bit_count_;
    const std::size_t whole = row_bits / 8;
    const std::size_t rest = row_bits % 8;
    for (int y = 0; y < a.height_; ++y) {
        if (std::memcmp(a.row(y), b.row(y), whole) != 0) return false;
        // Ten 1-bit pixels leave rest = 2, and shifting the XOR right by 6 keeps just those two
        // bits.
        if (rest != 0 && (a.row(y)[whole] ^ b.row(y)[whole]) >> (8 - rest) != 0) return false;
    }
    return true;
}

}  // namespace pg::ocr
