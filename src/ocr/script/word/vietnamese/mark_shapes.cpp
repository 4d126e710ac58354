/*
 * Judges from pixels which mark stands over a letter, and thins glyphs. The tests that follow a
 * stroke let a Stroke copy the glyph, trace a path of ink from the upper part, and measure the box
 * or picture of the visited pixels by corners, margins or symmetry. Rows count from the bottom, so
 * y grows upward. A trace cannot tell where the mark ends and may run on into the letter, which is
 * why several tests limit the height or place of what it visited.
 */
#include "ocr/script/word/vietnamese/mark_shapes.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "ocr/script/glyph/ink_profiles.h"
#include "ocr/script/word/context/shape_tests.h"

namespace pg::ocr::script {
namespace {

struct Point {
    int x = 0;
    int y = 0;
};

// Clockwise from the right.
constexpr std::array<Point, 8> kSteps{{{1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}}};
constexpr int kRightward = 0;
constexpr int kDownward = 2;
constexpr int kLeftward = 4;

// Marks are looked for from this row up.
int mark_floor(const GlyphBitmap& glyph) {
    return 3 * glyph.height() / 4;
}

// The pixels of a glyph that traces have visited.
class Stroke {
public:
    explicit Stroke(const GlyphBitmap& glyph) : ink_(glyph), visited_(glyph.width(), glyph.height()) {}

    // Follows one path of ink. The start counts as ink even where it is paper.
    void trace_stroke(Point at, int direction) {
        // A start outside the glyph visits nothing. The walk ends at the first pixel with no
        // unvisited ink around it and does not go back to try other branches.
        for (bool moved = ink_.contains(at.x, at.y); moved;) {
            ink_.set_ink(at.x, at.y);
            visited_.set_ink(at.x, at.y);
            moved = false;
            for (int turn = 0; turn < 8 && !moved; ++turn) {
                const int heading = (direction + turn) % 8;
                const Point next{at.x + kSteps[heading].x, at.y + kSteps[heading].y};
                moved = ink_.is_ink(next.x, next.y) && !visited_.is_ink(next.x, next.y);
                if (!moved) continue;
                at = next;
                // The next search begins at the pixel just left and turns clockwise: after a step
                // to the right it tries left, upper left, up and so on.
                direction = (heading + 4) % 8;
            }
        }
    }

    void trace_from_top_left() { trace_from_top(0, ink_.width(), 1, kLeftward); }
    void trace_from_top_right() { trace_from_top(ink_.width() - 1, 0, -1, kRightward); }

    void trace_from_right_edge() {
        for (int x = ink_.width() - 1; x > 0; --x)
            for (int y = mark_floor(ink_); y < ink_.height(); ++y)
                if (ink_.is_ink(x, y)) return trace_stroke({x, y}, kDownward);
    }

    bool empty() const { return visited_.ink_count() == 0; }
    GlyphBox box() const { return visited_.ink_bounds(); }
    // All the ink under the box.
    GlyphBitmap picture() const { return ink_.cropped(box()); }

private:
    void trace_from_top(int first_x, int end_x, int step, int direction) {
        const int floor = mark_floor(ink_);
        // The topmost ink wins, and within a row the ink nearest the starting side. Ink first met
        // on the floor row starts the trace one row lower: with a floor of 30, at row 29.
        for (int y = ink_.height() - 1; y >= floor; --y)
            for (int x = first_x; x != end_x; x += step)
                if (ink_.is_ink(x, y)) return trace_stroke({x, y == floor ? y - 1 : y}, direction);
        // This start lies one column outside the glyph, so nothing is visited and the stroke stays
        // empty.
        trace_stroke({end_x, floor - 1}, direction);
    }

    GlyphBitmap ink_;
    GlyphBitmap visited_;
};

// The paper in a corner: the rows' margins from one end, up to the first row that has none.
int corner_area(auto first_margin, auto last_margin) {
    int area = 0;
    for (; first_margin != last_margin && *first_margin > 0; ++first_margin) area += *first_margin;
    return area;
}

// A slanting stroke leaves two opposite corners of its box empty, and fills the other two.
bool has_clear_corners(const GlyphBitmap& mark) {
    const InkProfile left = row_left_margins(mark);
    const InkProfile right = row_right_margins(mark);
    using Corners = std::pair<int, int>;
    // Profiles run from the bottom row up, so rbegin starts in a top corner. A falling stroke
    // leaves the top right and bottom left open.
    const Corners falling{corner_area(right.rbegin(), right.rend()), corner_area(left.begin(), left.end())};
    const Corners rising{corner_area(left.rbegin(), left.rend()), corner_area(right.begin(), right.end())};
    const int area = mark.width() * mark.height();
    const auto leaves_open = [&](Corners open, Corners filled) {
        return 8 * std::max(open.first, open.second) > area && 8 * std::max(filled.first, filled.second) < area &&
               open.first + open.second > 2 * (filled.first + filled.second);
    };
    return leaves_open(falling, rising) || leaves_open(rising, falling);
}

struct Patch {
    int pixels = 0;
    int paper = 0;

