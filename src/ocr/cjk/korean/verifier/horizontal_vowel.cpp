#include "ocr/cjk/korean/verifier/horizontal_ticks.h"
#include "ocr/cjk/korean/verifier/letter_tests.h"

namespace pg::ocr::cjk::verifier {
namespace {

using enum SyllableLayout;

// A row is part of the long stroke while it holds this many tenths of the fullest row's ink, less a pixel.
constexpr int kStrokeRowTenths = 8;
// Syllables up to this height, in pixels, are too small for a nick in the stroke's edge to be told from its end.
constexpr int kLeastHeightForNicks = 30;
// Ink of a neighbouring character shows as a column this much taller than the next one, near the border.
constexpr double kNeighbourEdgeRise = 1.5;

// Finds the rows of the long stroke, from the row where the row counts suggested it: upwards as far as `rows`, where a
// nicked row below a full one still counts, and downwards.
void measure_stroke(Syllable& s, int rows) {
    const auto is_full = [&](int y) { return s.row(y) >= kStrokeRowTenths * s.row_max / 10 - 1; };
    const auto is_nick = [&](int y) {
        return y + 1 < s.h && is_full(y + 1) && s.row(y) > s.row_max / 2 && s.h > kLeastHeightForNicks;
    };
    for (int y = s.stroke_row; y < rows && (is_full(y) || is_nick(y)); ++y, ++s.stroke_thickness) s.stroke_top = y;
    for (int y = s.stroke_row - 1; y >= 0 && is_full(y); --y, ++s.stroke_thickness) s.stroke_bottom = y;
}

// What the stroke's place and thickness settle without a search for ticks.
Jamo vowel_by_stroke_alone(const Syllable& s) {
    const int top = s.stroke_top;
    const int bottom = s.stroke_bottom;
    if (s.is(Compound) && bottom > s.h / 3 && s.fullest_row(0, bottom) > 0.9 * s.row_max) return s.vowel;
    if (s.ticks_down() && s.stroke_thickness > 0.4 * s.h && bottom < 0.3 * s.h &&
        (top + 2 >= s.h || s.row(top + 2) > s.w / 3))
        return u'ㅡ';
    if (s.ticks_down() && s.is(HorizontalFinal) && s.stroke_thickness >= s.h / 5 && bottom > (s.h + 4) / 5 &&
        s.row(bottom - 2) > s.w / 3)
        return (bottom > 0.35 * s.h && s.initial != u'ㅍ') || top < 0.55 * s.h ? s.vowel : u'ㅡ';
    if (s.is(Horizontal)) return verdict(2 * top >= s.h && !s.ticks_down(), s.vowel);
    return verdict(!s.is(Compound) && (4 * top <= s.h || 20 * top >= 17 * s.h), s.vowel);
}

// From the lowest to the highest ink of each column. A blank column repeats its left neighbour.
class ColumnExtents {
public:
    ColumnExtents(const Syllable& s, int columns) {
        int extent = s.h;
        for (int x = 0; x < columns; ++x) {
            const auto is_ink = [&](int y) { return s.ink(x, y); };
            if (const auto lowest = first_up(0, s.h, is_ink)) extent = *first_down(s.h - 1, -1, is_ink) - *lowest + 1;
            extents_.push_back(extent);
            largest = std::max(largest, extent);
        }
    }

    int operator[](int x) const { return x >= 0 && x < std::ssize(extents_) ? extents_[x] : 0; }

