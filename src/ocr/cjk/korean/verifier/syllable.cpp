/*
 * Counts the ink in each column and row of a syllable's bitmap and guesses from the row counts
 * where a horizontal vowel's stroke lies. The constructor takes the counts over the whole image;
 * recounts overwrite them in place, so a test's answer depends on which recounts ran before it.
 * `ink_between` and `run_from` read the pixels instead and don't depend on that order. The bitmap
 * is held by reference and must outlive the syllable.
 */
#include "ocr/cjk/korean/verifier/syllable.h"

#include <algorithm>

namespace pg::ocr::cjk::verifier {

using enum SyllableLayout;

Syllable::Syllable(const CjkCharBitmap& image, const JamoRecord& record)
    : w(image.width()), h(image.height()), image_(image), column_counts_(w), row_counts_(h) {
    // The letters come first, since `find_stroke_row` chooses its rules by layout and vowel; it
    // also needs the row counts filled.
    expect(record);
    recount_columns(w, 0, h);
    find_fullest_column(w);
    for (int y = 0; y < h; ++y) row_counts_[y] = ink_between(0, w - 1, y);
    find_stroke_row();
    stroke_top = stroke_bottom = stroke_row;
}

void Syllable::expect(const JamoRecord& record) {
    layout = record.layout;
    initial = record.initial();
    vowel = record.vowel();
    third = record.at(3);
}

int Syllable::run_from(int x, int y, int dx, int dy) const {
    // Ends at the image's edge because paper lies outside; a step of (0, 0) from an inked pixel
    // would never end.
    int length = 0;
    while (ink(x + length * dx, y + length * dy)) ++length;
    return length;
}

int Syllable::ink_between(int first_x, int last_x, int y) const {
    // Outside the syllable lies paper.
    if (y < 0 || y >= h) return 0;
    // The bitmap stores its top row first, so row 0 here is its row h - 1.
    const std::uint8_t* pixels = image_.row(h - 1 - y);
    int count = 0;
    for (int x = std::max(first_x, 0); x <= std::min(last_x, w - 1); ++x) count += pixels[x] != 0;
    return count;
}

int Syllable::fullest_row(int first, int end) const {
    int most = 0;
    for (int y = first; y < end; ++y) most = std::max(most, row(y));
    return most;
}

int Syllable::fullest_column(int first, int end) const {
    int most = 0;
    for (int x = first; x < end; ++x) most = std::max(most, column(x));
    return most;
}

int Syllable::thinnest_row(int first, int end) const {
    int thinnest = first;
    for (int y = first; y < end; ++y)
        if (row(y) < row(thinnest)) thinnest = y;
    return thinnest;
}

void Syllable::recount_columns(int columns, int first_row, int end_row) {
    // Here the old counts stay, whereas an empty range with a positive end clears them.
    if (end_row <= 0) return;
    const int width = std::min(columns, w);
    std::fill_n(column_counts_.begin(), std::max(width, 0), 0);
    // Row by row, as the pixels lie; rows outside the syllable hold no ink.
    for (int y = std::max(first_row, 0); y < std::min(end_row, h); ++y) {
        const std::uint8_t* pixels = image_.row(h - 1 - y);
        for (int x = 0; x < width; ++x) column_counts_[x] += pixels[x] != 0;
    }
}

int Syllable::recount_left_columns(int first_row, int end_row) {
    // Three fifths rounded up: a width of 32 gives 100 / 5 = 20 columns.
    const int columns = (3 * w + 4) / 5;
    recount_columns(columns, first_row, end_row);
    return columns;
}

void Syllable::find_fullest_column(int columns) {
    column_max = 0;
    for (int x = 0; x < columns; ++x) {
        if (column(x) < column_max) continue;
        column_max = column(x);
        column_max_at = x;
    }
}

// `rows` must not exceed `h`, as the counts are written unchecked. Rows from there up keep their
// old counts.
void Syllable::confine_to(int columns, int rows) {
    find_fullest_column(columns);
    row_max = 0;
    for (int y = 0; y < rows; ++y) {
        row_counts_[y] = ink_between(0, columns - 1, y);
        if (row(y) < row_max) continue;
        row_max = row(y);
        stroke_row = y;
    }
    stroke_top = stroke_bottom = stroke_row;
}

// The fullest row is not always the vowel: a bar of the final below it, or of the initial above it, may be as long.
void Syllable::find_stroke_row() {
    const bool down = ticks_down();
    const double low = (down ? 0.45 : 0.4) * h;
    bool searching = true;
    // `row_max` grows in the loop's step, so `gain` compares a row with those below it, and the
    // maximum still covers all rows once the search has ended.
    for (int y = 0; y < h; row_max = std::max(row_max, row(y++))) {
        const int gain = row(y) - row_max;
        if (!searching) continue;
        if (is(Horizontal) && !down) {
            if (gain > 0 && y < 0.3 * h) stroke_row = y;
        } else if (!is(HorizontalFinal)) {
            if (gain >= 0 && y < 0.75 * h)
                stroke_row = y;
            else if (w < 20 && h > 1.7 * w && row(y) == 0 && row_max > 0.85 * w)
                searching = false;
        } else {
            const bool fuller = gain >= 0 && y < 0.65 * h &&
                                (stroke_row < low || y - stroke_row == 1 || row_max < 0.8 * w || row(y) == w);
            // With w = 40 and a fullest row of 35, a higher row of 33 can still take over.
            const bool nearly_as_full = (row_max != w || (down && w > 50 && gain == -1)) && row_max > 0.85 * w &&
                                        gain >= -2 &&
                                        (down ? stroke_row < low && y < 0.65 * h : stroke_row < 0.5 * h && y < 0.6 * h);
            if (fuller || nearly_as_full || gain >= w / 10 + down)
                stroke_row = y;
            else if (down ? row_max == w && row(y) == 0 && y > 0.5 * h
                          : row_max >= 0.95 * w && row(y) < 0.75 * w && stroke_row > 0.45 * h)
                searching = false;
        }
    }
}

}  // namespace pg::ocr::cjk::verifier
