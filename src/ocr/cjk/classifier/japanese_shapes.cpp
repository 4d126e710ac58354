/*
 * Tells look-alike characters apart by probing the outline of a bitmap. Walks from an edge to the
 * first run of ink yield depths and stroke widths, and the public tests compare these with limits
 * scaled mostly to the image's size. They keep no state between calls.
 */
#include "ocr/cjk/classifier/japanese_shapes.h"

#include <algorithm>
#include <vector>

#include "ocr/cjk/classifier/ink_measures.h"

namespace pg::ocr::cjk {
namespace {

// The first run of ink that a walk meets, counted in steps. Without ink, both ends are the walk's length.
struct FirstRun {
    int start;
    int end;  // the first step past the run

    int length() const { return end - start; }
};

// The walk starts on (x, y) itself and takes at most `steps` pixels. Blank, blank, ink, ink, blank
// gives start 2, end 4 and length 2.
FirstRun first_run(const CjkCharBitmap& image, int x, int y, int dx, int dy, int steps) {
    const auto ink_at = [&](int step) { return image.is_ink(x + step * dx, y + step * dy); };
    FirstRun run{};
    while (run.start < steps && !ink_at(run.start)) ++run.start;
    run.end = run.start;
    while (run.end < steps && ink_at(run.end)) ++run.end;
    return run;
}

FirstRun from_left(const CjkCharBitmap& image, int y) {
    return first_run(image, 0, y, 1, 0, image.width());
}
FirstRun from_right(const CjkCharBitmap& image, int y) {
    return first_run(image, image.width() - 1, y, -1, 0, image.width());
}
FirstRun from_top(const CjkCharBitmap& image, int x, int rows) {
    return first_run(image, x, 0, 0, 1, rows);
}
// Counts upwards, so `start` is the blank height under the ink; a small `rows` confines the walk
// to the foot.
FirstRun from_bottom(const CjkCharBitmap& image, int x, int rows) {
    return first_run(image, x, image.height() - 1, 0, -1, rows);
}

int ink_in_rectangle(const CjkCharBitmap& image, int left, int top, int width, int height) {
    int ink = 0;
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x) ink += image.is_ink(x, y);
    return ink;
}

bool has_even_top(const CjkCharBitmap& image) {
    int thinnest = image.width();
    int thickest = 0;
    for (int y = 0; y < image.height() / 4; ++y) {
        const int ink = ink_in_row(image, y);
        if (ink == 0) continue;
        thinnest = std::min(thinnest, ink);
        thickest = std::max(thickest, ink);
    }
    // Blank rows were skipped. A top quarter without ink passes too, as 0 less the width is
    // negative.
    return thickest - thinnest <= 5;
}

// Climbs from the foot's longest row while the runs shrink, and answers the last row that was shorter.
int row_where_foot_meets_stem(const std::vector<FirstRun>& rows, int longest_row) {
    int found = longest_row;
    int equal_rows = 0;
    for (int k = longest_row + 1; k < std::ssize(rows); ++k) {
        const int length = rows[k].length();
        // The third repeat of a length marks the stem: lengths 9, 7, 4, 4, 4, 4 stop at the last
        // and answer the first row of 4. A row without ink is passed over, but restarts the count.
        equal_rows = length == rows[found].length() ? equal_rows + 1 : 0;
        if (length > rows[found].length() || equal_rows == 3) break;
        if (length > 0 && length < rows[found].length()) found = k;
    }
    return found;
}

// The foot thickens again towards its tip, like the ball of a "j".
bool foot_ends_in_a_ball(const CjkCharBitmap& image, int first_column, int rows) {
    int x = first_column;
    int thinnest = from_bottom(image, x, rows).length();
    // Goes left while the foot gets no thicker; what remains is searched for the ball. Thicknesses
    // 4, 3, 2, 3, 5 give 5 - 2 = 3, which is a ball. A foot that does not thicken leaves
    // `thickest` at 0 and fails.
    for (; x >= 0 && from_bottom(image, x, rows).length() <= thinnest; --x)
        thinnest = from_bottom(image, x, rows).length();
    int thickest = 0;
    for (; x >= 0; --x) thickest = std::max(thickest, from_bottom(image, x, rows).length());
    return thickest - thinnest >= 3;
}

// How far the underside of the foot climbs from left to right around a column.
int rise_of_underside(const CjkCharBitmap& image, int column, int rows) {
    const auto depth = [&](int x) {
        const FirstRun run = from_bottom(image, x, rows);
        // Without ink the walk would report its full length as depth, so 0 is used instead.
        return run.length() > 0 ? run.start : 0;
    };
    // One step to the right may climb 0 to 3 pixels. Depths 0, 1, 1, 2, 4, 9 around column 2 reach
    // from column 0 to column 4, a rise of 4.
    const auto climbs_gently = [&](int x) { return depth(x + 1) >= depth(x) && depth(x + 1) - depth(x) <= 3; };
    int left = column;
    while (left > 0 && depth(left) > 0 && climbs_gently(left - 1)) --left;
    int right = column;
    while (right + 1 < image.width() && climbs_gently(right)) ++right;
    return depth(right) - depth(left);
}

int long_runs_in_column(const CjkCharBitmap& image, int x, int rows) {
    int runs = 0;
    // Needs two pixels of ink in a row, so single specks do not count as strokes.
    for (int y = 0; y + 1 < rows; ++y) runs += !image.is_ink(x, y - 1) && image.is_ink(x, y) && image.is_ink(x, y + 1);
    return runs;
}

}  // namespace

