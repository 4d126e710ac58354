/*
 * Joins the ink of two glyphs, proposes the columns where two letters may have run together, and
 * cuts a glyph at such a column. Rows count upwards from the bottom of a bitmap while boxes lie in
 * the line image, so results are shifted from one to the other. Both the proposal and the cut find
 * the head line from the bitmap and `letter_height`, so they need the same height to agree on it.
 * No state is kept between calls.
 */
#include "ocr/script/complex/devanagari/glyph_ink.h"

#include <algorithm>

#include "ocr/core/run_labeller.h"
#include "ocr/script/glyph/ink_profiles.h"

namespace pg::ocr::script::devanagari {
namespace {

constexpr std::size_t kMostNecks = 5;

struct Rows {
    int bottom = 0;
    int top = 0;
};

// The fullest rows that leave room for a letter below them.
Rows headline_rows(const GlyphBitmap& bitmap, int letter_height) {
    const InkProfile ink = row_ink_counts(bitmap);
    // With a letter height of 40 the search starts at row 30, or at the top row of a lower bitmap,
    // so a full row near the foot is not taken for the head line.
    const int lowest = std::min(3 * letter_height / 4, bitmap.height() - 1);
    const int fullest = static_cast<int>(std::max_element(ink.begin() + lowest, ink.end()) - ink.begin());
    // A row belongs to the bar while it has more than two thirds of the fullest row's ink and lies
    // less than a fifth of the letter height from it.
    const auto is_bar = [&](int y) {
        return y >= 0 && y < bitmap.height() && 3 * ink[y] > 2 * ink[fullest] &&
               5 * std::abs(y - fullest) < letter_height;
    };
    Rows rows{fullest, fullest};
    while (is_bar(rows.bottom - 1)) --rows.bottom;
    while (is_bar(rows.top + 1)) ++rows.top;
    return rows;
}

}  // namespace

GlyphInk trimmed(const GlyphBitmap& bitmap, const GlyphBox& box) {
    const GlyphBox ink = bitmap.ink_bounds();
    return {{box.left + ink.left, box.bottom + ink.top, box.left + ink.right, box.bottom + ink.bottom},
            bitmap.cropped(ink)};
}

GlyphInk merged_bitmap(const GlyphInk& left, const GlyphInk& right) {
    const GlyphBox box = united(left.box, right.box);
    GlyphBitmap bitmap(box.width(), box.height());
    for (const GlyphInk* part : {&left, &right})
        bitmap.add_ink(part->bitmap, part->box.left - box.left, part->box.bottom - box.bottom);
    return {box, std::move(bitmap)};
}

std::vector<int> neck_columns(const GlyphBitmap& bitmap, int letter_height) {
    // `margin` is at least as large as `reach`, 12 against 5 at a height of 40, which keeps `x +
    // reach` inside the profiles.
    const int margin = std::max(2, 3 * letter_height / 10);
    const int reach = std::max(1, letter_height / 8);
    const Rows bar = headline_rows(bitmap, letter_height);
    const GlyphBitmap body =
        bitmap.cropped({0, std::max(0, bar.bottom - 2), bitmap.width() - 1, std::max(0, bar.top - letter_height)});
    const InkProfile counts = column_ink_counts(body);
    const InkProfile spans = column_ink_spans(body);
    // In the order below, a weight of 6 with 60 at `reach` to its right scores 18 - 60 = -42 and
    // comes before 6 followed by 6, which scores 12.
    const auto weight = [&](int x) { return counts[x] + spans[x]; };

    std::vector<int> columns;
    for (int x = margin; x < std::ssize(counts) - margin; ++x) {
        if (2 * counts[x] < letter_height) columns.push_back(x);
    }
    // The end of a thin link comes before its middle: that is where the next letter begins.
    std::ranges::stable_sort(columns, {}, [&](int x) { return 3 * weight(x) - weight(x + reach); });
    std::vector<int> necks;
    for (const int x : columns) {
        // The necks stay in order of merit, not from left to right; a column within `reach` of a
        // better one counts as the same neck.
        const bool is_apart = std::ranges::all_of(necks, [&](int neck) { return std::abs(neck - x) > reach; });
        if (is_apart && necks.size() < kMostNecks) necks.push_back(x);
    }
    return necks;
}

std::array<GlyphInk, 2> cut_glyph(const GlyphInk& glyph, int column, int letter_height) {
    const GlyphBitmap& whole = glyph.bitmap;
    const int marks_from = std::min(whole.height(), headline_rows(whole, letter_height).top + 2 + letter_height / 24);
    std::array<GlyphBitmap, 2> sides;
    sides.fill(GlyphBitmap(whole.width(), whole.height()));
    // Up to the marks, the columns before `column` go to the left side and the others to the right.
    const int split = std::clamp(column, 0, whole.width());
    for (int y = 0; y < marks_from; ++y) {
        const auto row = whole.row(y);
        std::copy(row.begin(), row.begin() + split, sides[0].row(y).begin());
        std::copy(row.begin() + split, row.end(), sides[1].row(y).begin() + split);
    }

    const Labelling marks = label_components(whole.pixels().subspan(marks_from * whole.width()), whole.width(),
                                             whole.height() - marks_from);
    // The first run listed for a component fixes its side by its middle column, and its later runs
    // follow even where they cross the cut.
    std::vector<int> foot(marks.components.size(), -1);
    for (const InkRun& run : marks.runs) {
        if (foot[run.component] < 0) foot[run.component] = (run.first + run.last) / 2;
        std::ranges::fill(
            sides[foot[run.component] >= column].row(marks_from + run.row).subspan(run.first, run.length()), 1);
    }
    return {trimmed(sides[0], glyph.box), trimmed(sides[1], glyph.box)};
}

}  // namespace pg::ocr::script::devanagari