    // Callers must rule out a patch of no pixels first, as that is the divisor. The division drops
    // the fraction, so at least 91 per cent must be paper.
    bool is_blank() const { return 100 * paper / pixels > 90; }
};

Patch patch_of(const GlyphBitmap& mark, auto contains) {
    Patch patch;
    for (int y = 0; y < mark.height(); ++y) {
        for (int x = 0; x < mark.width(); ++x) {
            if (!contains(x, y)) continue;
            ++patch.pixels;
            patch.paper += !mark.is_ink(x, y);
        }
    }
    return patch;
}

Patch lower_right_triangle(const GlyphBitmap& mark) {
    // The corner below a line from the middle of the bottom edge to the middle of the right one:
    // in a 10 by 10 mark y < x - 5, which makes 10 pixels.
    return patch_of(mark, [&](int x, int y) { return 2 * mark.width() * y < mark.height() * (2 * x - mark.width()); });
}

// The share of pixels that equal their mirror image, in per cent; 0 when there is nothing to compare.
int symmetry(const GlyphBitmap& glyph, const GlyphBox& area) {
    int pairs = 0;
    int equal = 0;
    for (int y = area.bottom; y <= area.top; ++y) {
        // The middle is not compared: in columns 0 to 8, columns 0 to 3 are held against 8 to 5.
        for (int x = area.left; x < (area.left + area.right) / 2; ++x) {
            ++pairs;
            equal += glyph.is_ink(x, y) == glyph.is_ink(area.right - (x - area.left), y);
        }
    }
    return pairs > 0 ? 100 * equal / pairs : 0;
}

// Whether the margins never grow, going left from the last column to the one after `limit`.
bool shrinks_leftward(const InkProfile& margins, int limit) {
    for (int x = static_cast<int>(margins.size()) - 2; x > limit; --x)
        if (margins[x] > margins[x + 1]) return false;
    return true;
}

// The patterns of neighbours at which a pixel is worn away, in the two halves of a round.
constexpr std::uint8_t kFirstWear[] = {3,   6,   7,   9,   11,  15,  18,  19,  20,  22,  23,  31,  40,  41,  43,
                                       47,  63,  80,  84,  96,  104, 105, 107, 111, 112, 116, 144, 146, 147, 148,
                                       150, 151, 159, 191, 192, 208, 212, 224, 232, 233, 235, 239, 240, 244};
constexpr std::uint8_t kSecondWear[] = {3,   6,   7,   9,   10,  11,  14,  15,  20,  22,  23,  40,  41,  42,  43,
                                        46,  47,  72,  73,  96,  104, 105, 144, 148, 150, 151, 192, 200, 201, 208,
                                        212, 214, 215, 224, 232, 233, 240, 244, 246, 247, 248, 249, 252, 253};
// The neighbour that each bit of a pattern stands for, from the lowest.
constexpr std::array<Point, 8> kPatternBits{{{1, 1}, {0, 1}, {-1, 1}, {1, 0}, {-1, 0}, {1, -1}, {0, -1}, {-1, -1}}};

GlyphBitmap worn(const GlyphBitmap& glyph, std::span<const std::uint8_t> patterns) {
    GlyphBitmap result = glyph;
    for (int y = 0; y < glyph.height(); ++y) {
        for (int x = 0; x < glyph.width(); ++x) {
            if (!glyph.is_ink(x, y)) continue;
            // Ink only to the upper right and straight above gives 1 + 2 = 3. The tables must stay
            // in ascending order for the binary search.
            int pattern = 0;
            for (int bit = 0; bit < 8; ++bit)
                pattern |= glyph.is_ink(x + kPatternBits[bit].x, y + kPatternBits[bit].y) << bit;
            if (std::ranges::binary_search(patterns, pattern)) result.set_ink(x, y, false);
        }
    }
    return result;
}

}  // namespace

bool has_detached_mark(const GlyphBitmap& glyph) {
    return has_empty_row(glyph, glyph.height() / 2 + 1, glyph.height() - 1);
}

MarkDirection mark_direction(const GlyphBitmap& glyph) {
    Stroke stroke(glyph);
    stroke.trace_from_top_left();
    if (stroke.empty()) return MarkDirection::Dot;
    const GlyphBitmap mark = stroke.picture();
    const int width = mark.width();
    const int height = mark.height();

    int rising = 0;
    int falling = 0;
    for (int x = 0; x < width; ++x) {
        rising += mark.is_ink(x, x * height / width);
        falling += mark.is_ink(x, height - 1 - x * height / width);
    }
    // 8 rising against 12 falling is 66 per cent, 34 away from 100 and too even; 7 against 12 is
    // 58 and goes on. Zero is tested first because falling is the divisor.
    if (falling == 0 || std::abs(100 - 100 * rising / falling) < 35) return MarkDirection::Dot;
    // In a small mark a few pixels make a large ratio: 3 against 1 passes the test above, so a
    // difference below 3 needs clear corners as well.
    if (std::abs(rising - falling) < 3 && !has_clear_corners(mark)) return MarkDirection::Dot;

    const Patch upper_right =
        patch_of(mark, [&](int x, int y) { return 2 * width * y > (3 * height - 2) * width - 2 * height * x; });
    const Patch lower_left = patch_of(mark, [&](int x, int y) { return 2 * width * y < height * (width - 2 * x); });
    if (upper_right.pixels == 0 || lower_left.pixels == 0) return MarkDirection::Dot;
    // One empty corner of these two is enough, and the lower right is looked at only afterwards,
    // so an Acute has some ink in both.
    if (upper_right.is_blank() || lower_left.is_blank()) return MarkDirection::Grave;
    const Patch lower_right = lower_right_triangle(mark);
    if (lower_right.pixels == 0) return MarkDirection::Dot;
    return lower_right.is_blank() ? MarkDirection::Acute : MarkDirection::Undecided;
}

// Climbs from the mark's floor while the left margin holds or widens, as it does over a rounded
// top. Where it first narrows the mark begins, and its two halves must then mirror each other; if
// it never narrows there is no breve.
bool has_breve(const GlyphBitmap& glyph) {
    const InkProfile margins = row_left_margins(glyph);
    const int top = glyph.height() - 1;
    int below_mark = mark_floor(glyph);
    while (below_mark < top && margins[below_mark + 1] >= margins[below_mark]) ++below_mark;
    if (below_mark >= top) return false;
    const GlyphBox mark = glyph.cropped({0, top, glyph.width() - 1, below_mark + 1}).ink_bounds();
    return symmetry(glyph, {mark.left, top, mark.right, below_mark}) >= 80;
}

bool has_lopsided_marks(const GlyphBitmap& glyph) {
    Stroke stroke(glyph);
    stroke.trace_from_top_left();
    stroke.trace_from_right_edge();
    if (stroke.empty()) return false;
    const GlyphBox marks = stroke.box();
    // In a glyph 31 wide, marks from column 14 to 30 have their middle at 22, which is 7 from the
    // centre at 15 and more than the 6 allowed.
    const int off_centre = std::abs((marks.left + marks.right) / 2 - (glyph.width() - 1) / 2);
    return off_centre > glyph.width() / 5 || symmetry(glyph, marks) < 65;
}

bool has_acute(const GlyphBitmap& glyph) {
    Stroke stroke(glyph);
    stroke.trace_from_top_right();
    const GlyphBitmap mark = stroke.picture();
    if (stroke.empty() || 10 * mark.width() > 15 * mark.height() || mark.height() > glyph.height() / 2) return false;
    const Patch lower_right = lower_right_triangle(mark);
    // Multiplied out, so that a triangle of no pixels gives false and not a division by zero.
    return 100 * lower_right.paper > 90 * lower_right.pixels;
}

bool has_lone_acute(const GlyphBitmap& glyph) {
    Stroke stroke(glyph);
    stroke.trace_from_top_right();
    const GlyphBox box = stroke.box();
    if (stroke.empty() || box.left > (glyph.width() - 1) / 2) return false;
    // In a glyph of 45 rows the box may be 10 to 22 high.
    if (45 * box.height() < 10 * glyph.height() || 2 * box.height() > glyph.height()) return false;
    // Going left, the lower edge of an acute sinks, so the paper under it must not grow. About the
    // left third of the columns is not tested.
    return shrinks_leftward(column_bottom_margins(stroke.picture()), box.width() / 3);
}

bool has_circumflex(const GlyphBitmap& glyph) {
    Stroke stroke(glyph);
    stroke.trace_from_top_right();
    if (stroke.empty()) return false;
    GlyphBox box = stroke.box();
    GlyphBitmap mark = stroke.picture();
    if (box.left > (glyph.width() - 1) / 2 || 2 * box.height() > glyph.height()) {
        // The trace ran on into the letter: the mark begins at the first thin row above the middle.
        const InkProfile rows = row_ink_counts(glyph);
        const int middle = glyph.height() / 2;
        box.bottom = middle;
        while (box.bottom <= box.top && rows[box.bottom] > glyph.width() / 7) ++box.bottom;
        // With too few rows to judge by, or a middle row that is already thin, the answer is true
        // without a test of the shape.
        if (box.top - box.bottom < 3 || box.bottom == middle) return true;
        mark = glyph.cropped(box);
        const GlyphBox ink = mark.ink_bounds();
        mark = mark.cropped({ink.left, mark.height() - 1, ink.right, 0});
    }
    // From the right end the upper edge climbs toward the peak, so the paper above it must not
    // grow. At a width of 21 the limit is 17, and only columns 20 to 18 are compared.
    return shrinks_leftward(column_top_margins(mark), (mark.width() - 1) / 2 + mark.width() / 3);
}

GlyphBitmap thinned(const GlyphBitmap& glyph, int cycles) {
    GlyphBitmap result = worn(glyph, kFirstWear);
    // Each further cycle wears by the second table and then by the first, so 3 cycles make 5
    // passes. The first pass is made whatever the count.
    for (int cycle = 1; cycle < cycles; ++cycle) result = worn(worn(result, kSecondWear), kFirstWear);
    return result;
}

}  // namespace pg::ocr::script
