// What was read as ㅂ is a ㅁ when its two sides do not go on above its upper bar.

#include "ocr/cjk/korean/verifier/consonant_rules.h"

namespace pg::ocr::cjk::verifier {
namespace {

using enum SyllableLayout;

// Takes the two tall column groups in the left 63% of the image as the sides and measures how far
// the right one rises above the upper bar. At width 100 the search ends at 61; with a tallest
// column of 50, a side column needs more than 40 pixels.
Jamo beside_vowel(const Syllable& s) {
    const int end = 63 * s.w / 100 - 2;
    const int tallest = s.fullest_column(0, end);
    const auto sides = spaced_groups(0, end, s.skip_across(), [&](int x) { return s.column(x) > 4 * tallest / 5; });
    if (sides.size() != 2) return kUndecided;
    const int right = sides[1];
    const bool slender = s.h >= 1.4 * s.w;
    const auto top = first_down(s.h - 1, s.h / 2, [&](int y) {
        const int ink = s.ink_between(right, right + 1, y);
        return slender ? ink == 2 && (s.ink(right - 1, y) || s.ink(right + 2, y)) : ink > 0;
    });
    // Rows count upward, so this walks down to the first row inked without a gap from side to
    // side, where each column also has ink over or under it.
    const auto bar = first_down(top.value_or(0), s.h / 2, [&](int y) {
        return !first_up(sides[0], right + 1, [&](int x) { return !s.ink(x, y) || !s.ink_over_or_under(x, y); });
    });
    // With a tallest column of 50 the rise must stay below 10 rows, or below 12 in a slender
    // image.
    return verdict(bar && *top - *bar + 1 < (slender ? (tallest + 1) / 4 : tallest / 5), u'ㅁ');
}

// The last column of the rightmost stroke of a row.
int right_end(const Syllable& s, int y, int floor) {
    // A row without a stroke end gives 0, since -1 stands for the missing column.
    return first_down(s.w - 2, floor, [&](int x) { return s.ink_ends_after(x, y); }).value_or(-1) + 1;
}

// A consonant that has the whole width to itself, over or under a horizontal vowel.
class StackedBox {
public:
    StackedBox(const Syllable& syllable, Place place, int lower_bar, int upper_bar)
        : s(syllable),
          is_final(place == Place::Final),
          lower(lower_bar),
          upper(upper_bar),
          waist(s.thinnest_row(lower, upper)) {}

    // Finds the two sides at the waist, picks a row past the upper bar and counts the strokes
    // there. The first test below that holds gives the answer, so their order matters.
    Jamo letter() const {
        const auto sides = spaced_finds(0, s.w - 2, skip, [&](int x) { return s.ink_starts_after(x, waist); });
        if (sides.size() != 2) return kUndecided;
        const int weight = s.run_from(sides[0] + 1, waist);
        const int y = row_above_bar(weight);
        const Horns horns = horns_in(y, sides[0], weight);

        const bool aligned_pair = horns.count == 2 && horns.aligned;
        if (under_tick && aligned_pair) return s.row(y) < s.row(waist) ? u'ㅁ' : u'ㅂ';
        if (horns.count < 2 || (is_final && aligned_pair && s.stroke_bottom - y < 3)) return u'ㅁ';
        // A first horn more than a tenth of the width away from the left side does not continue
        // it; at width 60 that is over 6 columns.
        if (horns.count == 2 && apart(horns.first, sides[0]) > s.w / 10) return !is_final && s.w > 80 ? u'ㅂ' : u'ㅁ';
        if (horns.count == 2 && horns.narrow >= 3 && s.row(y + 1) == 0) return u'ㅁ';
        return verdict(!is_final && y >= s.h - 2 && s.row(y) >= 2 * bar_threshold() / 3, u'ㅁ');
    }

private:
    struct Horns {
        int count = 0;
        int narrow = 0;
        int first = 0;
        bool aligned = false;  // the last one stands over the right side
    };

    int bar_threshold() const {
        const int full = std::max(s.row(lower), s.row(upper));
        // At width 100 a bar of 50 pixels gives 41 and one of 80 gives 60, or 76 for a final under
        // ㅜ.
        return under_tick ? 19 * full / 20 : full < 3 * s.w / 5 ? 5 * full / 6 : 3 * full / 4;
    }

