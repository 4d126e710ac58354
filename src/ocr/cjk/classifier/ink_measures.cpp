/*
 * Measures a character's bitmap by plain scans for ink, runs, blank lines and connected pieces.
 * The gap tests build on the scans of single rows and columns.
 */
#include "ocr/cjk/classifier/ink_measures.h"

#include <algorithm>

namespace pg::ocr::cjk {
namespace {

bool has_blank_row(const CjkCharBitmap& image, int first, int end) {
    for (int y = first; y < end; ++y)
        if (ink_in_row(image, y) == 0) return true;
    return false;
}

bool is_blank_column(const CjkCharBitmap& image, int x) {
    for (int y = 0; y < image.height(); ++y)
        if (image.row(y)[x] != 0) return false;
    return true;
}

}  // namespace

// Counts a run at its first pixel. For a run that touches the edge, this relies on column -1
// reading as blank.
int ink_runs_in_row(const CjkCharBitmap& image, int y) {
    int runs = 0;
    for (int x = 0; x < image.width(); ++x) runs += image.is_ink(x, y) && !image.is_ink(x - 1, y);
    return runs;
}

int ink_runs_in_column(const CjkCharBitmap& image, int x) {
    int runs = 0;
    for (int y = 0; y < image.height(); ++y) runs += image.is_ink(x, y) && !image.is_ink(x, y - 1);
    return runs;
}

int ink_in_row(const CjkCharBitmap& image, int y) {
    int ink = 0;
    for (int x = 0; x < image.width(); ++x) ink += image.is_ink(x, y);
    return ink;
}

int ink_in_column(const CjkCharBitmap& image, int x) {
    int ink = 0;
    for (int y = 0; y < image.height(); ++y) ink += image.is_ink(x, y);
    return ink;
}

std::vector<InkComponent> pieces_larger_than(const CjkCharBitmap& image, int speck_size) {
    auto pieces = label_components(image.pixels(), image.width(), image.height(), Survivor::Leftmost).components;
    // The longer side decides, so a bar of 1 x 6 pixels stays when the speck size is 5.
    std::erase_if(pieces,
                  [&](const InkComponent& piece) { return std::max(piece.width(), piece.height()) <= speck_size; });
    return pieces;
}

int widest_column_gap(const CjkCharBitmap& image) {
    int widest = 0;
    int gap = 0;
    for (int x = 0; x < image.width(); ++x) {
        if (is_blank_column(image, x)) {
            ++gap;
        } else {
            // A gap counts once ink ends it. Blank columns at the left edge therefore count and
            // those at the right do not: widths 2 blank, 1 ink, 5 blank give 2.
            widest = std::max(widest, gap);
            gap = 0;
        }
    }
    return widest;
}

bool has_colon_gap(const CjkCharBitmap& image) {
    return has_blank_row(image, image.height() / 4, 3 * image.height() / 4);
}

// Rounds its end differently from has_colon_gap: at height 7 this looks at rows 1 to 3, the other
// at rows 1 to 4.
bool has_dot_gap(const CjkCharBitmap& image) {
    return has_blank_row(image, image.height() / 4, image.height() / 4 + image.height() / 2);
}

}  // namespace pg::ocr::cjk