bool is_greater_sign(const CjkCharBitmap& image) {
    const int first = image.width() / 5;
    const int end = 4 * image.width() / 5;
    const int deepest = 2 * image.height() / 3;
    // Both outer edges must close in from left to right without turning back. At width 20 this
    // compares columns 4 to 15 and asks for a gain of at least (16 - 4) / 3 = 4 pixels.
    for (const auto scan : {from_top, from_bottom}) {
        const auto depth = [&](int x) { return scan(image, x, deepest).start; };
        for (int x = first + 1; x < end; ++x)
            if (depth(x) < depth(x - 1)) return false;
        if (depth(end - 1) - depth(first) < (end - first) / 3) return false;
    }

    const auto notch = [&](int y) { return std::min(from_left(image, y).start, deepest); };
    bool fell = false;
    int tip = notch(image.height() / 5);
    for (int y = image.height() / 5 + 1; y < 4 * image.height() / 5; ++y) {
        // Once the left outline has turned back it may not go in again: 2, 5, 9, 6, 3 gets
        // through, 2, 5, 3, 6 does not.
        if (fell && notch(y) > notch(y - 1)) return false;
        fell = fell || notch(y) < notch(y - 1);
        tip = std::max(tip, notch(y));
    }
    return fell && 2 * tip >= image.width();
}

// Also true when the one run lies wholly on one side of the middle: at width 10, ink in columns 0
// to 3 gives 2 * 4 < 10. A blank middle row counts as split.
bool is_split_at_middle_row(const CjkCharBitmap& image) {
    const int middle = image.height() / 2;
    const FirstRun run = from_left(image, middle);
    return ink_runs_in_row(image, middle) != 1 || 2 * run.start > image.width() || 2 * run.end < image.width();
}

bool leans_like_comma(const CjkCharBitmap& image) {
    // With an odd side the quarters leave out the middle row or column.
    const int width = image.width() / 2;
    const int height = image.height() / 2;
    const int right = image.width() - width;
    const int bottom = image.height() - height;
    const int top_left = ink_in_rectangle(image, 0, 0, width, height);
    const int top_right = ink_in_rectangle(image, right, 0, width, height);
    const int bottom_left = ink_in_rectangle(image, 0, bottom, width, height);
    const int bottom_right = ink_in_rectangle(image, right, bottom, width, height);
    // About two fifths of a quarter's area, but at least 2: a 10 x 12 image has quarters of 30
    // pixels and a margin of 12.
    const int margin = std::max(4 * (width * image.height() / 2) / 10, 2);
    return top_left - bottom_left >= margin && bottom_right - bottom_left >= margin && bottom_right - top_right >= 2 &&
           top_left >= top_right;
}

bool has_two_strokes(const CjkCharBitmap& image) {
    const int height = image.height();
    // The ink check comes first because a blank row would pass as split.
    if (ink_in_row(image, height / 2) > 0 && is_split_at_middle_row(image)) return true;
    return ink_runs_in_row(image, height / 3) >= 2 || ink_runs_in_row(image, 2 * height / 3) >= 2;
}

bool is_closing_corner(const CjkCharBitmap& image) {
    if (!has_even_top(image)) return false;

    const int foot_rows = image.height() / 3;
    std::vector<FirstRun> rows;  // from the bottom row up
    int longest = 0;
    for (int k = 0; k < foot_rows; ++k) {
        rows.push_back(from_right(image, image.height() - 1 - k));
        // On a tie the upper row wins, so the climb to the stem starts from the top of an even
        // foot.
        if (rows[k].length() >= rows[longest].length()) longest = k;
    }
    // No row of the foot reaches past half the width, so there is no hook to examine. An image
    // under three rows high ends here too.
    if (rows.empty() || 2 * rows[longest].length() <= image.width()) return true;

    const FirstRun stem = rows[row_where_foot_meets_stem(rows, longest)];
    // Steps count from the right edge: at width 20 a run ending at step 6 has its left pixel in
    // column 14.
    const int stem_left = image.width() - stem.end;
    // The stem has to start within two columns of the foot's right end and leave room on its left
    // for the walks that follow.
    if (stem.start - rows[longest].start > 2 || stem_left <= 4) return false;
    return !foot_ends_in_a_ball(image, stem_left - 1, foot_rows) && rise_of_underside(image, stem_left, foot_rows) < 4;
}