    int row_above_bar(int weight) const {
        // Bars at rows 10 and 38 in an image 100 high give 38 + 3 * 28 / 7 = 50.
        const int y = std::min(upper + (s.h >= 90 || s.w >= s.h + 3 ? 3 : 2) * (upper - lower) / 7, s.h - 1);
        if (s.row(y) <= bar_threshold()) return y;
        const int end = std::min(y + 7, s.h - 1);
        if (!under_tick)
            return first_up(y + 1, end,
                            [&](int row) {
                                // The row must have left the bar and also its taper: 30 pixels
                                // followed by 24 pass, but 30 followed by 18 pass only if 30 is
                                // under half of the starting row.
                                return (s.row(row) < bar_threshold() || s.row(y) - s.row(row) > s.w / 4) &&
                                       (s.row(row) - s.row(row + 1) < s.row(row + 1) / 2 || 2 * s.row(row) < s.row(y));
                            })
                .value_or(y);
        const auto past =
            first_up(y + 1, end, [&](int row) { return s.row(y) - s.fullest_row(row, row + 2) > s.w / 10; });
        if (!past) return y;
        const int here = s.row(*past);
        const int next = s.row(*past + 1);
        // Goes one row further when the fall into this row is at least as large as the change
        // after it, unless the next row holds less than one side while this one holds two.
        return *past + (apart(s.row(*past - 1), here) >= apart(here, next) && !(next < weight && here >= 2 * weight));
    }

    Horns horns_in(int y, int left_side, int weight) const {
        const int right = right_end(s, waist, s.w / 2 - 1) + 1;
        Horns horns;
        for (int x = std::max(left_side - std::min(s.w / 7, 10), 0); x <= right; ++x) {
            if (!s.ink_starts_after(x, y)) continue;
            const int run = s.run_from(x + 1, y);
            // Runs this thin are specks, not horns. They are tallied only for vowels other than ㅜ,
            // where letter() uses the tally.
            if (s.vowel == u'ㅜ' ? run < 3 * weight / 4 : weight >= 4 && run < 3) {
                horns.narrow += s.vowel != u'ㅜ';
                continue;
            }
            if (horns.count == 0) horns.first = x + 1;
            // A third stroke that starts over the right side takes the place of the second, so
            // count stays at 2. Only this sets aligned; a plain pair leaves it false.
            const bool replaces_second = horns.count >= 2 && apart(x, right - weight) <= s.w / 8;
            horns.aligned = horns.aligned || replaces_second;
            horns.count += !replaces_second;
            if (horns.count <= 2) x += skip;
        }
        return horns;
    }

    // Members are initialised in this order: waist reads both bars and skip reads waist, so moving
    // them would use unset values.
    const Syllable& s;
    const bool is_final;
    const int lower;
    const int upper;
    const int waist;
    const bool under_tick = is_final && s.vowel == u'ㅜ';
    const int skip = s.row(waist) >= 12 ? s.row(waist) / 2 : 5;
};

// The fuller of the two rows that follow a bar's lower edge.
int row_within_bar(const Syllable& s, int edge) {
    return edge + (s.row(edge + 2) >= s.row(edge + 1) ? 2 : 1);
}

Jamo with_horizontal_vowel(const Syllable& s, Place place) {
    const bool is_final = place == Place::Final;
    const double threshold = 0.95 * std::max(s.row(1), 2 * s.w / 5);
    // The search for an initial starts clear of the vowel stroke: at height 60 by 3 rows if the
    // stroke spans at least 3, otherwise by 6.
    const int first = is_final ? 1 : s.stroke_top + s.h / (s.stroke_top - s.stroke_bottom >= 3 ? 20 : 10);
    const int end = is_final ? std::min(s.h / 2 + 1, s.stroke_bottom) : s.h - 2;
    const auto bars = spaced_groups(first, end, s.h / 10, [&](int y) { return s.row(y) >= threshold; });
    return bars.size() < 2 ? kUndecided
                           : StackedBox(s, place, row_within_bar(s, bars[0]), row_within_bar(s, bars[1])).letter();
}

// A final under a vertical vowel, where the initial and the stem may touch it from above.
class FinalBox {
public:
    FinalBox(const Syllable& syllable, int lower_bar, int middle_bar)
        : s(syllable), lower(lower_bar), bar(middle_bar) {}

