// ㅂ is a ㅁ whose sides rise above its upper bar.

#include "ocr/cjk/korean/verifier/consonant_rules.h"

namespace pg::ocr::cjk::verifier {
namespace {

using enum SyllableLayout;

// With a single stem the consonant is taken to fill the left 63 percent of the width, rounded
// down, so 50 columns give 31.
int consonant_end(const Syllable& s) {
    return s.has_two_stems() ? s.second_stem_column : 63 * s.w / 100;
}

// Going down, the bar is the first row whose run of ink from the left side is long enough to reach
// the right one, which a bar falling short of either side cannot provide.
std::optional<int> joining_row(const Syllable& s, int left, int right, int from_row, int floor) {
    return first_down(from_row, floor, [&](int y) { return s.run_from(left, y) > right - left; });
}

Jamo beside_vowel(const Syllable& s) {
    const auto is_tall = [&](int x) { return s.column(x) > 4 * s.h / 9; };
    std::vector<int> sides = spaced_groups(0, consonant_end(s), 0, is_tall);
    if (sides.size() != 2) return kUndecided;
    // A group starts where its stroke first gets tall, which may be a frayed edge, so the side
    // moves on to the fullest column of that stretch. On a tie the leftmost column stays.
    for (int& side : sides)
        for (int x = side; x < consonant_end(s) && is_tall(x); ++x)
            if (s.column(x) > s.column(side)) side = x;

    const int left_top = first_down(s.h - 1, s.h / 2, [&](int y) { return s.ink(sides[0], y); }).value_or(0);
    // Starting just under left_top yields roughly the lower of the two tops. With the left top at
    // 40 and the right at 44 the result is 39, and a bar at 33 then just meets the required 6
    // rows.
    const int top = first_down(left_top - 1, s.h / 2, [&](int y) { return s.ink(sides[1], y); }).value_or(left_top);
    const std::optional<int> bar = joining_row(s, sides[0], sides[1], top, s.h / 2);
    return verdict(bar && top - *bar >= 6, u'ㅂ');
}

Jamo under_horizontal_vowel(const Syllable& s) {
    // Row 0 is the bottom, so tops[0] belongs to the lower bar and tops[1] to the upper one.
    const auto tops = spaced_finds(0, s.h / 2 + 1, s.skip_up(), [&](int y) {
        return (s.row(y) >= s.w / 2 && s.row(y + 1) < s.w / 2) ||
               (s.w > 80 && s.row(y) > s.w / 4 && s.row(y + 1) < s.row(y) / 2);
    });
    if (tops.size() < 2) return kUndecided;
    // Halfway between the upper bar and the vowel's stroke a ㅁ has no ink left, while a ㅂ still
    // shows its two sides.
    const std::vector<int> sides = ink_starts(s, (s.stroke_bottom + tops[1]) / 2, 0, s.w);
    return verdict(sides.size() == 2 && sides[0] < s.w / 2 && s.stroke_bottom - tops[1] > s.h / 20, u'ㅂ');
}

Jamo beside_vowel_over_final(const Syllable& s) {
    const int least = s.third == u'ㄴ' ? s.upper_height() / 2 : 7 * s.upper_height() / 10;
    const auto sides = spaced_finds(0, consonant_end(s), s.skip_across(), [&](int x) { return s.column(x) >= least; });
    if (sides.size() != 2)
        return verdict(
            !s.has_two_stems() && s.initial == u'ㅂ' && (sides.empty() || (sides.size() == 1 && sides[0] < 10)), u'ㅁ');

    const int left_top = first_down(s.h - 1, s.final_top, [&](int y) {
                             return s.ink_between(sides[0], sides[0] + 1, y) > 0;
                         }).value_or(0);
    const int top = first_down(left_top + 2, s.h / 2 - 1, [&](int y) { return s.ink(sides[1], y); }).value_or(left_top);
    const std::optional<int> bar = joining_row(s, sides[0], sides[1], top, s.final_top - 1);
    // The required rise is 3 rows at a height of 40, 5 at 41 and 6 at 72. The upper limit turns
    // away a rise so tall that the row found may be the lower bar.
    if (bar && *bar >= 1 && top - *bar >= std::max(s.h <= 40 ? 3 : 5, s.h / 12) && top - *bar < 0.4 * s.upper_height())
        return u'ㅂ';
    const auto full = first_down(top, bar.value_or(s.final_top) - 1, [&](int y) { return s.row(y) > s.w / 2; });
    // An empty optional compares less than 0, so the first test also guards the dereference after
    // it.
    return verdict(full > 0 && top - *full >= std::max(5, s.h / 20), u'ㅂ');
}

// Follows the left side of a final upwards past its upper bar.
class FinalSide {
public:
    FinalSide(const Syllable& syllable, int lower_bar, int upper_bar)
        : s(syllable),
          bar(upper_bar),
          waist(s.thinnest_row(lower_bar, upper_bar)),
          full(std::max(s.row(lower_bar), s.row(upper_bar))) {}

