/*
 * Tells apart consonants that differ in their bars, such as ㄷ, ㅌ, ㄹ and ㅁ, by counting full rows
 * and by checking which strokes link them. Row 0 is the lowest: a final lies below `final_top`,
 * and the initial above it. Several rules first recount the columns over part of the rows and then
 * read these counts from the same syllable, which stays changed for whoever reads it next. Where
 * the evidence does not suffice, the answer is kUndecided.
 */
#include "ocr/cjk/korean/verifier/consonant_rules.h"

namespace pg::ocr::cjk::verifier {
namespace {

using enum SyllableLayout;

// In a large image, this many pixels in a row always make a bar.
constexpr int kSureBar = 50;

// What the bars of a final are measured against: its own fullest row, when the fullest of all lies above it.
int full_bar(const Syllable& s, int final_top, int first_row, int end_row) {
    return final_top < s.stroke_row ? s.fullest_row(first_row, end_row) : s.row_max;
}

// Guards against a final whose top was found too low: at height 60 the scan reaches at least row
// 27.
int generous_final_top(const Syllable& s) {
    return std::max(9 * s.h / 20, s.final_top);
}

struct Bar {
    int start;
    int thickness;
};

// A bar too thick to be one stroke has run into the next, and goes on through any emptier row.
std::vector<Bar> bars_of_final(const Syllable& s, int first_row, int end_row, int threshold, int skip) {
    std::vector<Bar> bars;
    bool after_gap = true;
    for (int y = first_row; y < end_row; ++y) {
        if (s.row(y) < threshold) {
            after_gap = bars.empty() || bars.back().thickness <= 2 * s.final_top / 5;
        } else if (after_gap) {
            // With a skip, neither the first row nor the skipped ones count as thickness. For a
            // bar in rows 5 to 10 and a skip of 2, rows 6 and 7 are passed over and the thickness
            // is 3; without a skip it is 6.
            bars.push_back({y, skip == 0});
            after_gap = false;
            y += skip;
        } else {
            ++bars.back().thickness;
        }
    }
    return bars;
}

// Both ends are included.
struct ColumnRun {
    int first;
    int last;
};

std::optional<ColumnRun> first_run_over(const Syllable& s, int height, int first, int end) {
    const auto start = first_up(first, end, [&](int x) { return s.column(x) > height; });
    if (!start) return std::nullopt;
    // A run that is still high at the limit ends at `end - 1`.
    return ColumnRun{*start, first_up(*start, end, [&](int x) { return s.column(x) <= height; }).value_or(end) - 1};
}

// Counts the bars that cross a column just right of the consonant's upright.
Jamo tieut_or_digeut_alone(Syllable& s) {
    // Except in the vertical layout, columns are counted only above the vowel's stroke, which
    // would otherwise add to each of them.
    if (!s.is(Vertical)) s.recount_columns(s.w, s.stroke_top + 1, s.h);
    int upright = 0;
    // `upright` is the highest column so far, and the search stops where the count drops to about
    // three quarters of it. With an upright of 40, a column of 30 stops it and one of 31 does not.
    // The upright must reach a third of the height, so that a speck is not taken for it.
    const auto past_upright = first_up(0, 2 * s.w / 5 + 1, [&](int x) {
        upright = std::max(upright, s.column(x));
        return 1.33 * s.column(x) <= upright && upright >= s.h / 3;
    });
    if (!past_upright) return kUndecided;
    // Moves clear of the upright's ragged edge by a distance that grows with the size. At 60 by 60
    // pixels the bars are counted 4 columns past the drop.
    const int x = *past_upright + 1 + std::min(std::max(s.h / 20, 1), s.w > 75 ? (s.w - 85) / 10 + 3 : 3);

    const int floor = s.is(Vertical) ? 0 : s.stroke_top + s.h / (s.ticks_up() ? 6 : 10);
    const auto is_bar_row = [&](int y) {
        return s.ink_beside(x, y) && s.row(y) > (s.is(Vertical) ? s.w / 4 : 2 * s.w / 5);
    };
    // Collects the upper edges of the bars. Up to a height of 60, one of the two rows below must
    // be full enough; in larger images ink three rows down is enough.
    const auto tops = spaced_finds(floor, s.h + 1, upright / 6, [&](int y) {
        return s.is_over_stroke(x, y) && (s.h > 60 ? s.ink(x, y - 3) : is_bar_row(y - 1) || is_bar_row(y - 2));
    });
    // The sum is the height from the foot of the lower bar to the top of the upper one. If that
    // falls short of four fifths of the upright, a bar has been missed. For an upright of 40, 28 +
    // 3 gives ㅌ and 29 + 3 gives ㄷ.
    if (tops.size() == 2)
        return tops[1] - tops[0] + s.run_from(x, tops[0] - 1, 0, -1) < 4 * upright / 5 ? u'ㅌ' : u'ㄷ';
    if (tops.size() != 3) return kUndecided;
    const int band = s.stroke_top - s.stroke_bottom + 1;
    if (s.is(Horizontal) && band >= std::min(tops[2] - tops[1], tops[1] - tops[0])) return u'ㄷ';
    if (s.is(Vertical) && s.initial == u'ㄷ' && tops[1] - tops[0] <= s.h / 8) return u'ㄷ';
    return verdict(tops[2] - tops[0] < upright, u'ㅌ');
}

// With only two bars, ㅌ shows in one of them being two that have run together.
Jamo tieut_or_digeut_with_final(Syllable& s, Place place) {
    const bool is_final = place == Place::Final;
    const int columns = is_final ? s.recount_left_columns(0, s.final_top) : s.recount_left_columns(s.final_top, s.h);
    const auto upright = first_run_over(s, 3 * s.upper_height() / 5 - 1, 0, columns);
    if (!upright) return kUndecided;
    // The column to sample lies a tenth of the width past the upright. Widths 20 to 29 use 3
    // instead of 2, unless the upright ends at the last counted column.
    const int x = upright->last + (s.w / 10 == 2 && upright->last < columns - 1 ? 3 : s.w / 10);
    // An upright this wide is a blot, and no bars can be counted beside it.
    if (x - s.w / 10 - upright->first + 1 >= s.w / 3) return kUndecided;

    // The range stops short of the top, because the tests below look up to two rows ahead.
    const int first = is_final ? 0 : std::max(s.h / 3, s.final_top - (s.row(s.final_top - 3) >= 4 * s.w / 5 ? 0 : 3));
    const int end = is_final ? std::min(s.final_top, s.h) - 2 : s.h - 2;
    const auto lows = spaced_finds(first, end, 0,
                                   [&](int y) { return !s.ink(x, y) && s.ink(x, y + 1) && s.ink_or_beside(x, y + 2); });
    const auto highs = spaced_finds(first, end, 1, [&](int y) {
        return s.ink_or_beside(x, y) && s.ink(x, y + 1) && (!s.ink(x, y + 2) || y + 3 == s.h);
    });
    if (lows.size() != 2 || highs.size() != 2) return kUndecided;
    // A low is the blank row under a bar, and a high the last row but one of its ink. A bar in
    // rows 10 to 13 gives 9 and 12, and so a value of 2.
    const int thicker = std::max(highs[0] - lows[0], highs[1] - lows[1]) - 1;
    const bool lowest_bar_lost = s.initial == u'ㅌ' && s.final_top > s.h / 2 && lows[0] + 1 > 3 * s.h / 5;
    return 1.75 * thicker > s.column(x) || lowest_bar_lost ? u'ㅌ' : u'ㄷ';
}

// The lowest column right of `upright` before the next stroke.
std::optional<int> valley_after(const Syllable& s, int upright, int end) {
    int valley = upright;
    for (int x = upright + 1; x < end; ++x) {
        if (s.column(x) < s.column(valley)) valley = x;
        // Stops early once the column is more than 3 past the upright and below half of its ink;
        // otherwise the search would run on to a lower column behind the next stroke.
        const bool deep = valley - upright > 3 && s.column(valley) < s.column(upright) / 2;
        if (deep || (valley != upright && s.column(x) >= s.column(upright))) break;
    }
    return valley != upright ? std::optional(valley) : std::nullopt;
}

}  // namespace

// A bar also ends where the ink drops by a third of the new row's count, so two bars that touch
// are still told apart. At threshold 30, rows of 60, 45 and 45 make two bars. The row before is
// read only once a bar has begun, so `first_row` may be 0.
Bars count_bars(const Syllable& s, int first_row, int end_row, int threshold) {
    Bars bars;
    bool after_gap = true;
    for (int y = first_row; y < end_row; ++y) {
        const bool full = s.row(y) >= threshold;
        if (full && after_gap) {
            ++bars.count;
            after_gap = false;
        } else if (!full || s.row(y - 1) - s.row(y) >= s.row(y) / 3) {
            after_gap = true;
        } else {
            ++bars.plateau_rows;
        }
    }
    return bars;
}

Jamo final_to_nieun(const Syllable& s) {
    const auto in_stem = [&](int y) { return s.ink_or_beside(s.column_max_at, y); };
    const int head = first_down(s.h - 1, -1, in_stem).value_or(0);
    // The length of the unbroken stem down from its highest ink. When no gap is found, -1 stands
    // for the row below the image: a head at row 49 gives 50.
    const int stem = head - first_down(head, -1, [&](int y) { return !in_stem(y); }).value_or(-1);
    if (s.column_max < 9 * s.h / 10 || stem <= 8 * s.column_max / 10) return kUndecided;

    const int end = s.initial == u'ㅎ' && s.h < s.w ? 7 * s.h / 20 : generous_final_top(s);
    // The threshold is three quarters of the fullest row if that row is wide, and seven tenths if
    // not. At width 40, a fullest row of 32 gives 24 and one of 20 gives 14.
    const int full = full_bar(s, s.final_top, 1, end);
    const std::vector<Bar> bars =
        bars_of_final(s, 1, end, std::min(full >= 3 * s.w / 4 ? 3 * full / 4 : 7 * full / 10, kSureBar), 0);
    // A second bar whose stroke across the middle holds less than three fifths of the row's ink is
    // no true bar, so it does not speak against ㄴ.
    const bool second_is_broken =
        bars.size() == 2 && stroke_across_middle(s, bars[1].start).ink < 3 * s.row(bars[1].start) / 5;
    return verdict(bars.size() == 1 || second_is_broken, u'ㄴ');
}

Jamo final_digeut_to_nieun(const Syllable& s) {
    const auto is_bar = [&](int y) { return s.row(y) >= 3 * s.row_max / 4; };
    const auto bar = first_up(0, s.final_top / 2, is_bar);
    if (!bar) return kUndecided;
    // A second bar above the gap means that ㄷ was right. Without one, a row a third of the final
    // higher must still show exactly one stroke, the upright of ㄴ.
    const auto gap = first_up(*bar + s.skip_up() + 1, s.final_top, [&](int y) { return s.row(y) < 3 * s.row_max / 8; });
    if (gap && first_up(*gap, s.final_top, is_bar)) return kUndecided;
    return verdict(ink_starts(s, *bar + s.final_top / 3, 0, 2 * s.w / 3).size() == 1, u'ㄴ');
}

Jamo final_digeut_to_rieul(const Syllable& s) {
    return verdict(count_bars(s, 0, s.final_top, 7 * full_bar(s, s.final_top, 0, s.final_top) / 10).count == 3, u'ㄹ');
}

Jamo final_rieul_to_mieum(const Syllable& s) {
    const int end = generous_final_top(s);
    const std::vector<Bar> bars =
        bars_of_final(s, 0, end, std::min(7 * full_bar(s, s.final_top, 1, end) / 10, kSureBar), s.h / 50);
    // ㅁ has just a floor and a roof. The floor must start in the lower half, and an upper bar that
    // is too thick may be two bars of ㄹ run together.
    return verdict(bars.size() == 2 && bars[0].start < s.final_top / 2 && bars[1].thickness <= 2 * s.final_top / 5,
                   u'ㅁ');
}

Jamo final_tieut_to_mieum(const Syllable& s) {
    const auto bars = spaced_groups(0, s.stroke_bottom, s.skip_up(), [&](int y) { return s.row(y) > 2 * s.w / 5; });
    // Halfway between the two bars, ㅁ shows its two sides. Bars at rows 5 and 25 are tested at row
    // 15.
    return verdict(bars.size() == 2 && ink_starts(s, (bars[0] + bars[1]) / 2, 0, s.w).size() == 2, u'ㅁ');
}

// The upper two bars of ㅌ are joined on the left, and those of ㄹ on the right.
Jamo final_tieut_to_rieul(const Syllable& s) {
    const auto bars = spaced_groups(0, s.is(HorizontalFinal) ? s.stroke_bottom : s.final_top, 0,
                                    [&](int y) { return s.row(y) >= s.w / 2 - 1; });
    // With fewer than three bars there is no upper pair to compare. One bar alone speaks for ㄹ,
    // and two leave it open.
    if (bars.size() < 3) return verdict(bars.size() == 1, u'ㄹ');
    // The emptiest row between the upper two bars shows the link best, as the bars' own ink is
    // least there.
    const int y = s.thinnest_row(bars[1], bars[2]);
    const auto has_link = [&](int first, int end) { return !ink_starts(s, y, first, end, s.w > 34 ? 4 : 3).empty(); };
    return verdict(!has_link(0, s.w / 2) || has_link(s.w / 2, s.w - 4), u'ㄹ');
}

Jamo digeut_to_tieut(Syllable& s) {
    const auto upright = first_run_over(s, s.upper_height() / 2, 0, s.recount_left_columns(s.final_top, s.h));
    if (!upright) return kUndecided;
    // Counts the undersides of bars just right of the upright. The least spacing keeps a ragged
    // edge from counting twice.
    const auto edges = spaced_finds(std::max(s.h / 3, s.final_top), s.h - 2, std::min(s.h / 7, s.upper_height() / 5),
                                    [&](int y) { return s.is_under_stroke(upright->last + s.w / 9, y); });
    return verdict(edges.size() == 3, u'ㅌ');
}

Jamo tieut_or_digeut(Syllable& s, Place place) {
    return s.is(VerticalFinal) ? tieut_or_digeut_with_final(s, place) : tieut_or_digeut_alone(s);
}

Jamo tieut_to_bieup(Syllable& s) {
    const int columns = s.recount_left_columns(s.final_top, s.h);
    const auto is_tall = [&](int x) { return s.column(x) > s.upper_height() / 2; };
    const auto left = first_up(0, columns, is_tall);
    if (!left) return kUndecided;
    // Always finds a column, since `left` was found in the same range.
    const int right = *first_down(columns - 1, -1, is_tall);
    std::vector<int> bars = spaced_finds(s.final_top, s.h, s.h / 7, [&](int y) {
        const int start = first_up(*left, right, [&](int x) { return s.ink(x, y); }).value_or(right);
        return std::min(s.run_from(start, y), right - start) >= 3 * (right - *left) / 5;
    });
    if (bars.size() > 2) return kUndecided;
    // Fills up with zeros, so that the next line can read two entries whatever was found. With
    // bars at rows 20 and 40, a column must hold more than 30 pixels, that is, rise well past the
    // bars as the sides of ㅂ do.
    bars.resize(2);
    return verdict(s.fullest_column(0, columns) > 1.5 * (bars[1] - bars[0]), u'ㅂ');
}

Jamo hieut_or_ieung(const Syllable& s) {
    // This layout always gets an answer: the cap of ㅎ is a wide row in the top third, where a ring
    // has already narrowed. In the other layouts only ㅇ can be confirmed, by exactly two bars, its
    // floor and its roof.
    if (s.is(Vertical)) return s.fullest_row(static_cast<int>(0.65 * s.h) + 1, s.h) > 0.65 * s.w ? u'ㅎ' : u'ㅇ';
    const int end = s.is(VerticalFinal) ? generous_final_top(s) : s.stroke_bottom - 1;
    return verdict(count_bars(s, 1, end, std::min(4 * full_bar(s, end, 1, end) / 5, kSureBar)).count == 2, u'ㅇ');
}

Jamo double_digeut_to_digeut(Syllable& s) {
    if (s.is(Horizontal)) {
        const auto is_bar = [&](int y) { return s.row(y) >= 3 * s.row_max / 5; };
        // Finds the foot of the lower bar above the vowel's stroke. Columns are then counted from
        // there up, and a single tall group means one upright, so ㄷ.
        const int base =
            first_up(s.stroke_top + 3, s.h, [&](int y) { return is_bar(y) && !is_bar(y - 1); }).value_or(s.stroke_top);
        s.recount_columns(s.w, base, s.h);
        return verdict(
            spaced_groups(0, s.w, s.skip_across(), [&](int x) { return s.column(x) > 4 * (s.h - base) / 5; }).size() ==
                1,
            u'ㄷ');
    }
    const auto is_bar = [&](int y) { return s.row(y) >= s.w / 2; };
    const auto upper = first_down(s.h - 1, s.h / 2, is_bar);
    const auto gap = upper ? first_down(*upper, s.h / 2, [&](int y) { return !is_bar(y); }) : std::nullopt;
    // Steps down from the upper bar through a gap to the lower one. Each search needs the one
    // before, and if any fails the rule stays undecided. Halfway between the bars, ㄷ shows one
    // upright where ㄸ shows two.
    const auto lower = gap ? first_down(std::min(*gap, *upper - s.skip_up() - 1), s.h / 2, is_bar) : std::nullopt;
    return verdict(lower && ink_starts(s, (*upper + *lower) / 2, 0, 3 * s.w / 5, 3).size() == 1, u'ㄷ');
}

// The second ㄷ of ㄸ has a lower bar right of its upright; the right side of ㅁ has nothing there.
Jamo double_digeut_to_mieum(Syllable& s) {
    if (s.is(VerticalFinal)) s.recount_left_columns(s.final_top, s.h);
    // Ends before the second stem, so that the vowel is not taken for the consonant's upright.
    const int end = s.has_two_stems() ? std::min(3 * s.w / 4, s.second_stem_column) : 3 * s.w / 4;
    std::optional<ColumnRun> upright = first_run_over(s, s.upper_height() / 3, s.w / 3, end);
    if (!upright) return kUndecided;
    if (s.third == u'ㄴ' && s.w > kLargePrint) {
        // In large print with this final, the run is cut back to its last column that is free of
        // ink at the final's top.
        const auto clear = first_down(upright->last, upright->first - 1,
                                      [&](int x) { return s.ink_between(x - 1, x, s.final_top) == 0; });
        if (!clear) return kUndecided;
        upright->last = *clear;
    }
    // The bar is looked for in the emptiest column between this upright and the next stroke, where
    // only a bar can leave ink.
    const std::optional<int> valley = valley_after(s, upright->last, end);
    if (!valley) return kUndecided;

    const int middle = s.is(Vertical) ? std::min(s.h / 2, s.h - 2) : (s.h + s.final_top) / 2;
    if (s.is(Vertical)) s.second_stem_column = middle;
    const bool thin_will_do = s.is(Vertical) && !among(s.vowel, u"ㅒㅖㅔ") && s.w < 45;
    const auto has_bar = [&](int y) {
        if (s.run_from(*valley, y, 0, 1) == 3) return true;
        return thin_will_do && s.ink_or_beside(*valley, y) && s.ink_or_beside(*valley, y + 1) && !s.ink(*valley, y + 2);
    };
    return verdict(!first_up(s.final_top, middle, has_bar), u'ㅁ');
}

}  // namespace pg::ocr::cjk::verifier
