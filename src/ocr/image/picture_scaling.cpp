#include "ocr/image/picture_scaling.h"

#include <algorithm>
#include <vector>

#include "ocr/core/image_ops.h"

namespace pg::ocr {

int shrink_factor(const DibImage& picture) {
    const int longer = std::max(picture.width(), picture.height());
    return std::max(1, (longer + kLargestTunedSide - 1) / kLargestTunedSide);
}

DibImage shrunk_to_grey(const DibImage& picture, int factor) {
    if (picture.empty() || factor < 1) return {};
    // Grey levels one row at a time, so that a colour picture is never held twice at full size.
    const auto grey_row = [&](int y, std::vector<std::uint8_t>& levels) {
        if (picture.is_binary()) {
            for (int x = 0; x < picture.width(); ++x) levels[x] = picture.is_ink(x, y) ? 0 : 255;
        } else if (picture.bit_count() == 8) {
            std::copy_n(picture.row(y), picture.width(), levels.begin());
        } else {
            const DibImage one = crop_to_grey(picture, {0, y, picture.width() - 1, y});
            if (one.empty()) return false;
            std::copy_n(one.row(0), picture.width(), levels.begin());
        }
        return true;
    };
    const int width = (picture.width() + factor - 1) / factor;
    const int height = (picture.height() + factor - 1) / factor;
    DibImage shrunk(width, height, 8, std::max(1, picture.dpi() / factor));
    std::vector<std::uint8_t> levels(picture.width());
    std::vector<int> sums(width);
    // Stored rows count from the bottom, so the squares are laid from the bottom left corner.
    for (int row = 0; row < height; ++row) {
        std::ranges::fill(sums, 0);
        const int first = row * factor, last = std::min(picture.height(), first + factor);
        for (int y = first; y < last; ++y) {
            if (!grey_row(y, levels)) return {};
            for (int x = 0; x < picture.width(); ++x) sums[x / factor] += levels[x];
        }
        std::uint8_t* out = shrunk.row(row);
        for (int column = 0; column < width; ++column) {
            const int pixels = (std::min(picture.width(), (column + 1) * factor) - column * factor) * (last - first);
            out[column] = static_cast<std::uint8_t>(sums[column] / pixels);
        }
    }
    return shrunk;
}

}  // namespace pg::ocr