    Jamo letter() {
        const auto side_end = first_up(0, s.w, [&](int x) { return s.ink_ends_after(x, waist); });
        if (!side_end) return kUndecided;
        edge = *side_end + 1;

        const int end = last_row();
        int rows = 0;
        int y = bar;
        // Rows that are nearly empty or as full as a bar are passed over without ending the climb.
        // A row whose edge has jumped away ends it, but only once some row has counted, and y then
        // tells by_rising_rows where the side was lost.
        for (; y < end; ++y) {
            const bool between_bars = between(s.row(y), full / 8, most) && s.row(y + 1) <= most;
            if (!between_bars && !(s.initial == u'ㄱ' && s.run_from(0, y) >= 2)) continue;
            const int shift = edge_in(y) - edge;
            if (std::abs(shift) <= (s.w >= 60 ? 5 : s.w / 10))
                rows += continues_side(shift);
            else if (rows > 0)
                break;
        }
        if (among(s.initial, u"ㄱㄹㅋㅌ") && apart(s.final_top, bar) <= 2 && s.row(waist) < s.row(end)) return u'ㅁ';
        return by_rising_rows(rows, y);
    }

private:
    int last_row() const {
        const int reach = s.w > 80 ? 8 : s.w > 55 ? 6 : s.w >= 40 ? 5 : 4;
        return std::max(bar + reach, s.final_top);
    }

    int edge_in(int y) const {
        const bool thick_side = s.run_from(edge, waist, -1) >= 4 && between(s.w, 26, s.h - 1);
        return first_up(std::max(edge - 5, 0), s.w - 3,
                        [&](int x) {
                            const bool is_mere_bump = thick_side && x >= 2 && !s.ink(x - 1, y) && s.ink(x - 1, y - 1);
                            return s.ink_ends_after(x, y) && s.ink_between(x, x + 1, y - 1) > 0 && !is_mere_bump;
                        })
                   .value_or(s.w - 1) +
               1;
    }

    // The leg of an initial ㅅ comes down close to the side.
    bool continues_side(int shift) const {
        if (s.initial == u'ㅅ') return shift >= -1;
        return s.w < 30            ? std::abs(shift) <= 1
               : s.w < 40          ? std::abs(shift) <= 2
               : s.w < kLargePrint ? between(shift, -3, 2)
                                   : std::abs(shift) <= 5;
    }

    Jamo by_rising_rows(int rows, int end) const {
        if (s.w < 30 && rows >= 2) {
            const bool runs_into_initial = (s.initial == u'ㄹ' || (s.initial == u'ㅌ' && s.vowel == u'ㅣ')) &&
                                           s.row(end) < s.row(end + 1) && s.row(end + 1) < s.row(end + 2) &&
                                           s.row(end + 2) >= most;
            return runs_into_initial ? u'ㅁ' : u'ㅂ';
        }
        // Larger print needs more proof: 3 rows do up to a width of 55 and 4 up to 80. Beyond
        // that, 3 or 4 rows count only if more than a third of the final lies above the bar, as
        // with final_top 45 and the bar at 29, but not at 30.
        if (rows < 3) return kUndecided;
        if (s.w <= 55 || (s.w > 1.3 * s.h && s.h < 60)) return u'ㅂ';
        if (s.w <= 80) return verdict(rows > 3, u'ㅂ');
        if (rows < 5) return verdict(s.final_top / 3 < s.final_top - bar, u'ㅂ');
        return s.w > 120 && s.run_from(edge, end - 1, -1) > 3 * s.w / 10 ? u'ㅁ' : u'ㅂ';
    }

    const Syllable& s;
    const int bar;
    const int waist;
    const int full;
    // It is computed from full and so must stay declared after it, because members are initialised
    // in order of declaration.
    const int most = 9 * full / 10;  // in a row that is no bar
    int edge = 0;                    // the right edge of the left side
};

Jamo under_vertical_vowel(const Syllable& s) {
    int threshold = s.final_top < s.stroke_row ? 4 * s.fullest_row(0, s.final_top / 2) / 5 : 3 * s.row_max / 5;
    const auto is_bar_top = [&](int y) {
        return (std::min(s.row(y - 1), s.row(y)) > threshold && s.row(y + 1) <= threshold) ||
               (s.w > kLargePrint && s.row(y) > s.w / 4 && s.row(y + 1) < s.row(y) / 2);
    };
    const auto lower = first_up(1, s.h / 2, is_bar_top);
    if (!lower) return kUndecided;
    // is_bar_top holds threshold by reference, so this assignment changes the search for the upper
    // bar, which is now measured against the lower one.
    threshold = 4 * s.fullest_row(*lower - 1, *lower + 1) / 5;
    const auto upper = first_up(*lower + 1 + std::max(s.h / 10, 3), s.h / 2, is_bar_top);
    if (!upper) return kUndecided;
    return FinalSide(s, *lower - (s.row(*lower - 1) > s.row(*lower)),
                     *upper - (s.row(*upper - 1) >= 6 * s.row(*upper) / 5))
        .letter();
}

}  // namespace

// Vertical and HorizontalFinal are settled before place is looked at; it matters just for the
// remaining layouts.
Jamo mieum_to_bieup(const Syllable& s, Place place) {
    if (s.is(Vertical)) return beside_vowel(s);
    if (s.is(HorizontalFinal)) return under_horizontal_vowel(s);
    return place == Place::Initial ? beside_vowel_over_final(s) : under_vertical_vowel(s);
}

}  // namespace pg::ocr::cjk::verifier
