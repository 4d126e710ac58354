#include "ocr/script/glyph/glyph_bitmap.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>

#include "ocr/core/dib_image.h"

namespace pg::ocr::script {

GlyphBitmap::GlyphBitmap(int width, int height) {
    if (width < 1 || height < 1) return;
    width_ = width;
    height_ = height;
    pixels_.resize(index(0, height));
}

int GlyphBitmap::ink_count() const {
    return std::accumulate(pixels_.begin(), pixels_.end(), 0);
}

GlyphBox GlyphBitmap::ink_bounds() const {
    GlyphBox ink{.left = width_, .top = -1, .right = -1, .bottom = height_};
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* pixels = row(y).data();
        const auto* first = static_cast<const std::uint8_t*>(std::memchr(pixels, 1, width_));
        if (!first) continue;
        const auto* last = static_cast<const std::uint8_t*>(memrchr(pixels, 1, width_));
        ink = united(ink, {int(first - pixels), y, int(last - pixels), y});
    }
    return ink.top < 0 ? GlyphBox{0, height_ - 1, width_ - 1, 0} : ink;
}

namespace {

// Calls `combine(to, from, count)` for each stretch of a row that `from`, with its bottom left pixel placed at (x, y),
// shares with `to`.
template <typename Combine>
void combine_shared_rows(GlyphBitmap& to, const GlyphBitmap& from, int x, int y, Combine combine) {
    const int first_column = std::max(0, -x);
    const int end_column = std::min(from.width(), to.width() - x);
    const int end_row = std::min(from.height(), to.height() - y);
    if (end_column <= first_column) return;
    for (int source_row = std::max(0, -y); source_row < end_row; ++source_row)
        combine(to.row(source_row + y).data() + first_column + x, from.row(source_row).data() + first_column,
                end_column - first_column);
}

}  // namespace

GlyphBitmap GlyphBitmap::cropped(const GlyphBox& area) const {
    GlyphBitmap part(area.width(), area.top - area.bottom + 1);
    // The part starts as paper, so adding the ink it shares with this bitmap is copying it.
    combine_shared_rows(part, *this, -area.left, -area.bottom,
                        [](std::uint8_t* to, const std::uint8_t* from, int count) { std::memcpy(to, from, count); });
    return part;
}

void GlyphBitmap::add_ink(const GlyphBitmap& other, int x, int y) {
    combine_shared_rows(*this, other, x, y, [](std::uint8_t* to, const std::uint8_t* from, int count) {
        for (int i = 0; i < count; ++i) to[i] |= from[i];
    });
}

namespace {

// The eight pixels of each byte of a one-bit row, leftmost first; a clear bit is ink.
constexpr auto kUnpackedBytes = [] {
    std::array<std::array<std::uint8_t, 8>, 256> table{};
    for (unsigned byte = 0; byte < 256; ++byte)
        for (unsigned bit = 0; bit < 8; ++bit) table[byte][bit] = (byte & 0x80u >> bit) == 0;
    return table;
}();

}  // namespace

GlyphBitmap unpacked(const DibImage& image) {
    GlyphBitmap bitmap(image.width(), image.height());
    const int width = bitmap.width();
    for (int y = 0; y < bitmap.height(); ++y) {
        const std::uint8_t* bits = image.row(y);
        std::uint8_t* pixels = bitmap.row(y).data();
        // A whole byte at a time, then the bits of the last one.
        int x = 0;
        for (; x + 8 <= width; x += 8) std::memcpy(pixels + x, kUnpackedBytes[bits[x / 8]].data(), 8);
        for (; x < width; ++x) pixels[x] = (bits[x / 8] & 0x80 >> x % 8) == 0;
    }
    return bitmap;
}

GlyphBitmap crop_glyph(const GlyphBitmap& bitmap, GlyphBox& box, int first_column, int last_column) {
    const GlyphBitmap columns = bitmap.cropped({first_column, bitmap.height() - 1, last_column, 0});
    if (columns.empty()) return {};
    const GlyphBox ink = columns.ink_bounds();
    box.top = box.bottom + ink.top;
    box.bottom += ink.bottom;
    return columns.cropped({0, ink.top, columns.width() - 1, ink.bottom});
}

void copy_box_bitmap(GlyphBitmap& bitmap, GlyphBox& box) {
    const GlyphBox ink = bitmap.ink_bounds();
    if (ink.width() < 2 || ink.width() == bitmap.width()) return;
    bitmap = bitmap.cropped({ink.left, bitmap.height() - 1, ink.right, 0});
    box.right = box.left + ink.right;
    box.left += ink.left;
}

}  // namespace pg::ocr::script
