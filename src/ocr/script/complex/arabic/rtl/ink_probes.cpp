/*
 * Measures the ink in a box of the 1-bit page, row by row and column by column, and answers
 * whether it forms certain shapes. PageInk turns pixels into counts, helpers turn a row into the
 * column where its ink starts or into a yes for a pair of strokes, and the shape tests compare
 * these with fractions of the box's own width and height. Rows run upwards, from `bottom` to
 * `top`. Nothing is kept from one call to the next.
 */
#include "ocr/script/complex/arabic/rtl/ink_probes.h"

#include <algorithm>
#include <optional>

#include "ocr/core/image_ops.h"

namespace pg::ocr::script::arabic {
namespace {

bool is_blocked(const PageInk& ink, int x, int row) {
    // Five rows in a run among the eleven from row - 5 to row + 5 always take in row - 1 or row + 1, so a column
    // with ink in neither of them has no such run.
    if (!ink(x, row - 1) && !ink(x, row + 1)) return false;
    for (int y = row - 5, on_end = 0; y <= row + 5; ++y) {
        on_end = ink(x, y) ? on_end + 1 : 0;
        if (on_end == 5) return true;
    }
    return false;
}

int sampling_step(const LayoutRect& glyph) {
    // A walk by this step sees at least ten rows of a box that is 20 or more high: a height of 35
    // gives a step of 3 and 12 rows.
    return glyph.span_y() >= 20 ? glyph.span_y() / 10 : 1;
}

// The last column up to which a row holds exactly one pixel of ink; `otherwise` for a row without any.
int lead_column(const PageInk& ink, const LayoutRect& glyph, int y, int otherwise) {
    // Ink at columns 3 and 7 gives 6, the column before the second pixel, and ink at 3 and 4 gives
    // 3. A solid stroke thus gives its first column, but a lone pixel gives the last column before
    // `right`.
    for (int x = glyph.left, met = 0; x < glyph.right && (met += ink(x, y)) <= 1; ++x)
        if (met == 1) otherwise = x;
    return otherwise;
}

// Where the second stroke of a row begins, or its lead column when it has only a speck; 0 otherwise.
int column_after_gap(const PageInk& ink, const LayoutRect& glyph, int y) {
    int column = 0;
    bool has_gap = false;
    for (int x = glyph.left, met = 0; x < glyph.right; ++x) {
        met += ink(x, y);
        if (met == 1) column = x;
        if (!ink(x, y) && met > 0) has_gap = true;
        // A blank after two or more pixels clears the column, so that the next ink sets it anew.
        // In a box from 0 to 10, ink at 2, 3, 7, 8 and 9 gives 7; without the pixel at 9 the
        // answer is 0.
        if (!ink(x, y) && met >= 2) column = 0;
        if (ink(x, y) && has_gap && column == 0) column = x;
    }
    return has_gap ? column : 0;
}

// Two strokes of ink in the row, close together.
bool has_dot_pair(const PageInk& ink, const LayoutRect& glyph, int y) {
    // A stroke that fills the last three columns has no blank after it inside the box, so its end
    // is counted here.
    int ends = ink.in_row(y, glyph.right - 3, glyph.right) == 3;
    int gap = 0;
    enum { BeforeGap, InGap, AfterGap } state = BeforeGap;
    for (int x = glyph.left; x < glyph.right; ++x) {
        if (state == InGap && ink(x, y)) state = AfterGap;
        gap += state == InGap;
        // A stroke ends where two blank columns follow, so a hole of one column does not split it.
        // Strokes at 4 to 6 and 9 to 11 make two ends and a gap of 2, which passes at a span of
        // 20, where the limit is 4.
        if (x + 1 >= glyph.right || !ink(x, y) || ink(x + 1, y) || ink(x + 2, y)) continue;
        ++ends;
        if (state == BeforeGap) state = InGap;
    }
    return ends == 2 && gap < glyph.span_x() / 5;
}

}  // namespace

int PageInk::in_row(int y, int left, int end) const {
    if (end <= left) return 0;
    if (y < 0 || y >= height()) return end - left;
    // The columns beyond the page's sides count as ink; on the page a set bit is paper.
    const int first = std::max(left, 0);
    const int last = std::min(end, width());
    if (first >= last) return end - left;
    // The box given to count_ink includes its last column, hence `last - 1`. For the columns from
    // -2 up to 6 this adds 2 for those off the page to the ink in columns 0 to 5.
    return end - left - (last - first) + count_ink(page_, {first, y, last - 1, y});
}

int PageInk::in_column(int x, const LayoutRect& box) const {
    int count = 0;
    for (int y = box.bottom; y < box.top; ++y) count += (*this)(x, y);
    return count;
}

InkStretch RtlLongestInkRun(const PageInk& ink, const LayoutRect& box, int row, InkStretch longest) {
    // The extra turn at `box.right` closes a stretch that reaches the edge. Of equal stretches the
    // first one met stays, and `end` is the column after the stretch.
    for (int x = box.left, length = 0; x <= box.right; ++x) {
        if (x < box.right && is_blocked(ink, x, row)) {
            ++length;
            continue;
        }
        if (length > longest.length) longest = {length, x - length, x, longest.length};
        length = 0;
    }
    return longest;
}

StrokeEdges RtlRowStrokeEdges(const PageInk& ink, const LayoutRect& glyph, int row) {
    StrokeEdges edges;
    // An edge needs paper beside it and two pixels of ink, so specks are passed over. Ink at 12 to
    // 17 in a box from 10 to 20 gives 12 and 17.
    for (int x = glyph.left + 1; x <= glyph.right && edges.left == 0; ++x)
        if (!ink(x - 1, row) && ink(x, row) && ink(x + 1, row)) edges.left = x;
    for (int x = glyph.right; x > glyph.left && edges.right == 0; --x)
        if (!ink(x, row) && ink(x - 1, row) && ink(x - 2, row)) edges.right = x - 1;
    return edges;
}

bool RtlTwoStrokeColumnTest(const PageInk& ink, const LayoutRect& glyph) {
    const int x = (glyph.left + glyph.right) / 2;
    int strokes = 0;
    int gap = 0;
    bool in_gap = false;
    for (int y = glyph.bottom; y < glyph.top; ++y) {
        if (!ink(x, y)) {
            gap += in_gap;
            continue;
        }
        // A stroke's top needs two blank rows above it, so a hole of one row does not split the
        // stroke. One that runs on for two rows past the box is ended at the box's last row.
        const bool is_top = ink(x, y + 1) ? y == glyph.top - 1 && ink(x, y + 2) : !ink(x, y + 2);
        strokes += is_top;
        in_gap = is_top && strokes == 1;
    }
    const int height = glyph.span_y();
    const int right = ink.in_column(glyph.right - glyph.span_x() / 8, glyph);
    const int left = ink.in_column(glyph.left + glyph.span_x() / 8, glyph);
    // At a height of 40 this asks for a gap of 25 rows, 21 rows of ink on the right and 17 on the
    // left; with 30 on the right, the left may have at most 26.
    return strokes == 2 && 10 * gap > 6 * height && right > height / 2 && 5 * left > 2 * height &&
           115 * left < 100 * right;
}

bool RtlRightColumnTest(const PageInk& ink, const LayoutRect& glyph) {
    const int width = glyph.span_x();
    const int height = glyph.span_y();
    const int stem = glyph.right - width / 8;
    int foot = glyph.bottom;
    while (foot < glyph.top && !ink(stem, foot)) ++foot;
    if (10 * ink.in_column(stem, glyph) <= 7 * height || foot <= glyph.bottom + height / 4) return false;

    std::vector<int> bars;
    for (int y = glyph.bottom, step = sampling_step(glyph); y < glyph.top; y += step) {
        if (ink.in_row(y, glyph) <= width / 2) continue;
        bars.push_back(y);
        // Passing over one more sample keeps a bar slightly thicker than the step from being
        // counted twice.
        y += step;
    }
    return bars.size() == 2 && lead_column(ink, glyph, bars[0], 0) < glyph.left + width / 5 &&
           column_after_gap(ink, glyph, bars[1]) > glyph.left + 2 * width / 5 && bars[1] < glyph.bottom + height / 2;
}

bool RtlLeftRunTest(const PageInk& ink, const LayoutRect& glyph) {
    int edge = 0;
    int steady_rows = 0;
    bool has_reached_left = false;
    for (int y = glyph.bottom; y < glyph.top; y += sampling_step(glyph)) {
        int x = glyph.left;
        while (x < glyph.right && !ink(x, y)) ++x;
        if (x == glyph.right) x = edge;
        // Going up, the edge must move left or stay until it reaches the left tenth, and from that
        // row on move right or stay. In a box from 100 to 140, the edges 120, 115, 110, 102, 102,
        // 103 make four steady rows: the first is compared with 0, and the turn to 102 breaks the
        // order.
        has_reached_left |= x < glyph.left + glyph.span_x() / 10;
        steady_rows += has_reached_left ? x >= edge : x <= edge;
        edge = x;
    }
    return steady_rows > 6 && edge < glyph.left + glyph.span_x() / 5;
}

bool RtlFootTest(const PageInk& ink, const LayoutRect& glyph) {
    const int width = glyph.span_x();
    const int height = glyph.span_y();
    if (height <= 4) return false;
    bool has_mark = false;
    std::optional<int> blank_row;
    for (int y = glyph.bottom, below = 0, paired_rows = 0; y < glyph.bottom + height / 5; ++y) {
        const int count = ink.in_row(y, glyph);
        has_mark |= count > width / 5;
        if (has_mark && count == 0 && !blank_row && y > 0) blank_row = y;
        if (blank_row && count > 0 && y - *blank_row < height / 3) return true;
        if (has_mark && count < below && count < width / 2 && has_dot_pair(ink, glyph, y) && ++paired_rows == 2)
            return true;
        below = count;
    }
    return false;
}

bool RtlHeadTest(const PageInk& ink, const LayoutRect& glyph) {
    const int width = glyph.span_x();
    const int height = glyph.span_y();
    const int third = glyph.left + width / 3;
    std::optional<int> blank_row;
    for (int y = glyph.top, most = 0, above = 0, lead = 0; y > glyph.top - height / 3; --y) {
        const int count = ink.in_row(y, glyph);
        lead = lead_column(ink, glyph, y, lead);
        most = std::max(most, count);
        // A mark has to taper off: if its widest row has 8 pixels, the row before a blank one may
        // hold at most 4.
        if (above - count > most / 2) return false;
        const bool suits_proportions = 4 * height < 9 * width || (y < 2 * ink.height() / 3 && height >= 3 * width + 3);
        if (!blank_row && count == 0 && most > width / 5 && (lead > third || (lead == third && suits_proportions)))
            blank_row = y;
        if (blank_row && count > 0 && *blank_row - y < height / 10) return true;
        above = count;
    }
    return false;
}

bool RtlWideRowTest(const PageInk& ink, const LayoutRect& glyph) {
    const int width = glyph.span_x();
    bool has_foot = false;
    bool in_stroke = false;
    for (int y = glyph.bottom, below = 0, leaning_rows = 0; y < glyph.top; y += sampling_step(glyph)) {
        const int count = ink.in_row(y, glyph);
        const int lead = lead_column(ink, glyph, y, below);
        has_foot |= count > 8 * width / 10;
        in_stroke |= has_foot && lead > (glyph.left + glyph.right) / 2 && count < width / 3;
        // The stroke's first row may lie to the right of the row below it, but after one leaning
        // row a step back to the right ends the test.
        if (in_stroke && lead > below && leaning_rows > 0) return false;
        if (in_stroke && lead <= below && ++leaning_rows > 3 && lead > glyph.left + width / 3) return true;
        below = lead;
    }
    return false;
}

}  // namespace pg::ocr::script::arabic
