/*
 * Measures bitmaps through row and column profiles and through the slope of their strokes, to tell
 * look-alikes apart. Row 0 is the lowest, so a scan from row 0 meets the foot of a glyph first.
 * The tests for dots and colons split the rows into inked runs, while the test for one and seven
 * measures the stem, then uses its thickness as the scale for the top stroke and combines both
 * with the slant.
 */
#include "ocr/script/word/context/shape_tests.h"

#include <algorithm>

#include "ocr/script/glyph/ink_profiles.h"

namespace pg::ocr::script {
namespace {

// A stretch of inked rows; `end` is the row above it.
struct RowRun {
    int begin = 0;
    int end = 0;
    int ink = 0;

    int height() const { return end - begin; }
};

// When no ink is left above `row`, begin and end are both the height, and the run has no height
// and no ink.
RowRun run_from(const InkProfile& rows, int row) {
    const int height = static_cast<int>(rows.size());
    while (row < height && rows[row] == 0) ++row;
    RowRun run{row, row};
    while (run.end < height && rows[run.end] > 0) run.ink += rows[run.end++];
    return run;
}

// The lower part of a one or a seven, up to where it suddenly widens.
struct Stem {
    int rows = 0;
    int thickness = 0;  // in tenths of a pixel
};

Stem stem_of(const InkProfile& rows) {
    const int height = static_cast<int>(rows.size());
    int row = 0;
    int ink = 0;
    // The lower half is taken whatever its shape; from there to two thirds a row that triples the
    // ink above it ends the stem. A height of 30 gives 15 to 20 rows.
    for (; row < 2 * height / 3 && (row < height / 2 || rows[row + 1] < 3 * rows[row]); ++row) ink += rows[row];
    return {row, row == 0 ? 0 : 10 * ink / row};
}

// The mean ink of the rows of the top stroke, in tenths of a pixel.
std::optional<int> top_stroke_width(const InkProfile& rows, const Stem& stem) {
    int count = 0;
    int ink = 0;
    int row = static_cast<int>(rows.size()) - 1;
    do {
        // Coming down from the top, thin or fast-growing rows are passed over until the first
        // steady one; after that all rows count. A row narrower than the last by a full stem
        // thickness ends the stroke: with 40 tenths, a drop of 4 pixels.
        if (count > 0 || (rows[row] >= 4 && 10 * (rows[row - 1] - rows[row]) <= 4 * stem.thickness)) {
            ++count;
            ink += rows[row];
        }
        --row;
    } while (row >= stem.rows && 10 * (rows[row + 1] - rows[row]) < stem.thickness);
    return count > 0 ? std::optional(10 * ink / count) : std::nullopt;
}

}  // namespace

Slant vertical_continuity(const GlyphBitmap& bitmap, int rows) {
    int ink = 0;
    int rising = 0;
    int falling = 0;
    // The border is left out so that the diagonal neighbours lie inside the bitmap. An upright bar
    // rises and falls equally and gives about 0; 150 rising and 130 falling among 200 ink pixels
    // give 100.
    for (int y = 1; y < rows - 1; ++y) {
        for (int x = 1; x < bitmap.width() - 1; ++x) {
            if (!bitmap.is_ink(x, y)) continue;
            ++ink;
            rising += bitmap.is_ink(x + 1, y + 1);
            falling += bitmap.is_ink(x + 1, y - 1);
        }
    }
    return {ink > 0 ? 1000 * (rising - falling) / ink : 0, rising};
}

bool looks_like_slash(const GlyphBitmap& bitmap) {
    if (slant_of(bitmap) <= 74) return false;
    const InkProfile margins = column_top_margins(bitmap);
    return std::all_of(margins.begin(), margins.begin() + std::max(1, bitmap.width() / 4),
                       [&](int margin) { return margin >= bitmap.height() / 3; });
}

bool has_dot_on_top(const GlyphBitmap& bitmap) {
    const InkProfile rows = row_ink_counts(bitmap);
    const RowRun stroke = run_from(rows, 0);
    const RowRun dot = run_from(rows, stroke.end);
    // Without a second mark the last test fails, as the empty run has no height. With a third mark
    // the first test fails.
    return dot.end == bitmap.height() && dot.begin - stroke.end >= 2 && 10 * dot.height() > bitmap.height();
}

bool looks_like_colon(const GlyphBitmap& bitmap) {
    const InkProfile rows = row_ink_counts(bitmap);
    const RowRun lower = run_from(rows, 0);
    if (lower.end == bitmap.height()) return false;
    const RowRun upper = run_from(rows, lower.end);
    const int difference = std::abs(upper.height() - lower.height());
    // The smaller mark must hold over four times the difference: 30 and 36 pass, as 30 > 24.
    const bool equal_ink = std::min(lower.ink, upper.ink) > 4 * std::abs(upper.ink - lower.ink);
    return difference <= 2 || (5 * difference < bitmap.height() && equal_ink);
}

bool looks_like_three(const GlyphBitmap& bitmap) {
    const int width = bitmap.width();
    const int height = bitmap.height();
    InkProfile left = row_left_margins(bitmap);
    InkProfile right = row_right_margins(bitmap);
    // The margin of an empty row is the full width, which would pass for a wide opening.
    std::ranges::replace(left, width, 0);
    std::ranges::replace(right, width, 0);

    for (int depth = 0; depth < height / 4 && height - depth > 3; ++depth)
        if (5 * (right[height - depth - 3] - right[height - depth - 1]) > 2 * width) return false;
    int opening = 0;
    for (int depth = 0; depth < height / 3; ++depth) opening += left[height - 1 - depth];
    return 8 * opening >= 17 * width;
}

bool has_empty_row(const GlyphBitmap& bitmap, int first_row, int last_row) {
    for (int y = std::max(first_row, 0); y <= std::min(last_row, bitmap.height() - 1); ++y)
        if (row_ink_runs(bitmap, y) == 0) return true;
    return false;
}

std::optional<OneOrSeven> seven_test(const GlyphBitmap& bitmap, bool italic) {
    // The top stroke is compared with the row below it, so there must be two rows.
    if (bitmap.height() <= 1) return std::nullopt;
    const InkProfile rows = row_ink_counts(bitmap);
    const Stem stem = stem_of(rows);
    const auto top = top_stroke_width(rows, stem);
    if (!top) return std::nullopt;

    const int widest = std::ranges::max(rows);
    // Thickness is in tenths, so the border is a sixth of the height: 5 pixels for 30 rows.
    // Exactly on it a stem is neither bold nor light, and both answers are false.
    const bool bold = stem.thickness > 5 * bitmap.height() / 3;
    const bool light = stem.thickness < 5 * bitmap.height() / 3;
    const bool bold_bar = bold && 530 * widest >= 160 * stem.thickness && *top >= 2 * stem.thickness;
    const bool bold_flag = bold && 530 * widest <= 160 * stem.thickness && *top <= 2 * stem.thickness;
    const Slant slant = vertical_continuity(bitmap, stem.rows + 1);
    if (italic) {
        return OneOrSeven{
            .is_one = slant.per_mille < 200 && (bold_flag || (light && 21 * *top < 70 * stem.thickness)),
            .is_seven = slant.per_mille > 200 && (bold_bar || (light && 21 * *top > 70 * stem.thickness))};
    }
    const int upright = slant.rising < 20 ? 120 : 70;
    return OneOrSeven{
        .is_one = slant.per_mille < upright && (bold_flag || (light && 18 * *top <= 63 * stem.thickness)),
        .is_seven = slant.per_mille > upright && (bold_bar || (light && 18 * *top >= 63 * stem.thickness))};
}

}  // namespace pg::ocr::script
