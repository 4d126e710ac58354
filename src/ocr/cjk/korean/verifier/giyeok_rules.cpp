/*
 * Tells ㄱ, ㄲ and ㅋ from each other and from ㅂ, ㅁ and ㄷ by counting strokes along chosen rows and
 * columns. Each public rule starts from one suspected reading and answers with the other letter
 * only if the strokes fit it. The layout and the image size decide where to sample, so that vowels
 * and other consonants stay out of the count. Rows count from the bottom, so the first stroke
 * found going up is the lowest.
 */
#include "ocr/cjk/korean/verifier/consonant_rules.h"

namespace pg::ocr::cjk::verifier {
namespace {

using enum SyllableLayout;

// The paper pixels of a column that have a stroke right under them, from `first_row` up.
std::vector<int> stroke_tops(const Syllable& s, int x, int first_row, int skip) {
    // The range includes row h, one past the image, where the paper over a stroke in the uppermost
    // row would lie.
    return spaced_finds(first_row, s.h + 1, skip, [&](int y) { return s.is_over_stroke(x, y); });
}

// A downstroke must be thicker to count in a large image.
int least_downstroke(const Syllable& s) {
    return s.w >= 50 ? 4 : 2;
}

bool has_second_bar_over_vowel(const Syllable& s) {
    // The underside of the upper bar. Without one there is no second bar to look for, and the
    // caller then reads ㄱ.
    const auto edge =
        first_down(s.h - 2, s.stroke_top - 1, [&](int y) { return s.row(y) < s.w / 2 && s.row(y + 1) >= s.w / 2; });
    const int lowest = s.is(Horizontal) && !s.ticks_down() ? s.h / 2 : s.stroke_top + 2;
    const int bar = 2 * s.w / 5;
    // The row needs enough ink, and nearly all of that amount in one run from its first pixel.
    // With a width of 60, that is over 24 pixels in total and a run of at least 22.
    return edge && first_up(lowest, *edge, [&](int y) {
               const int start = first_up(1, s.w, [&](int x) { return s.ink(x, y); }).value_or(s.w);
               return s.row(y) > bar && s.run_from(start, y) > 0.9 * bar;
           });
}

Jamo kieuk_to_giyeok_in_compound(const Syllable& s) {
    const double ratio = s.is(Compound) ? 2 : 1.5;
    // Looks for the column where the ink drops sharply compared with two columns to the left,
    // which marks the right side of the vowel's tick. Sampling there keeps the tick out of the
    // count of bars.
    const auto beside_tick = first_up(s.w / 4, s.w / 2 + 1, [&](int x) {
        return s.column(x - 2) > ratio * s.column(x) || s.column(x - 2) - s.column(x) >= s.h / 5;
    });
    if (!beside_tick) return kUndecided;
    const int x = *beside_tick;
    const auto tops = spaced_finds(std::max(s.h / 2, s.stroke_row + s.h / 7), s.h, s.skip_across(), [&](int y) {
        return s.is_over_stroke(x, y) && s.run_from(x + 1, y - 1, 0, -1) >= 2;
    });
    return verdict(tops.size() <= 1, u'ㄱ');
}

}  // namespace

Jamo giyeok_to_kieuk(const Syllable& s) {
    const int x = 19 * s.h / 20 < s.w ? s.w / 3 : s.w > 90 ? s.w / 4 : s.w / 5;
    const auto tops = spaced_finds(std::max(s.h / 4, 2), s.h - 1, s.h / 10, [&](int y) {
        return s.is_over_stroke(x, y) && !s.ink(x, y + 1) && (s.h < kLargePrint || (y + 2 < s.h && !s.ink(x, y + 2)));
    });
    if (tops.size() != 3) return kUndecided;
    const auto thickness = [&](int i) { return s.run_from(x, tops[i] - 1, 0, -1); };
    // Index 0 is the lowest stroke and 2 the uppermost. The middle one must be about as thick as
    // the upper one and clearly apart from the lowest. Tops at 20, 40 and 60 with thicknesses 8, 8
    // and 9 pass: 8 reaches 7, and the gap of 12 exceeds 4.
    return verdict(thickness(1) >= 4 * thickness(2) / 5 &&
                       tops[1] - tops[0] - thickness(1) > std::max(thickness(0), thickness(1)) / 2,
                   u'ㅋ');
}

Jamo giyeok_to_double(const Syllable& s) {
    const int floor = 2 * s.h / 3;
    const auto bar = first_down(s.h - 1, floor, [&](int y) { return s.row(y) > s.w / 2; });
    const auto under = bar ? first_down(*bar, floor, [&](int y) { return s.row(y) < s.w / 2; }) : std::nullopt;
    if (!under || *under - 1 <= floor) return kUndecided;
    const int y = s.thinnest_row(floor + 1, *under);
    if (s.row(y) >= s.w / 2 || (*under - y < 4 && s.row(y) == s.row(y + 1))) return kUndecided;

    const auto starts = spaced_finds(s.w / 5, s.w - 6, s.skip_across(), [&](int x) {
        return s.ink_starts_after(x, y, least_downstroke(s)) && s.ink_between(x + 1, x + 2, y - 1) > 0;
    });
    const int length = s.row(*under + 1);
    // The second downstroke must start near the middle of the bar: under a bar of 50 pixels, the
    // limits for the distance are 20 and 29.
    return verdict(starts.size() == 2 && between(starts[1] - starts[0], 2 * length / 5, 3 * length / 5 - 1), u'ㄲ');
}

Jamo kieuk_to_giyeok(const Syllable& s) {
    if (s.is(Horizontal) || s.is(HorizontalFinal)) return verdict(!has_second_bar_over_vowel(s), u'ㄱ');
    if (s.is(Compound) || s.is(CompoundFinal)) return kieuk_to_giyeok_in_compound(s);

    const int upper = s.upper_height();
    const int x = !s.is(Vertical) ? s.w / 5 : s.w > 1.25 * s.h ? s.w / 3 : std::max(s.w, s.h) <= 90 ? s.w / 6 : s.w / 4;
    const std::vector<int> tops = stroke_tops(s, x, s.final_top + upper / 10, upper / 10);
    if (tops.size() != 2) return verdict(tops.size() == 1, u'ㄱ');
    // The lower of two strokes may be the tail.
    return verdict(
        s.is(Vertical) ? tops[0] < s.h / 2 : tops[0] < s.final_top + upper / 3 || tops[1] - tops[0] + 1 > 0.3 * s.h,
        u'ㄱ');
}

Jamo final_kieuk_to_bieup(Syllable& s) {
    // Column counts now cover just the final's rows, so letters above cannot add to them. Nothing
    // here restores the counts, hence the mutable syllable.
    s.recount_columns(s.w, 0, s.final_top);
    return verdict(
        spaced_groups(0, s.w, s.skip_across(), [&](int x) { return s.column(x) > 3 * s.final_top / 5; }).size() == 2,
        u'ㅂ');
}

Jamo double_giyeok_to_giyeok(const Syllable& s) {
    if (s.is(HorizontalFinal)) {
        const auto bar = first_down(s.h - 1, s.h / 2, [&](int y) {
            return s.row(y) >= s.w / 2 && std::max(s.row(y - s.h / 12), s.row(y - s.h / 8)) < 4 * s.w / 11;
        });
        return verdict(bar && ink_starts(s, *bar - s.h / 8, s.w / 5, s.w - 6, least_downstroke(s)).size() == 1, u'ㄱ');
    }
    // The lower bound of 2 keeps the row sampled two below this one inside the image.
    const auto under = first_down(3 * s.h / 4, std::max(s.h / 2, 2), [&](int y) { return s.row(y) < s.w / 2; });
    if (!under) return kUndecided;
    // In the vertical layout the scan stops short of the fullest column, so that a stem there is
    // not taken for a downstroke.
    const auto strokes = spaced_finds(s.w / 5, s.is(Vertical) ? s.column_max_at - 5 : s.w, s.skip_across(),
                                      [&](int x) { return s.ink_ends_after(x, *under - 2); });
    return verdict(strokes.size() == 1, u'ㄱ');
}

Jamo double_giyeok_to_mieum(const Syllable& s) {
    const auto bars =
        spaced_groups(s.stroke_top + s.h / 10, s.h, s.h / 7, [&](int y) { return s.row(y) >= s.row_max / 2; });
    return verdict(bars.size() == 2, u'ㅁ');
}

Jamo double_giyeok_to_digeut(const Syllable& s) {
    const auto bar = first_down(
        s.h - 1, s.h / 2, [&](int y) { return s.row(y) >= s.w / 2 && std::max(s.row(y - 5), s.row(y - 8)) < s.w / 2; });
    if (!bar) return kUndecided;
    // Samples eight rows below the bar, where its ink has thinned out. A single downstroke in the
    // left quarter fits ㄷ, whereas ㄲ has its downstrokes further right.
    const std::vector<int> starts = ink_starts(s, *bar - 8, 0, s.column_max_at - 10, 4);
    return verdict(starts.size() == 1 && starts[0] < s.w / 4, u'ㄷ');
}

}  // namespace pg::ocr::cjk::verifier
