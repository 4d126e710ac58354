/*
 * Measures ink to show where a glyph may be two letters, and shears italics upright. Row 0 is the
 * bottom row, so "lower" parts start at 0. extend_box changes its glyph; the other functions only
 * read bitmaps and keep no state. rate_split first finds the mean stroke and then judges by it how
 * thin a neck must be, while the remaining tests compare ink counts by row or column against
 * fractions of the glyph's size.
 */
#include "ocr/script/repair/split/split_shapes.h"

#include "base/vectorised.h"

#include "ocr/script/classify/script_traits.h"
#include "ocr/script/glyph/ink_profiles.h"

namespace pg::ocr::script {
namespace {

// The lean of italics, about 15 degrees, in columns a row.
constexpr int kUnit = 65536;
// In units of 1/65536 column: about 0.268 of a column a row, so 15 rows shift the ink by 4
// columns.
constexpr int kSlant = 17560;

// Moves each row right in proportion to its distance below `still_row`. Every pixel covers both columns that it falls
// between, so that strokes stay whole.
GlyphBitmap sheared(const GlyphBitmap& bitmap, int still_row, int width) {
    GlyphBitmap upright(width, bitmap.height());
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
            // Fixed point, in 64 bits because kUnit * x alone overflows an int from column 32768.
            // With still_row 10, the pixel at x = 3, y = 6 lands at 4.07 and so inks columns 4 and
            // 5.
            const long long position = 1LL * kSlant * (still_row - y) + 1LL * kUnit * x;
            const int column = static_cast<int>(position / kUnit);
            // The sign is tested on the position, since division rounds towards zero and would
            // bring ink from just left of the edge into column 0. The last column is refused
            // because column + 1 is inked too.
            if (position < 0 || column >= width - 1 || !bitmap.is_ink(x, y)) continue;
            upright.set_ink(column, y);
            upright.set_ink(column + 1, y);
        }
    }
    return upright;
}

InkProfile column_ink_in_rows(const GlyphBitmap& bitmap, int bottom, int end) {
    InkProfile ink = column_ink_counts(bitmap.cropped({0, end - 1, bitmap.width() - 1, bottom}));
    // Keeps one entry a column even when the range of rows is empty, so that callers can index by
    // column.
    ink.resize(bitmap.width());
    return ink;
}

InkProfile lower_column_ink(const GlyphBitmap& bitmap) {
    return column_ink_in_rows(bitmap, 0, 2 * bitmap.height() / 3);
}

bool any_between(const InkProfile& profile, int first, int end, auto holds) {
    // Windows may reach past either end of the profile; they are clipped, and an empty one holds
    // nothing.
    for (int i = std::max(0, first); i < std::min<int>(end, profile.size()); ++i)
        if (holds(profile[i])) return true;
    return false;
}

// From each ink pixel, at most seven pixels are looked at to either side, and never the first column.
// `beyond_edge` is what a run gains on a side where it reaches the edge of the span.
int mean_short_run(const GlyphBitmap& span, int first_column, int beyond_edge) {
    constexpr int kLongestStroke = 7;
    int sum = 0;
    int count = 0;
    for (int y = 0; y < span.height(); ++y) {
        const auto row = span.row(y);
        for (int start = 0, end = 0; start < span.width(); start = ++end) {
            while (end < span.width() && row[end]) ++end;
            if (end == start) continue;  // paper
            // Clear of both edges and of the first column, a run needs no count pixel by pixel: up to seven pixels
            // long, each of its pixels sees the whole run; longer, its two end pixels see seven and the others more.
            if (const int length = end - start; start >= std::max(2, first_column) && end < span.width()) {
                // The mean is taken over pixels, so longer runs weigh more: runs of 3 and 5 give
                // (9 + 25) / 8 = 4.
                sum += length <= kLongestStroke ? length * length : 2 * kLongestStroke;
                count += length <= kLongestStroke ? length : 2;
                continue;
            }
            const int left_stop = std::max(start - 1, 1 - beyond_edge);
            // In a span 16 wide, a run over columns 12 to 15 measures 3 from column 13 when
            // beyond_edge is 0, and 4 when it is 1.
            const int right_stop = std::min(end, span.width() - 1 + beyond_edge);
            // Pixels left of first_column are not counted themselves, though a run that crosses it
            // keeps its length on that side.
            for (int x = std::max(start, first_column); x < end; ++x) {
                const int to_left = x < 2 ? 0 : std::min(x - left_stop, kLongestStroke);
                const int to_right = x == span.width() - 1 ? 0 : std::min(right_stop - x, kLongestStroke);
                const int run = to_left + to_right - 1;
                sum += run <= kLongestStroke ? run : 0;
                count += run <= kLongestStroke;
            }
        }
    }
    return count == 0 ? 0 : sum / count;
}

PG_VECTORISED InkProfile longest_vertical_runs(const GlyphBitmap& bitmap) {
    InkProfile longest(bitmap.width());
    InkProfile runs(bitmap.width());
    for (int y = 0; y < bitmap.height(); ++y) {
        const auto row = bitmap.row(y);
        for (std::size_t x = 0; x < row.size(); ++x) {
            // Multiplying by the pixel, 1 for ink and 0 for paper, extends or resets the run
            // without a branch. This relies on ink being stored as exactly 1.
            runs[x] = (runs[x] + 1) * row[x];
            longest[x] = std::max(longest[x], runs[x]);
        }
    }
    return longest;
}