    // measure_sides comes first because the later steps read its weight and edges. Both weight and
    // horns only accumulate, so this may run once per object.
    Jamo letter() {
        const int waist = s.thinnest_row(lower, bar);
        if (s.row(waist) < 2) return kUndecided;
        measure_sides(waist);
        const int y = row_above_bar();
        find_horn_ends(y);
        // The size test must stay first, as the other two read horns[0] and horns[1].
        return verdict(horns.size() < 2 || (horns.size() == 2 && horns_are_misplaced(y)) || horns_are_stubs(y), u'ㅁ');
    }

private:
    void measure_sides(int y) {
        left = first_up(0, s.w - 2, [&](int x) {
                   return (x == 0 || !s.ink(x, y)) && s.run_from(x + 1, y) >= (s.h >= 32 ? 2 : 1) &&
                          (s.column(x + 1) > 3 || (s.w < 50 && x >= s.w / 4));
               }).value_or(0);
        const auto past =
            first_up(left, s.w - 2, [&](int x) { return s.ink_ends_after(x - 2, y) && !s.ink(x + 1, y); });
        // A hole in the row still counts when the rows above and below are inked, so a missing
        // pixel does not thin the weight.
        for (int x = left; x < past.value_or(s.w - 2); ++x)
            weight += s.ink(x, y) || (s.ink(x, y - 1) && s.ink(x, y + 1));
        left_edge = past.value_or(1) - 1;
        right_edge = right_end(s, y, -1);
    }

    int row_above_bar() const {
        const int full = std::max(s.row(lower + 1), s.row(bar + 1));
        const int threshold = full < 3 * s.w / 5 ? 3 * full / 4 : 5 * full / 6;
        const auto is_still_bar = [&](int y) {
            const int here = s.row(y);
            const int next = s.row(y + 1);
            // Keeps a row in the bar when the next one loses more than half its ink, so the search
            // moves on past the fall.
            return ((here > threshold || next > threshold + 2) && s.row(bar) - here <= s.w / 4) ||
                   (here - next > here / 2 && s.row(bar) <= 2 * here);
        };
        const auto past =
            first_up(bar + 1, bar + 1 + std::max(7, s.final_top - bar), [&](int y) { return !is_still_bar(y); });
        if (!past || s.fullest_row(bar, bar + 2) < threshold) return bar;

        int y = *past;
        const int here = s.row(y);
        const int next = s.row(y + 1);
        // Steps up once while the row holds more than two and a half sides of ink: with weight 4,
        // 11 pixels here and 8 above, 11 exceeds both 10 and 8 + 2.
        y += here > 5 * weight / 2 && !between(next, 1, 4) &&
             (here > next + weight / 2 || (s.final_top - 1 - y > weight && s.initial != u'ㄹ'));
        return y -
               (s.initial != u'ㅇ' && y - bar > std::max(weight, (bar - lower) / 2) && s.w < 45 && s.h < 1.05 * s.w);
    }

    // Column x must be the last of three inked ones. The outer two may borrow ink from the row
    // below, provided that row is not too full.
    bool thick_horn_ends_at(int x, int y) const {
        const bool starts = s.ink(x - 2, y) || (s.ink(x - 2, y - 1) && s.row(y - 1) - s.row(y) < weight);
        const bool lasts = s.ink(x, y) || (s.ink(x, y - 1) && s.row(y - 1) < 3 * weight);
        const bool stops = (!s.ink(x + 1, y) && s.ink_between(x + 1, x + 2, y + 1) < 2) || x >= s.w - 2;
        return starts && s.ink(x - 1, y) && lasts && stops && (x + 2 >= left_edge || !s.ink(x + 2, y));
    }

    void find_horn_ends(int y) {
        const int margin = std::min(s.w / 6, 10);
        // Keeps the columns read left of x, one for thin strokes and two for thick ones, from
        // falling below 0.
        const int lead = weight <= 3 ? 1 : 2;
        for (int x = std::max(left - margin, 0) + lead; x < std::min(right_edge + margin + lead, s.w); ++x) {
            // The first thin horn must end near the left side: with edges at 10 and 50, before
            // column 21.
            const bool ends = weight > 3 ? thick_horn_ends_at(x, y)
                                         : s.ink_ends_after(x - 1, y) && s.ink_between(x - 1, x, y - 1) > 0 &&
                                               (!horns.empty() || x - left_edge < (right_edge - left_edge + 4) / 4);
            if (!ends) continue;
            if (weight > 3 && horns.size() >= 2 && apart(x, right_edge) <= s.w / 8) {
                horns[1] = x;
                stroke_between_horns = true;
            } else {
                horns.push_back(x);
            }
            // Jumps past the stroke just found; at width 80 the next column tried is 9 further on.
            x += std::max(s.w / 10, 5);
        }
    }