HookShape hook_shape(const CjkCharBitmap& image) {
    // Stands for "no row qualified". It makes the differences below negative, so neither a bar nor
    // a foot is reported.
    constexpr int kNoRow = 9999;
    const auto length = [&](int y) { return std::max(from_left(image, y).length(), 1); };
    const auto continues_row_above = [&](int y) {
        const FirstRun run = from_left(image, y);
        const FirstRun above = from_left(image, y - 1);
        // The two runs must share at least two columns to belong to one stroke.
        return std::min(run.end, above.end) - 1 > std::max(run.start, above.start);
    };
    const auto thinnest_stem = [&](int first, int end) {
        int thinnest = kNoRow;
        for (int y = first; y < end; ++y)
            if (continues_row_above(y)) thinnest = std::min(thinnest, length(y));
        return thinnest;
    };

    const int height = image.height();
    const int lowest_bar = 2 * height / 3;
    if (lowest_bar > height / 4) {
        int bar = lowest_bar;
        for (int y = lowest_bar; y > height / 4; --y)
            if (length(y) > length(bar)) bar = y;
        // Compares the longest run between a quarter and two thirds of the height with the stem
        // below it: a bar of 12 over a stem of 4 differs by 8 and counts.
        if (length(bar) - thinnest_stem(bar + 1, std::min(lowest_bar, bar + length(bar) / 2)) >= 3)
            return HookShape::Barred;
    }

    int widest = 0;
    for (int y = height - height / 5; y < height; ++y) widest = std::max(widest, length(y));
    return widest - thinnest_stem(height - height / 5, height) <= 2 ? HookShape::OpeningCorner : HookShape::Footed;
}

int middle_column_runs(const CjkCharBitmap& image) {
    const int middle = image.width() / 2;
    const int runs = ink_runs_in_column(image, middle);
    // A first run below the top quarter counts as though another lay above it: at height 20, runs
    // from rows 8 and 17 give 3. A blank column stays at 0.
    const bool starts_late = runs > 0 && 4 * from_top(image, middle, image.height()).start > image.height();
    return runs + starts_late;
}

bool is_single_arc(const CjkCharBitmap& image) {
    const int width = image.width();
    if (10 * width < 15 * image.height()) return false;
    if (pieces_larger_than(image, 5).size() >= 2) return false;
    if (10 * width == 15 * image.height()) return true;

    const auto depth_from_right = [&](int y) {
        // Asks for two pixels of ink side by side, so a lone pixel does not move the outline.
        int x = width - 1;
        while (x >= width / 2 && !(image.is_ink(x, y) && image.is_ink(x - 1, y))) --x;
        return width - 1 - x;
    };
    // Down the upper half the right outline may stay or move outwards, as an arch does, but not
    // move in.
    for (int y = 1; y < image.height() / 2; ++y)
        if (depth_from_right(y) > depth_from_right(y - 1)) return false;
    return true;
}

bool has_sun_on_the_left(const CjkCharBitmap& image) {
    const int columns = 4 * image.width() / 10;
    const auto is_solid = [&](int x, int rows) { return ink_in_rectangle(image, x, 0, 1, rows) > image.height() / 2; };
    int start = 0;
    while (start < columns && !is_solid(start, image.height())) ++start;
    while (start < columns && is_solid(start, image.height())) ++start;
    // Past this point `start` is the column after the left stroke, so `start - 1` is a valid
    // column.
    if (start >= columns) return false;

    // The row of the left stroke's lowest ink. As an exclusive end it leaves that row out of the
    // counts below.
    const int rows = image.height() - 1 - from_bottom(image, start - 1, image.height()).start;
    int end = start;
    int barred = 0;
    for (; end < columns && !is_solid(end, rows); ++end) barred += long_runs_in_column(image, end, rows) > 2;
    const int half = (end - start - 1) / 2;
    // Seven columns between the strokes need (7 - 1) / 2 = 3 with three or more bars. Two columns
    // would give 0, so 2 is asked for instead.
    return end < columns && barred >= (half < 1 ? 2 : half);
}

bool has_level_foot(const CjkCharBitmap& image) {
    int stem = image.width() - 1;
    while (stem > 0 && ink_in_column(image, stem) <= image.height() / 2) --stem;
    // No column is more than half ink, or just the first may be, so no foot can be measured.
    if (stem <= 0) return false;
    // A fifth of the way back from the right edge. The clamp keeps the column inside the image
    // when the stem is close to that edge.
    const int tip = std::min(image.width() - (image.width() - stem) / 5, image.width() - 1);
    const auto depth = [&](int x) { return from_bottom(image, x, image.height()).start; };
    // The underside may rise one pixel in four: with the stem at column 10 and the tip at 18, up
    // to 2 pixels.
    return 4 * (depth(tip) - depth(stem)) <= tip - stem;
}

}  // namespace pg::ocr::cjk
