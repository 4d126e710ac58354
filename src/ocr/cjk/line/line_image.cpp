/*
 * Answers questions about the ink of a page in the frame of one line, where y grows upwards and
 * both edges of a box belong to it. Blank-space tests go through is_ink, which hides the turn of a
 * vertical line, so shrinking a box and cutting it at blank columns work alike for rows and
 * columns. Cropping also undoes the turn of the characters, and component search converts its
 * boxes to the page's frame and back.
 */
#include "ocr/cjk/line/line_image.h"

#include <algorithm>

#include "ocr/core/dib_image.h"
#include "ocr/core/run_labeller.h"

namespace pg::ocr::cjk {

bool LineImage::has_ink(int left, int top, int right, int bottom) const {
    for (int y = bottom; y <= top; ++y)
        for (int x = left; x <= right; ++x)
            if (is_ink(x, y)) return true;
    return false;
}

CjkCharBitmap LineImage::upright_crop(const LayoutRect& box) const {
    // A column is held turned anticlockwise, so one more clockwise turn undoes that.
    const int turns = (orientation_.pass_option + (orientation_.vertical ? 1 : 0)) % 4;
    CjkCharBitmap crop =
        turns % 2 == 0 ? CjkCharBitmap(box.width(), box.height()) : CjkCharBitmap(box.height(), box.width());
    if (turns == 0 && !orientation_.vertical) {
        // The common case, a row of the crop from a row of the page; what lies off the page stays paper.
        for (int row = 0; row < crop.height(); ++row) {
            // Row 0 of the crop is the top of the box, and y falls as the rows go down.
            const int y = box.top - row;
            if (y < 0 || y >= page_->height()) continue;
            const std::uint8_t* bits = page_->row(y);
            std::uint8_t* pixels = crop.row(row);
            // Clips the columns to the page: a box starting at -3 begins with column 3, and one
            // starting at 95 on a page 100 wide ends before column 5.
            const int first = std::max(0, -box.left);
            const int end = std::min(crop.width(), page_->width() - box.left);
            const auto copy_pixel = [&](int column) {
                const int x = box.left + column;
                // The page stores ink as a zero bit, the leftmost pixel in the highest bit; the
                // crop stores it as 1.
                pixels[column] = (bits[x >> 3] & (0x80 >> (x & 7))) == 0;
            };
            // The pixels up to a whole byte of the page one by one, then a byte at a time.
            int column = first;
            // With box.left at 13, columns 0 to 2 go singly and column 3 starts the byte at x =
            // 16.
            for (; column < end && (box.left + column) % 8 != 0; ++column) copy_pixel(column);
            for (; column + 8 <= end; column += 8) {
                const unsigned byte = bits[(box.left + column) >> 3];
                for (int bit = 0; bit < 8; ++bit) pixels[column + bit] = (byte & (0x80u >> bit)) == 0;
            }
            for (; column < end; ++column) copy_pixel(column);
        }
        return crop;
    }
    for (int row = 0; row < crop.height(); ++row) {
        for (int column = 0; column < crop.width(); ++column) {
            // The crop's top left pixel comes from the box's top left, bottom left, bottom right
            // or top right corner, for 0 to 3 turns.
            const bool ink = turns == 0   ? is_ink(box.left + column, box.top - row)
                             : turns == 1 ? is_ink(box.left + row, box.bottom + column)
                             : turns == 2 ? is_ink(box.right - column, box.bottom + row)
                                          : is_ink(box.right - row, box.top - column);
            crop.set_ink(column, row, ink);
        }
    }
    return crop;
}

// The left edge is searched first and with a bound. Once it has met ink, the other three scans
// must meet some too and need no bound of their own.
std::optional<LayoutRect> LineImage::tightened(const LayoutRect& box) const {
    LayoutRect ink = box;
    while (ink.left <= ink.right && !has_ink(ink.left, box.top, ink.left, box.bottom)) ++ink.left;
    if (ink.left > ink.right) return std::nullopt;
    while (!has_ink(ink.right, box.top, ink.right, box.bottom)) --ink.right;
    while (!has_ink(ink.left, ink.bottom, ink.right, ink.bottom)) ++ink.bottom;
    while (!has_ink(ink.left, ink.top, ink.right, ink.top)) --ink.top;
    return ink;
}

std::vector<LayoutRect> LineImage::column_runs(const LayoutRect& box) const {
    std::vector<LayoutRect> runs;
    for (int x = box.left; x <= box.right; ++x) {
        const int start = x;
        while (x <= box.right && has_ink(x, box.top, x, box.bottom)) ++x;
        // Each column from start to x - 1 holds ink, so tightened() has a box to return and can be
        // dereferenced.
        if (x > start) runs.push_back(*tightened({start, box.top, x - 1, box.bottom}));
    }
    return runs;
}

std::vector<LayoutRect> LineImage::components(const LayoutRect& box) const {
    const LayoutRect area = orientation_.vertical ? to_page_frame(box, page_->height()) : box;
    std::vector<LayoutRect> pieces;
    for (const InkComponent& piece : label_components(*page_, area, Survivor::Leftmost).components) {
        const LayoutRect found = piece.bottom_up_box();
        pieces.push_back(orientation_.vertical ? to_vertical_frame(found, page_->height()) : found);
    }
    return pieces;
}

}  // namespace pg::ocr::cjk
