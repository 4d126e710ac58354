#include "ocr/image/picture_scaling.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "ocr/core/image_ops.h"
#include "ocr/core/run_labeller.h"

namespace pg::ocr {

namespace {

// Below this many pixels of the grey copy, a piece of ink is a speck of noise or a crumb of blurred print.
constexpr int kLeastMeasuredHeight = 3;
// A piece this much longer one way than the other is a rule or a stroke of a frame, not a letter.
constexpr int kLongestLetterElongation = 10;
// A piece that fills less of its box than this is an outline: of a picture, a table or a frame.
constexpr int kLeastLetterFillPercent = 8;
// Ink is darker than the paper around it by at least this much; less is the shade and noise of blank paper.
constexpr int kLeastInkContrast = 48;

int side_factor(const DibImage& picture) {
    const int longer = std::max(picture.width(), picture.height());
    return std::max(1, (longer + kLargestTunedSide - 1) / kLargestTunedSide);
}

// The copy on which print is measured holds no more pixels than a picture of the tuned sides: as few as the sides
// would give on a square page, and on a long one still as many, so that ordinary print on a sheet ten pages tall
// keeps enough pixels to be measured.
int measure_factor(const DibImage& picture) {
    const double pixels = double(picture.width()) * picture.height();
    int factor = 1;
    while (pixels > double(kLargestTunedSide) * kLargestTunedSide * factor * factor) ++factor;
    return factor;
}

// The least factor that brings the picture to at most kMostPixelsRead pixels. A picture that large of small print is
// read at a size its memory allows: its letters keep their share of its sides, and so whatever the layout keeps of
// them, for it judges specks by that share.
int area_factor(const DibImage& picture) {
    const double pixels = double(picture.width()) * picture.height();
    int factor = 1;
    while (pixels > double(kMostPixelsRead) * factor * factor) ++factor;
    return factor;
}

int longest_side_factor(const DibImage& picture) {
    const int longer = std::max(picture.width(), picture.height());
    return (longer + kLongestReadSide - 1) / kLongestReadSide;
}

// The paper's level is taken as the lightest pixel of each block of the grey copy and of the blocks around it, so
// that it follows the camera's shade across the sheet, and a block that a thick stroke covers takes it from the
// paper beside the stroke.
constexpr int kPaperBlock = 32;  // pixels of the grey copy

// One byte a pixel of the grey copy, rows from the bottom, non-zero for ink: a pixel darker than the paper around it
// by kLeastInkContrast.
std::vector<std::uint8_t> ink_of(const DibImage& grey) {
    const int width = grey.width(), height = grey.height();
    const int columns = (width + kPaperBlock - 1) / kPaperBlock, rows = (height + kPaperBlock - 1) / kPaperBlock;
    std::vector<std::uint8_t> lightest(static_cast<std::size_t>(columns) * rows, 0);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* levels = grey.row(y);
        std::uint8_t* blocks = lightest.data() + static_cast<std::ptrdiff_t>(y / kPaperBlock) * columns;
        for (int x = 0; x < width; ++x) blocks[x / kPaperBlock] = std::max(blocks[x / kPaperBlock], levels[x]);
    }
    std::vector<std::uint8_t> paper(lightest.size());
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            std::uint8_t level = 0;
            for (int near_row = std::max(0, row - 1); near_row <= std::min(rows - 1, row + 1); ++near_row)
                for (int near = std::max(0, column - 1); near <= std::min(columns - 1, column + 1); ++near)
                    level = std::max(level, lightest[static_cast<std::size_t>(near_row) * columns + near]);
            paper[static_cast<std::size_t>(row) * columns + column] = level;
        }
    std::vector<std::uint8_t> ink(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* levels = grey.row(y);
        const std::uint8_t* blocks = paper.data() + static_cast<std::ptrdiff_t>(y / kPaperBlock) * columns;
        std::uint8_t* out = ink.data() + static_cast<std::ptrdiff_t>(y) * width;
        for (int x = 0; x < width; ++x) out[x] = levels[x] + kLeastInkContrast <= blocks[x / kPaperBlock] ? 1 : 0;
    }
    return ink;
}

