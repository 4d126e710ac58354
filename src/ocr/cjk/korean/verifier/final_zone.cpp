/*
 * Estimates the row where a syllable's final consonant gives way to the letters above it, with
 * rows counted from the bottom. Up to three searches run in turn: for the gap under the vowel's
 * stem, for a leap in ink per row and for a sudden narrowing of the ink. A later search runs only
 * while the row found so far looks doubtful, and a result that stays implausible is replaced by a
 * fixed share of the height.
 */
#include "ocr/cjk/korean/verifier/vertical_ticks.h"

namespace pg::ocr::cjk::verifier {
namespace {

using enum SyllableLayout;

int stem_to_follow(const Syllable& s) {
    const int right_third = 2 * s.w / 3;
    const int fullest = s.fullest_column(right_third + 1, s.w);
    if (s.column_max_at >= right_third || fullest <= s.h / 2) return s.column_max_at;
    // The search covers the columns that gave `fullest`, so a match must exist and the result can
    // be dereferenced. With a width of 60 these are columns 59 down to 41.
    return *first_down(s.w - 1, right_third, [&](int x) { return s.column(x) == fullest; });
}

// The first row under the foot of the stem; 0 when the stem runs into the final.
int row_under_stem(const Syllable& s, int from_row) {
    const int x = stem_to_follow(s);
    if (x <= s.w / 2 || x + 1 >= s.w) return 0;
    const int found = first_down(from_row, 0, [&](int y) {
                          const bool free = !s.ink(x, y) && !s.ink(x + 1, y) && (!s.ink(x - 1, y) || !s.ink(x + 2, y));
                          const bool free_below = !s.ink(x, y - 1) && (!s.ink(x + 1, y - 1) || !s.ink(x - 1, y - 1));
                          return free && (free_below || s.row(y) == 0);
                      }).value_or(0);
    if (!s.is(VerticalFinal) || s.third != u'ㅇ' || found >= s.h / 10) return found;

    // A ring touches only the left part of the foot.
    return first_down(
               from_row, s.h / 4 - 1,
               [&](int y) { return s.ink(x + 1, y + 1) && s.ink_between(x + 1, x + (y < 0.4 * s.h ? 2 : 4), y) == 0; })
        .value_or(found);
}

// Going down from the middle, where the row counts leap at the top of the final.
std::optional<int> row_above_leap(const Syllable& s, int lowest) {
    const bool low_initial = s.initial == u'ㄱ' && s.third == u'ㄹ';
    const auto leaps = [&](int y, int above) {
        // A leap is 2.5 times the ink of the row above, or 1.8 times for ㄱ over ㄹ: above a row of
        // 10 pixels, 25 or 18. Over an empty row, anything counts as a leap.
        return low_initial ? 5 * s.row(y) >= 9 * s.row(above) : 2 * s.row(y) >= 5 * s.row(above);
    };
    for (int y = s.h / 2; y > lowest; --y) {
        if (leaps(y, y + 1)) return y + 1;
        if (leaps(y, y + 2)) return y + 2;
        if (s.is(VerticalFinal) && s.initial == u'ㅂ' && s.third == u'ㅂ' && 4 * s.row(y) < s.row(y + 1)) return y;
    }
    return std::nullopt;
}

// Going down from the middle, where the ink suddenly spans far fewer columns.
std::optional<int> row_at_waist(const Syllable& s) {
    const bool splayed_initial = among(s.initial, u"ㅅㅈ") && s.third == u'ㄹ';
    int previous = s.w;
    for (int y = 45 * s.h / 100; y > 0.3 * s.h; --y) {
        const auto has_run = [&](int x) { return s.run_from(x, y) >= 3; };
        const std::optional<int> first = first_up(0, s.w, has_run);
        // A run of three starting at the last column ends two further on. A row without such a run
        // has span 0, which ends the search as a waist.
        const int span = first ? *first_down(s.w - 1, -1, has_run) + 2 - *first : 0;
        if (splayed_initial ? 13 * span < 10 * previous : 2 * span < previous) return y;
        previous = span;
    }
    return std::nullopt;
}

}  // namespace

int find_final_top(const Syllable& s) {
    const int highest = (55 * s.h + 50) / 100;
    const bool is_nieun = s.third == u'ㄴ';
    int top = row_under_stem(s, highest);
    const bool under_free_stem = top > 0 && s.third == u'ㅇ';

    // These tests capture `top` by reference, so each use judges the row that the latest search
    // left behind.
    const auto is_at_floor = [&] { return top < s.h / 10; };
    const auto is_low = [&] { return top < 13 * s.h / 41 && !is_nieun; };
    const auto cuts_ink = [&] { return std::max(s.row(top + 1), s.row(top + 2)) >= s.w / 10; };
    if (is_at_floor() || (is_low() && cuts_ink())) top = row_above_leap(s, top).value_or(top);

    const bool doubtful = is_low() || (top >= highest && s.third != u'ㄹ') || (top > s.h / 2 && s.initial == u'ㄹ');
    if (is_at_floor() || (doubtful && cuts_ink())) top = row_at_waist(s).value_or(top);

    if (is_nieun && top == 0) {
        const auto base =
            first_up(0, s.h / 3, [&](int y) { return s.row(y) >= 2 * s.row(y + 2) && s.row(y) > s.w / 2; });
        return base ? *base + 2 : 0;
    }
    const bool implausible = under_free_stem ? top < s.h / 4
                                             : (top > s.h / 2 && s.h < 40) ||
                                                   (top < 8 * s.h / 25 && !is_nieun && s.row(top + 1) >= s.w / 10);
    // A height of 70 gives row 30 as the fallback.
    return is_at_floor() || implausible ? 3 * s.h / 7 : top;
}

}  // namespace pg::ocr::cjk::verifier