    // Horns that continue the sides end close to both edges. At weight 6 a first horn ending 4
    // columns left of its side is already misplaced, as 4 > 3.
    bool horns_are_misplaced(int y) const {
        const int from_top = apart(y, s.final_top);
        return left_edge - horns[0] > weight / 2 || (horns[0] - left_edge > s.w / 10 && s.w < 80) ||
               apart(horns[1], right_edge) > s.w / 8 ||
               (s.initial == u'ㅅ' && from_top <= 1 && (left + 1 >= horns[0] || stroke_between_horns)) ||
               (s.row(s.final_top) == 0 && from_top < s.h / 15 && between(weight, 3, 14)) ||
               (s.row(y) < 3 * weight / 2 && between(weight, 4, 9) && s.w > 50);
    }

    bool horns_are_stubs(int y) const {
        const auto above = [&](int first, int last) { return s.ink_between(first, last, y + 1); };
        const auto [first, second] = std::pair(horns[0], horns[1]);
        // No ink over the last two columns of either horn means that both end at row y.
        if (weight >= 6 && s.h < 120 && above(first - 1, first) + above(second - 1, second) == 0) return true;
        if (weight <= 4 && s.initial == u'ㅎ' && above(first + 1, first + 2) == 2 && s.row(y - 1) >= 2 * s.w / 3)
            return true;
        if (between(weight, 3, 10) && first >= 3 && above(first - 3, first) == 0 && above(second - 1, second) == 2 &&
            s.row(y - 1) >= 3 * weight && apart(s.row(y - 2), s.row(y - 1)) <= 2)
            return true;
        return between(weight, 8, 19) && stroke_between_horns && std::max(s.w, s.h) > kLargePrint &&
               (apart(s.row((y + s.final_top) / 2), s.row(y)) > 4 * s.row(y) / 15 ||
                s.row(s.final_top) > right_edge - left_edge);
    }

    const Syllable& s;
    const int lower;
    const int bar;
    int left = 0;        // the paper just before the left side
    int left_edge = 0;   // the last column of the left side
    int right_edge = 0;  // and of the right side
    int weight = 0;
    std::vector<int> horns;  // the last columns of the strokes above the bar
    bool stroke_between_horns = false;
};

Jamo under_vertical_vowel(const Syllable& s) {
    const int stem = s.column_max_at;
    // Bars are probed away from the stem, whose ink would hide the paper between them. At width
    // 100 a stem at 95 gives column 70, one at 70 gives 50 and one at 40 gives 60.
    const int x = stem > 9 * s.w / 10 ? stem - s.w / 4 : stem > s.w / 2 ? stem - s.w / 5 : stem + s.w / 5;
    const auto bars = spaced_finds(0, std::min(s.final_top, s.h - 5), std::max(s.h / 8, 5), [&](int y) {
        return s.fullest_row(y + 1, y + 6) > 2 * s.row_max / 5 && (y + 2 < s.final_top || s.w > 30) &&
               (y == 0 || !s.ink(x, y)) && (s.run_from(x - 1, y + 1) >= 3 || s.run_from(x, y + 1, 0, 1) >= 3);
    });
    // A third bar also leaves the letter undecided here, whereas with_horizontal_vowel uses the
    // first two.
    return bars.size() == 2 ? FinalBox(s, row_within_bar(s, bars[0]), row_within_bar(s, bars[1])).letter() : kUndecided;
}

}  // namespace

// The place matters only for HorizontalFinal. Layouts other than the two named go to the last
// rule, which measures a final, so it must not be asked about an initial there.
Jamo bieup_to_mieum(const Syllable& s, Place place) {
    if (s.is(Vertical)) return beside_vowel(s);
    return s.is(HorizontalFinal) ? with_horizontal_vowel(s, place) : under_vertical_vowel(s);
}

}  // namespace pg::ocr::cjk::verifier