bool looks_like_letter(const InkComponent& piece, int width, int height) {
    const bool touches_edge =
        piece.left == 0 || piece.first_row == 0 || piece.right == width - 1 || piece.last_row == height - 1;
    const int longer = std::max(piece.width(), piece.height()), shorter = std::min(piece.width(), piece.height());
    const bool filled = 100 * static_cast<std::int64_t>(piece.pixel_count) >=
                        static_cast<std::int64_t>(kLeastLetterFillPercent) * piece.width() * piece.height();
    return !touches_edge && piece.height() >= kLeastMeasuredHeight && longer <= kLongestLetterElongation * shorter &&
           filled;
}

}  // namespace

// Letters are by far the commonest pieces of ink on a page of print, so the median height of the pieces shaped like
// letters is the print's size, and the few other pieces that pass as letters (specks, bits of a picture) move it
// little. A picture comes down to the coarse copy at the factor of `measure_factor`; that keeps the copy
// small and ordinary print still a few pixels high in it, while large print, the one that this measure must tell,
// stays large. The ink is what is clearly darker than the paper nearby, which follows the shade; a stroke thicker
// than the blocks may be left hollow, but its outline keeps the letter's height. Blank paper shows no such ink.
std::optional<int> estimated_letter_height(const DibImage& picture, int factor) {
    const DibImage grey = shrunk_to_grey(picture, factor);
    if (grey.empty()) return std::nullopt;
    const int width = grey.width(), height = grey.height();
    const Labelling pieces = label_components(ink_of(grey), width, height);
    std::vector<int> heights;
    for (const InkComponent& piece : pieces.components)
        if (looks_like_letter(piece, width, height)) heights.push_back(piece.height());
    if (heights.empty()) return std::nullopt;
    const auto middle = heights.begin() + static_cast<std::ptrdiff_t>(heights.size() / 2);
    std::ranges::nth_element(heights, middle);
    return *middle * factor;
}

int print_shrink_factor(const DibImage& picture, int tallest_letter) {
    if (std::max(picture.width(), picture.height()) <= kLargestTunedSide) return 1;
    const std::optional<int> letter = estimated_letter_height(picture, measure_factor(picture));
    if (!letter) return side_factor(picture);
    // Rounding up leaves the letters over half of `tallest_letter`, much larger than the least print that reads well.
    return std::max(1, (*letter + tallest_letter - 1) / tallest_letter);
}

int size_shrink_factor(const DibImage& picture) {
    if (std::max(picture.width(), picture.height()) <= kLargestTunedSide) return 1;
    return std::max(area_factor(picture), longest_side_factor(picture));
}

int shrink_factor(const DibImage& picture, int tallest_letter) {
    return std::max(print_shrink_factor(picture, tallest_letter), size_shrink_factor(picture));
}

DibImage shrunk_to_grey(const DibImage& picture, int factor) {
    if (picture.empty() || factor < 1) return {};
    // Grey levels one row at a time, so that a colour picture is never held twice at full size.
    const auto grey_row = [&](int y, std::vector<std::uint8_t>& levels) {
        if (picture.is_binary()) {
            // Eight pixels a byte, the first in its highest bit, which is clear for ink.
            const std::uint8_t* bits = picture.row(y);
            for (int x = 0, width = picture.width(); x < width; ++x)
                levels[x] = static_cast<std::uint8_t>(255 * ((bits[x >> 3] >> (7 - (x & 7))) & 1));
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
            for (int column = 0, x = 0; column < width; ++column) {
                const int end = std::min(picture.width(), x + factor);
                int sum = 0;
                for (; x < end; ++x) sum += levels[x];
                sums[column] += sum;
            }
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