bool has_neck(const GlyphBitmap& span, int first_column, int stroke) {
    const InkProfile runs = longest_vertical_runs(span);
    const int reach = span.width() / 10;
    for (int x = first_column + span.width() / 4; x < 3 * span.width() / 4; ++x) {
        if (runs[x] <= (stroke + 1) / 2) return true;
        // Accepts a run one pixel over the limit above if thicker ink stands close by on both
        // sides. With a stroke of 6, a run of 4 needs 8 or more to the left and 7 or more to the
        // right. For an odd stroke both limits are equal, so this adds nothing.
        const bool is_pinched = runs[x] == (stroke + 2) / 2 &&
                                any_between(runs, x - reach, x, [&](int run) { return run >= 4 * stroke / 3; }) &&
                                any_between(runs, x + 1, x + reach, [&](int run) { return run >= 6 * stroke / 5; });
        if (is_pinched) return true;
    }
    return false;
}

}  // namespace

void extend_box(GlyphNode& glyph) {
    const int top_row = glyph.bitmap.height() - 1;
    // Holding the top row still makes the other rows move right, so no ink falls off the left. The
    // bottom row moves furthest, which sets the added width: 8 columns for 31 rows.
    glyph.bitmap = sheared(glyph.bitmap, top_row, glyph.bitmap.width() + top_row * kSlant / kUnit);
    const GlyphBox ink = glyph.bitmap.ink_bounds();
    if (ink.width() > 1) glyph.bitmap = glyph.bitmap.cropped({ink.left, top_row, ink.right, 0});
    // The box and the pixel count must follow the new bitmap, as pieces are later placed by column
    // from box.left.
    glyph.box.right = glyph.box.left + glyph.bitmap.width() - 1;
    glyph.pixelCount = glyph.bitmap.ink_count();
}

StrokeMeasure rate_split(const GlyphBitmap& image, const GlyphBox& box, bool italic, Script script) {
    constexpr int kGrid = 8;
    // Widens the span to multiples of 8, so it may take in a neighbour's ink: a box from 13 to 30
    // gives columns 8 to 31. The offset of 5 is passed on as the first column to measure.
    const int left = box.left / kGrid * kGrid;
    const int end = (box.right + kGrid - 1) / kGrid * kGrid;
    GlyphBitmap span = image.cropped({left, box.top - 1, end - 1, box.bottom});
    if (italic) span = sheared(span, span.width() - 1, span.width());
    const int stroke = mean_short_run(span, box.left - left, script_traits(script).stroke_run_beyond_edge);
    return {stroke, stroke > 3 && has_neck(span, box.left - left, stroke)};
}

bool right_stem_gap(const GlyphBitmap& bitmap) {
    // The maximum below needs at least one row.
    if (bitmap.empty()) return false;
    const int height = bitmap.height();
    const InkProfile ink = row_ink_counts(bitmap.cropped({3 * bitmap.width() / 4, height - 1, bitmap.width() - 1, 0}));
    // If the fullest row has 9 pixels, a row with 2 or fewer is a gap. The bottom quarter and top
    // eighth are not searched.
    const int weak = std::ranges::max(ink) / 3;
    return any_between(ink, height / 4, 7 * height / 8, [&](int count) { return count < weak; });
}

bool thin_middle_column(const GlyphBitmap& bitmap, int stroke) {
    return any_between(lower_column_ink(bitmap), bitmap.width() / 4, 3 * bitmap.width() / 4,
                       [&](int count) { return count < (stroke + 1) / 2; });
}

bool lower_run_wide(const GlyphBitmap& bitmap, int column) {
    const int width = bitmap.width();
    const InkProfile ink = column_ink_in_rows(bitmap, bitmap.height() / 2, bitmap.height());
    int run = 0;
    // Both walks start at `column`, which must lie inside the bitmap, and stop at paper or at the
    // outer quarters.
    for (int x = column; x > width / 4 && ink.at(x) > 0; --x) ++run;
    for (int x = column; x < 3 * width / 4 && ink.at(x) > 0; ++x) ++run;
    return run > width / 4;
}

std::optional<int> find_repeat_period(const GlyphBitmap& bitmap) {
    const InkProfile ink = lower_column_ink(bitmap);
    int period = bitmap.width() / 2;
    int most_alike = 0;
    // Picks the shift with the most matching columns, by count and not by share; a tie keeps the
    // larger shift. As shift is at most half the width, x + shift stays in range.
    for (int shift = bitmap.width() / 2; shift > bitmap.width() / 5; --shift) {
        int alike = 0;
        for (int x = 0; x < shift; ++x) alike += std::abs(ink[x] - ink[x + shift]) < 4;
        if (alike <= most_alike) continue;
        most_alike = alike;
        period = shift;
    }

    int equal = 0;
    int compared = 0;
    for (int y = bitmap.height() / 2; y < bitmap.height(); ++y)
        for (int x = 0; x < period; ++x, ++compared) equal += bitmap.is_ink(x, y) == bitmap.is_ink(x + period, y);
    // The lower rows chose the period; the upper half must confirm it pixel by pixel. With 15 rows
    // and a period of 8, 101 of 120 pixels must agree. A period of 0 compares nothing and gives no
    // result.
    return compared > 0 && 100 * equal >= 84 * compared ? std::optional(period) : std::nullopt;
}

}  // namespace pg::ocr::script
