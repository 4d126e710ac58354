/*
 * Tells ㅁ from ㄷ, ㄹ and ㅍ, splits a doubtful ㅃ and finds a ring where ㄷ was expected, from the ink
 * counted in rows and columns. ㅁ needs a right side about as full as its left one, ㄹ a third bar,
 * and ㅍ bars that start left of its uprights. Rows count upwards, and the vowel's stroke and the
 * final bound the zone that is searched. The functions share no state and can be called in any
 * order.
 */
#include "ocr/cjk/korean/verifier/consonant_rules.h"

namespace pg::ocr::cjk::verifier {
namespace {

using enum SyllableLayout;

// With a reference of 20 and a share of 0.7, counts from 14 to 28 pass. A reference of 0 matches
// nothing, so a missing left side never finds a partner.
bool is_about(int count, int reference, double least_share) {
    return count >= least_share * reference && count < reference / 0.7;
}

bool has_right_side_beside_vowel(const Syllable& s) {
    const int end = s.has_two_stems() ? s.second_stem_column - (s.w > kLargePrint ? 6 : 1) : s.stem_column - 1;
    const int left_side = s.fullest_column(0, end / 2);
    return first_down(
               end, end / 2,
               [&](int x) {
                   // The column left of the side may hold only the ends of the bars: at least 5
                   // pixels, but no more than half of the side's.
                   const auto is_past_stroke = [&](int other) {
                       return s.column(other) >= 5 && s.column(other) <= s.column(x) / 2;
                   };
                   return is_about(s.column(x), left_side, 0.7) && is_about(s.column(x + 1), left_side, 0.675) &&
                          (is_about(s.column(x - 1), left_side, 0.7) || is_past_stroke(x - 1) || is_past_stroke(x - 2));
               })
        .has_value();
}

Jamo mieum_or_digeut_over_final(const Syllable& s) {
    // An expected tick sticks out to the left of the stem, so the search then stops at 63 percent
    // of the width and does not take the tick for a side.
    const int end = s.ticks_left() ? 63 * s.w / 100 : s.nearest_stem() - 1;
    if (end <= end / 2) return kUndecided;
    const int left_side = s.fullest_column(0, s.w / 4);
    const auto is_side = [&](int x) {
        int ink = 0;
        // Counts down from the top and stops at three blank rows after ink, which keeps strokes
        // further down out of the side's length.
        for (int y = s.h - 1, blank = 0; y > s.final_top && (ink == 0 || blank < 3); --y) {
            ink += s.ink(x, y);
            blank = s.ink(x, y) ? 0 : blank + 1;
        }
        return is_about(ink, left_side, 0.69);
    };
    const bool closed = first_down(end - 1, end / 2, [&](int x) { return is_side(x) && is_side(x + 1); }).has_value();
    return closed && !(s.vowel == u'ㅔ' && s.h > kLargePrint && s.h > 1.5 * s.w) ? u'ㅁ' : u'ㄷ';
}

Jamo digeut_over_vowel(const Syllable& s) {
    const auto under_bar =
        first_down(s.h - 2, s.stroke_top, [&](int y) { return s.row(y) < s.w / 2 && s.row(y + 1) > s.w / 2; });
    int last_end = 0;
    // Below the bar, a thin row whose ink ends in the left half shows the open right side of ㄷ. A
    // row without an end keeps the last one, at first 0, so a blank row directly below also counts
    // as open.
    for (int y = under_bar.value_or(0) - 1; y > s.stroke_top; --y) {
        if (s.row(y) >= s.w / 2) continue;
        last_end = first_down(s.w - 2, -1, [&](int x) { return s.ink_ends_after(x, y); }).value_or(last_end);
        if (last_end < s.w / 2) return u'ㄷ';
    }
    return kUndecided;
}

// The fullest rows of the consonant's bars from the top down, and the thinnest row between the first two.
struct BoxRows {
    std::vector<int> bars;
    std::optional<int> waist;
};

BoxRows find_box_rows(const Syllable& s, bool stacked) {
    const int floor = s.is(Vertical) ? 1 : (stacked ? s.stroke_top : s.final_top) + s.h / 10;
    const int threshold = stacked ? s.w / 2 : s.has_two_stems() ? 3 * s.w / 4 : 3 * s.w / 5;
    BoxRows rows;
    for (int y = s.h - 1; y > floor; --y) {
        if (s.row(y) >= threshold) {
            const bool belongs_to_top = s.is(Vertical) && y >= s.h / 2;
            // A new bar begins only where the row above was below the threshold. Beside a vowel
            // the whole upper half belongs to the first bar.
            if (rows.bars.empty() || (s.row(y + 1) < threshold && !belongs_to_top)) rows.bars.push_back(y);
            if (s.row(y) > s.row(rows.bars.back())) rows.bars.back() = y;
        } else if (rows.bars.size() == 1 && s.row(y) < 7 * s.row(rows.bars[0]) / 8 && rows.bars[0] - y > s.h / 10) {
            if (s.is(Vertical) && y < s.h / 2 && s.row(y) < s.nearest_stem() / 5)
                rows.waist.reset();
            else if (!rows.waist || s.row(y) < s.row(*rows.waist))
                rows.waist = y;
        }
    }
    return rows;
}

}  // namespace

Jamo mieum_or_digeut(const Syllable& s) {
    if (s.is(Vertical)) return has_right_side_beside_vowel(s) ? u'ㅁ' : u'ㄷ';
    return s.is(VerticalFinal) ? mieum_or_digeut_over_final(s) : digeut_over_vowel(s);
}

Jamo mieum_to_rieul(const Syllable& s, Place place) {
    if (s.is(VerticalFinal)) {
        // Caps the zone at two fifths of the height when the final seems to fill more than half.
        // With 20 rows, 16 plateau rows pass for ㄹ even if the bars have run together.
        const int end = s.final_top > s.h / 2 ? 2 * s.h / 5 : s.final_top;
        const Bars bars = count_bars(s, 0, end, 3 * s.row_max / 4);
        return verdict(end > 0 && (bars.count >= 3 || bars.plateau_rows >= 4 * end / 5), u'ㄹ');
    }
    // Only the lower edge of a bar matches, so a thick bar counts once. Reading row y - 1 is why
    // the final's search begins at row 1.
    const auto begins_bar = [&](int y) { return s.row(y) >= s.w / 2 && s.row(y - 1) < s.w / 2; };
    const auto bars = place == Place::Final ? spaced_finds(1, s.stroke_bottom - s.h / 20, s.skip_up(), begins_bar)
                                            : spaced_finds(s.stroke_top + s.h / 10, s.h, s.skip_up(), begins_bar);
    return verdict(bars.size() > 2, u'ㄹ');
}

// The bars of ㅍ stick out beyond its uprights.
Jamo mieum_or_pieup(const Syllable& s) {
    const bool stacked = s.is(Horizontal) || s.is(HorizontalFinal);
    const auto [bars, waist] = find_box_rows(s, stacked);
    if (bars.size() != 2 || !waist) return kUndecided;
    const auto first_ink = [&](int y, int length) {
        return first_up(0, s.w, [&](int x) { return s.run_from(x, y) >= length; });
    };
    // When ㅍ is expected in a stacked layout, the upper bar is taken to start at column 0 and the
    // lower one decides.
    const int top = stacked && s.initial == u'ㅍ' ? 0 : first_ink(bars[0], 3).value_or(0);
    const int indent = first_ink(*waist, 2).value_or(s.w) - std::max(top, first_ink(bars[1], 3).value_or(0));
    return indent >= (stacked ? s.w / 30 : s.nearest_stem() / 20) + 2 ? u'ㅍ' : u'ㅁ';
}

Jamo split_double_bieup(const Syllable& s) {
    const auto uprights =
        spaced_finds(0, s.second_stem_column - 5, s.skip_up(), [&](int x) { return 3 * s.column(x) > s.h; });
    if (uprights.size() != 2) return kUndecided;
    if (uprights[1] - uprights[0] < 30) return u'ㄸ';
    // At height 100 an upright needs 46 pixels for ㅂ. The column three further right is tried too,
    // since the one found may be just the edge of the stroke.
    return 2.2 * std::max(s.column(uprights[0]), s.column(uprights[0] + 3)) > s.h ? u'ㅂ' : u'ㅁ';
}

// From the top down a ring keeps widening.
Jamo digeut_to_ieung(const Syllable& s) {
    int widest = 0;
    int widening = 0;
    for (int y = s.h - 1; y > s.h / 2; --y) {
        const auto start = first_up(-1, s.w / 3, [&](int x) { return s.ink_starts_after(x, y); });
        if (!start) continue;
        int end = *start;
        for (int x = *start + 1; x < 2 * s.w / 3 && end <= 2 * s.w / 5; ++x)
            if (s.ink_ends_after(x, y)) end = x + 1;
        // Only a new record counts: widths 10, 14, 14, 18 give three. A straight bar reaches its
        // width almost at once and falls short of six.
        widening += end - *start > widest;
        widest = std::max(widest, end - *start);
    }
    return verdict(widening >= 6, u'ㅇ');
}

}  // namespace pg::ocr::cjk::verifier