    int largest = 0;

private:
    std::vector<int> extents_;
};

// Some consonants stand off to one side, and the tick then keeps to the middle of the stroke.
bool tick_follows_the_stroke(const Syllable& s, const HorizontalTickScan& scan, const ColumnExtents& extents) {
    if (s.row_max <= 0.9 * s.w) return false;
    const int left = scan.span_left;
    const int right = scan.span_right;
    const bool unbalanced = left >= 2 * (s.w - right) || s.w - right > 2 * left;
    if (s.is(Horizontal)) return unbalanced && among(s.initial, u"ㄱㄴㅅㅋㅍ");
    if (!s.is(HorizontalFinal)) return false;
    if (unbalanced && (s.initial == u'ㅇ' || s.third == u'ㅇ'))
        return ((s.initial == u'ㄴ' || s.third == u'ㄴ') && left < s.w / 5) ||
               ((s.third == u'ㄱ' || among(s.initial, u"ㄱㅈ")) && right > 4 * s.w / 5) ||
               (among(s.initial, u"ㅅㅇ") && s.third == u'ㅇ');
    return among(s.initial, u"ㄱㅈ") && s.third == u'ㅇ' &&
           (extents[left] > 1.5 * std::max(extents[right], extents[right - 1]) ||
            extents[right] > 1.5 * std::max(extents[left], extents[left + 1]));
}

void find_span(const Syllable& s, int columns, HorizontalTickScan& scan) {
    const ColumnExtents extents(s, columns);
    // Ink of a neighbouring character shows as a tall edge next to the border.
    const int edge = std::max(s.w / 5, 2);
    const int left_limit = first_up(1, edge, [&](int x) {
                               return extents[x] != 0 && extents[x - 1] > kNeighbourEdgeRise * extents[x];
                           }).value_or(0);
    const int right_limit = first_down(columns - 2, columns - edge - 1, [&](int x) {
                                return extents[x] != 0 && extents[x + 1] > kNeighbourEdgeRise * extents[x];
                            }).value_or(columns - 1);

    const int least_left = std::min(static_cast<int>(s.column_max * (s.initial == u'ㄱ' ? 0.15 : 0.2)), 10);
    scan.span_left = first_up(left_limit, columns, [&](int x) {
                         if (!among(s.initial, u"ㄱㅅㅈㅊㅋㅎㄲ")) return s.column(x) >= s.column_max / 2;
                         return extents[x] > 11 * extents.largest / 20 && s.column(x) >= least_left;
                     }).value_or(0);

    const bool low_initial = s.is(Horizontal) && s.initial == u'ㄴ' && !s.ticks_up();
    const int least_extent = low_initial ? 7 * extents.largest / 20 : (extents.largest + 1) / 2;
    scan.span_right = first_down(right_limit, -1, [&](int x) {
                          return s.column(x) >= (s.column_max + 1) / 2 ||
                                 (s.column(x) >= std::min(s.column_max / 5, 10) && extents[x] >= least_extent);
                      }).value_or(s.w - 1);
    scan.middle = tick_follows_the_stroke(s, scan, extents) ? s.w / 2 : scan.span_centre();
}

// The share of the tick length that a column's run of ink must reach to count as part of a tick, by the stroke's
// thickness and the syllable's size in pixels: the ticks of small print are short beside its strokes.
double run_ratio_for(const Syllable& s) {
    const int thickness = s.stroke_thickness;
    const int size = std::min(s.w, s.h);
    if (thickness < 2) return 0.8;
    if (thickness <= 4) {
        const bool hemmed_in = thickness == 2 && s.is(HorizontalFinal) && among(s.vowel, u"ㅛㅠ") &&
                               std::min(s.row(s.stroke_top + 1), s.row(s.stroke_bottom - 1)) > s.w / 2;
        return size > 50 ? 0.7 : size > 40 || hemmed_in ? 0.6 : 0.5;
    }
    if (thickness >= 10) return thickness > std::min(0.4 * s.h, 12.0) || (s.is(Compound) && s.h < 80) ? 0.5 : 0.6;
    if (s.h <= 40) return 0.4;
    if (thickness <= 6) {
        if (s.is(Compound) && s.h <= 44) return 0.6;
        if (s.is(HorizontalFinal) && s.initial == u'ㅇ' && !s.ticks_down()) return s.w >= 52 && s.h > 50 ? 0.5 : 0.4;
        return size > 60 ? 0.7 : 0.5;
    }
    if (s.is(HorizontalFinal)) return size > 90 ? 0.8 : size > 80 ? 0.6 : 0.4;
    if (s.is(Horizontal)) return size > 80 ? 0.8 : 0.4;
    return s.is(Compound) && s.h < 80 ? 0.5 : 0.8;
}

// The fewest columns that a tick above the stroke spans: five, and on small print four or three.
int least_width_above(const Syllable& s) {
    const bool bold = s.stroke_top - s.stroke_bottom >= 4 && s.stroke_thickness <= 0.4 * s.h;
    if (std::min(s.w, s.h) > 50 || bold || s.initial == u'ㅉ') return 5;
    if (std::max(s.w, s.h) <= 20) return 3;
    return !s.is(Compound) || s.vowel == u'ㅗ' || (s.stroke_thickness <= 2 && std::min(s.w, s.h) <= 40) ? 4 : 5;
}

// The same below the stroke.
int least_width_below(const Syllable& s) {
    const int thickness = s.stroke_thickness;
    const int size = std::min(s.w, s.h);
    const int under = s.row(s.stroke_bottom - 2);
    if (s.is(HorizontalFinal) && size < 55 && !s.ticks_up() && thickness <= 3) return 4;
    if (std::max(s.w, s.h) < 50 && s.ticks_down() && thickness <= 2) return 4;
    if (!s.is(HorizontalFinal)) return 5;
    if (size <= 35 && s.ticks_down() && thickness <= 4 && between(under, 1, 3)) return 3;
    if (size <= 35 && s.ticks_down() && thickness <= 5 && under < (s.w + 1) / 2) return 4;
    return size < 40 && thickness <= 4 && between(under, 1, 4) ? 4 : 5;
}

void close_group(const Syllable& s, int width, int end, HorizontalTickScan& scan) {
    if (width == 0) return;
    ++scan.group_count;
    const HorizontalTickScan::Tick group{end - (width + 1) / 2, width};
    if (!between(width, scan.least_width, scan.most_width) || end <= scan.span_left - width ||
        end >= scan.span_right + width) {
        if (width > scan.ticks[0].width && scan.count < 2) scan.ticks[scan.count] = group;
        return;
    }
    if (scan.count == 0) scan.tolerance = std::min(scan.span() <= 0 ? width : std::max(scan.span() / 6, 3), s.w / 8);
    if (scan.count < std::ssize(scan.ticks)) scan.ticks[scan.count] = group;
    ++scan.count;
}

void scan_for_ticks(const Syllable& s, int columns, int from_row, int direction, HorizontalTickScan& scan) {
    scan.count = scan.group_count = scan.ticks[0].width = 0;
    int width = 0;
    for (int x = 1; x <= columns - 2; ++x) {
        int run = 0;
        while (run < scan.tick_length && s.ink_or_beside(x, from_row + direction * run)) ++run;
        const bool reaches = run >= scan.least_run();
        width += reaches;
        if (reaches && x < columns - 2) continue;
        close_group(s, width, x, scan);
        width = 0;
    }
}

// The foot of some initials passes for a tick, and hides the true one below.
bool must_look_below(const Syllable& s, const HorizontalTickScan& scan) {
    if (!s.is(HorizontalFinal)) return false;
    const int under = s.row(s.stroke_bottom - 2);
    if (among(s.initial, u"ㄹㅇㅎ") || (s.initial == u'ㅍ' && scan.offset(0) == scan.tolerance))
        return among(s.third, u"ㄴㄹ") || (s.vowel == u'ㅜ' && among(s.third, u"ㄱㅁ") && under < s.row_max / 3) ||
               (s.vowel == u'ㅠ' && among(s.third, u"ㄱㅇ"));
    if (!s.ticks_down()) return false;
    if (s.initial == u'ㅁ' && among(s.third, u"ㄴㄹ") && scan.ticks[0].width < 7) return true;
    if (among(s.initial, u"ㄱㄲ") && s.w != 30 && s.stroke_bottom > (s.w < 30 ? 0.55 : 0.525) * s.h) return true;
    return (s.third == u'ㄱ' && under > 0 && under < s.row_max / 2) ||
           (s.initial == u'ㅅ' && s.vowel == u'ㅜ' && s.third == u'ㄴ' && s.stroke_thickness > 10);
}

Jamo vowel_from_ticks(const Syllable& s, int above, int below) {
    if (above == 0 && below == 0) return u'ㅡ';
    if (s.is(Compound)) return above == 1 ? u'ㅗ' : below == 1 ? u'ㅜ' : s.vowel;
    if (below == 1 || below == 2) return below == 1 ? u'ㅜ' : u'ㅠ';
    return above == 1 ? u'ㅗ' : above == 2 ? u'ㅛ' : s.vowel;
}

}  // namespace

Jamo drawn_horizontal_vowel(Syllable& s, int columns, int rows) {
    measure_stroke(s, rows);
    if (const Jamo settled = vowel_by_stroke_alone(s); settled != kUndecided) return settled;

    const bool short_tick = s.is(HorizontalFinal) && s.initial != u'ㅂ' && s.vowel == u'ㅗ';
    HorizontalTickScan scan{.tick_length = 2 * std::clamp(s.stroke_thickness, 3, short_tick ? 5 : 6),
                            .run_ratio = run_ratio_for(s),
                            .least_width = least_width_above(s),
                            .most_width = std::max(s.w / 3, 6)};
    find_span(s, columns, scan);
    scan_for_ticks(s, columns, s.stroke_top, +1, scan);
    int above = revised_ticks_above(s, scan);
    const bool look_below = must_look_below(s, scan);
    if (above != 0 && !look_below) return vowel_from_ticks(s, above, 0);

    if (s.is(Horizontal) && s.ticks_down() && scan.least_run() > s.stroke_bottom && s.w < 20 && s.h > 1.7 * s.w)
        scan.run_ratio = static_cast<float>(s.stroke_bottom) / static_cast<float>(scan.tick_length);
    scan.least_width = least_width_below(s);
    scan_for_ticks(s, columns, s.stroke_bottom, -1, scan);
    const int below = revised_ticks_below(s, scan, look_below, above);
    return vowel_from_ticks(s, above, above == 0 || look_below ? below : 0);
}

}  // namespace pg::ocr::cjk::verifier
