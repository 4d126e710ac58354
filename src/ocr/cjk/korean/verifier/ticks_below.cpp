/*
 * Corrects the number of ticks found under the horizontal stroke of a vowel, using the letters,
 * the position of the groups and the ink in the rows below. The scan's count selects the branch,
 * and a count of 0 splits again by whether some group was measured at all. Groups near the centre
 * are tested for being the top of the final, while stray ones need support from the vowel or the
 * fullest column. Rows are read downwards from the stroke, so many tests on bottom are there to
 * keep row numbers from going below zero. One path also changes the caller's count of ticks above.
 */
#include "ocr/cjk/korean/verifier/horizontal_ticks.h"

namespace pg::ocr::cjk::verifier {
namespace {

using enum SyllableLayout;

class TicksBelow : HorizontalTickScan {
public:
    TicksBelow(const Syllable& syllable, const HorizontalTickScan& scan) : HorizontalTickScan(scan), s(syllable) {}

    // despite_ticks_above matters only to a single stray tick. ticks_above is read when there are
    // three groups and overwritten only in pair_by_rows(). Four or more groups give 0.
    int revised(bool despite_ticks_above, int& ticks_above) const {
        if (s.is(Compound)) return in_compound_vowel();
        switch (count) {
            case 0: return first.width == 0 ? when_no_group() : when_rejected_group();
            case 1:
                // A tick of the least width that sits exactly at the tolerance is treated as stray
                // too, so it needs the same support.
                if (is_off_centre() || (first.width == least_width && offset(0) == tolerance))
                    return stray_one(despite_ticks_above);
                return central_one();
            case 2: return pair_offset() < pair_tolerance() ? central_pair(ticks_above) : stray_pair();
            case 3: return when_three(ticks_above);
            default: return 0;
        }
    }

private:
    // Counts downwards, so a negative argument goes up: under(-1) is the row above bottom.
    int under(int rows) const { return s.row(bottom - rows); }
    int ink_around_first(int margin, int rows) const {
        return s.ink_between(first.left() - margin, first.right() + margin - 1, bottom - rows);
    }
    int from_fullest_column() const {
        return std::min(apart(first.centre, s.column_max_at), apart(second.centre, s.column_max_at));
    }
    // The tick of ㅜ may stand to the right, in line with the strokes above and below it.
    bool may_stand_right() const {
        return (expects_one || (s.vowel == u'ㅡ' && s.w > 30 && s.column_max > 0.7 * s.h)) &&
               among(s.third, u"ㄱㄴㄹㅇ") && middle < s.column_max_at;
    }

    int in_compound_vowel() const {
        if (count < 2) return count == 1 && !is_off_centre();
        return expects_one && ((offset(0) < tolerance && s.column(second.centre) < s.column(first.centre)) ||
                               (offset(1) < tolerance && first.width < s.column(second.centre)));
    }

    int stray_one(bool despite_ticks_above) const {
        // ㅜ is accepted on two grounds: near the centre if the caller allows it despite ticks
        // above, or in line with the fullest column when there is no final.
        if (expects_one &&
            ((despite_ticks_above && is_near_centre()) || (s.is(Horizontal) && from_fullest_column() < tolerance)))
            return 1;
        // The tick must also keep clear of the right edge: at a width of 50, its right side has to
        // be more than 5 columns away from it.
        return may_stand_right() && (s.stroke_top - bottom) / 2 < first.width &&
               apart(first.centre, s.column_max_at) <= tolerance && apart(first.right(), s.w) > s.w / 10;
    }

    int central_one() const {
        const bool uneven_below =
            under(3) - under(2) > 2 || under(2) < 3 || (under(2) - under(3) > 2 && under(2) > s.w / 4);
        // bottom > 3 keeps the lowest row that tick_by_rows() reads, bottom - 4, at zero or above.
        if (s.is(HorizontalFinal) && s.third == u'ㅇ' && bottom > 3 && under(-1) - under(0) < s.w / 5 && uneven_below)
            return tick_by_rows();

        // Follows the ink straight down from beside the tick's centre. Without a run of two rows,
        // a group over twice as wide as a stroke at least 4 thick is only a bulge: 9 wide at a
        // thickness of 4 gives 0.
        const bool hangs_down =
            (thickness < 10 || s.ticks_down()) && s.run_from(first.centre + 1, bottom - 1, 0, -1) >= 2;
        if (2 * thickness < first.width && thickness >= 4 && bottom >= 2 && !hangs_down) return 0;
        // One of the four conditions is enough. The tick is dropped only if the rows lose much
        // more ink than its width explains and it is no wider than the stroke is thick.
        const bool accounts_for_the_rows = s.ticks_down() || 2 * first.width >= under(0) - under(1) ||
                                           7 * first.width / 4 >= under(1) - under(2) || thickness < first.width;
        if (!accounts_for_the_rows) return 0;
        return !s.is(HorizontalFinal) || expects_one || first.width > 4 || thickness < 4 ||
               std::max(ink_around_first(2, 1), ink_around_first(2, 2)) >= 3;
    }

    // Decides about a group that was measured but not counted. For ㅜ it may cover between 0.4 and
    // 0.62 of the span, which is 21 to 30 pixels for a span of 50.
    int when_rejected_group() const {
        if (expects_one && 0.4 * span() < first.width && first.width < 0.62 * span())
            return offset(0) <= 3 || second.centre >= 1;
        if (s.vowel == u'ㅠ' && span() / 2 < first.width && first.width < 0.95 * span() && bottom >= 2) {
            // Ink followed by two blank columns is where a left tick ends and paper begins.
            // Finding it near the middle, in either of two rows, shows that the wide group is two
            // ticks of ㅠ.
            const auto opens = [&](int x, int y) { return s.ink(x, y) && !s.ink(x + 1, y) && !s.ink(x + 2, y); };
            const int reach = std::max(tolerance, 2);
            return first_up(middle - reach, middle + reach,
                            [&](int x) { return opens(x, bottom - 1) || opens(x, bottom - 2); })
                       ? 2
                       : 0;
        }
        if (thickness < 4 || bottom < 2)
            return expects_one && thickness < 4 && !is_off_centre() && bottom >= 1 &&
                   !spreads_beyond(s, first, bottom - 1);
        if (expects_one && offset(0) <= 2 * tolerance && std::min(under(2), under(3)) >= least_width) return 1;
        return !is_off_centre() && first.width == 4 && std::max(ink_around_first(1, 1), ink_around_first(1, 2)) >= 3 &&
               (s.ticks_down() || under(2) <= 16);
    }

    // The tick may have broken off the stroke.
    int when_no_group() const {
        // Leaving when bottom <= 3 also protects the reads below, which go down to bottom - 4.
        if (bottom <= 3 || !(expects_one || (s.vowel == u'ㅡ' && thickness > 7))) return 0;
        const auto is_thin = [&](int rows) { return between(under(rows), 3, s.w / 5 - 1); };
        const auto is_thin_and_central = [&](int rows) {
            return is_thin(rows) && s.ink_or_beside(middle, bottom - rows);
        };
        // In small print, a blank row right under the stroke and then a thin row is a detached
        // tick. If the second row is not thin, the third or fourth must be thin and have ink at
        // the middle.
        if (s.h <= 34 && (is_thin(2) ? under(1) == 0 : is_thin_and_central(3) || is_thin_and_central(4))) return 1;
        if (!s.is(HorizontalFinal)) return 0;
        if (thickness > 4) return has_short_tick();
        return thickness < 4 && under(1) == 0 && under(2) == 0 && s.column(middle) > s.column_max / 2 &&
               first_up(3, s.w / 10 + 1,
                        [&](int rows) { return between(under(rows), 1, s.w / 4 - 1) && s.ink(middle, bottom - rows); });
    }

    bool has_short_tick() const {
        const auto central_ink = [&](int y) {
            return s.ink_between(middle - least_width, middle + least_width - 1, y);
        };
        const double lowest = bottom - least_run();
        for (int y = bottom - 3; y > lowest; --y) {
            // A blank row ends a tick if the row above it has more than 3 pixels, or the one above
            // that. The second choice waits until y < bottom - 3, so that it does not look at the
            // row next to the stroke.
            const bool tick_ended = s.row(y) == 0 && (s.row(y + 1) > 3 || (y < bottom - 3 && s.row(y + 2) > 3));
            if (tick_ended && central_ink(s.row(y + 1) > 3 ? y + 1 : y + 2) > std::min(thickness - 2, 6)) return true;
        }
        // Over a final ㅂ no blank row is required, only a row that is narrow overall and has more
        // than 7 pixels around the middle.
        for (int y = bottom - 1; expects_one && s.third == u'ㅂ' && y >= lowest; --y)
            if (s.row(y) < s.w / 4 && central_ink(y) > 7) return true;
        return false;
    }

    int central_pair(int& ticks_above) const {
        // A pair this wide over a final may be the final's own ink, so it counts only for the
        // listed letters.
        if (pair_distance() > 0.75 * span() && s.is(HorizontalFinal)) {
            const bool expects_two = s.vowel == u'ㅠ';
            return (s.initial == u'ㅇ' ? s.third == u'ㅇ' || (expects_two && s.third == u'ㄱ')
                                       : expects_two && s.third == u'ㅇ')
                       ? 2
                       : 0;
        }
        // Widths of 5 and 8 are alike, since 8 <= 8.5; 5 and 9 are not.
        const bool alike = std::max(first.width, second.width) <= 1.7 * std::min(first.width, second.width);
        // The first alternative holds from bottom = 13 on, as 9 >= 8.71. bottom < 6 has to be
        // tested before under(6) is read, or the row would be negative.
        const bool fill_their_rows = (bottom - 4 >= 0.67 * bottom || pair_width() >= 0.85 * under(2)) &&
                                     (bottom < 6 || std::min(s.w, s.h) >= kLargePrint ||
                                      pair_width() >= 0.85 * std::min({under(2), under(4), under(6)}));
        const bool may_be_the_final =
            (s.third == u'ㅁ' && bottom - least_run() < s.h / 4) || (s.third == u'ㅂ' && s.vowel == u'ㅡ');
        if (!alike || !fill_their_rows || may_be_the_final) return 0;
        if (s.is(Horizontal) && expects_one && apart(s.column(first.centre), s.column(second.centre)) > s.row_max / 3 &&
            from_fullest_column() < tolerance)
            return 1;
        // pair_by_rows() reads bottom - 2, hence the check on bottom.
        if (s.third == u'ㅇ' && bottom >= 2) return pair_by_rows(ticks_above);
        return among(s.initial, u"ㄷㄹㅇ") && s.third == u'ㄹ' && group_count >= 3 ? 0 : 2;
    }

    int stray_pair() const {
        if (s.vowel == u'ㅠ' && (s.is(Horizontal) ? bottom > (s.h + 3) / 4
                                                  : s.is(HorizontalFinal) && s.third == u'ㄴ' && offset(0) < tolerance))
            return 2;
        // ㅜ gets two more pixels of tolerance, and one of the two groups being central is enough.
        if (std::min(offset(0), offset(1)) < tolerance + (expects_one ? 2 : 0)) return 1;
        return may_stand_right() && from_fullest_column() <= tolerance;
    }

    int when_three(int ticks_above) const {
        if (s.third == u'ㅂ' && offset(1) <= tolerance) return 1;
        // For ㅜ a central group counts as its tick only if no ticks were found above.
        if (expects_one && std::min({offset(0), offset(1), offset(2)}) <= tolerance) return ticks_above == 0;
        const auto are_a_pair = [&](int a, int b) {
            return pair_offset(a, b) <= pair_tolerance() && apart(ticks[a].width, ticks[b].width) <= 3;
        };
        const bool leave_paper = pair_width() + ticks[2].width < 0.8 * span() || span() < 3 * s.w / 5;
        return (are_a_pair(0, 1) || are_a_pair(1, 2) || are_a_pair(0, 2)) && leave_paper ? 2 : 0;
    }

    // The top of a final ㅇ widens from the first row on; a tick does not.
    int tick_by_rows() const {
        const int near = ink_around_first(2, 1);
        const int far = ink_around_first(2, 2);
        // Growth of 3 or more is a ring, except for ㅜ under a thin stroke when the next row grows
        // over twice as much. With near 10, far 13 and a thickness of 4, the third row needs at
        // least 20.
        if (far - near >= 3)
            return expects_one && thickness <= 4 && 2 * thickness < near && 2 * (far - near) < under(3) - far;
        if (near != far) {
            if (std::max(near, far) <= 2) return 0;
            const bool may_be_a_ring = !expects_one && spreads_beyond(s, first, bottom) &&
                                       (!between(under(2) - near, 1, 2) || 3 * under(2) >= under(3) || thickness > 7);
            return !may_be_a_ring || under(4) - under(3) < 3 || near == under(2) ||
                   (under(3) <= 3 && 4 * under(2) >= under(3));
        }
        const bool clear_above = s.row(s.stroke_top + 1) == 0;
        // With two pixels under a thin stroke, a blank row above the stroke decides alone. With
        // three it can only confirm; otherwise the general test below still runs.
        if (near == 2 && thickness <= 4) return clear_above;
        if (near == 3 && thickness <= 4 && clear_above) return 1;
        return thickness / 2 < near &&
               (thickness < near || near > 5 || !among(s.vowel, u"ㅗㅡ") || 2 * near >= under(1));
    }

    // Compares the ink across the whole pair in the first two rows below. Much more ink than the
    // ticks are wide means that the gap is filled, as by the top of a ring.
    int pair_by_rows(int& ticks_above) const {
        const int near = s.ink_between(first.left(), second.right() - 1, bottom - 1);
        const int far = s.ink_between(first.left(), second.right() - 1, bottom - 2);
        if (between(near - far, -1, thickness <= 9 ? 8 : 5) && under(1) < 0.65 * s.row_max &&
            pair_width() - 2 < 0.85 * near && (near > 0.6 * under(1) || s.vowel == u'ㅡ'))
            return 0;
        if (near - far >= -2 && pair_width() <= 0.8 * far) {
            if (s.vowel != u'ㅠ' || std::min(s.w, s.h) <= kLargePrint) return 0;
            // Assigns as well as returns: in large print with ㅠ the caller's count above also
            // becomes 2.
            return ticks_above = 2;
        }
        const bool plausible = (near != far && s.ticks_down()) ||
                               (pair_distance() <= 0.6 * s.w && (near != far || s.vowel != u'ㅡ' || thickness < 5));
        // The required gap grows with the width but stops at 5: more than 4 pixels at a width of
        // 40, more than 5 at 80. ㅠ needs none.
        const bool stand_apart = pair_gap() > std::min(s.w / 10, 5) || s.vowel == u'ㅠ';
        return plausible && stand_apart && (s.initial != u'ㅊ' || s.ticks_down()) ? 2 : 0;
    }

    // Has to be declared before bottom, thickness and expects_one, which are initialised from it
    // in that order.
    const Syllable& s;
    const int bottom = s.stroke_bottom;
    const int thickness = s.stroke_thickness;
    const bool expects_one = s.vowel == u'ㅜ';
    const Tick first = ticks[0];
    const Tick second = ticks[1];
};

}  // namespace

// ticks_above must hold a valid count before the call, since a syllable with three groups below
// reads it, and it may be different afterwards.
int revised_ticks_below(const Syllable& s, const HorizontalTickScan& scan, bool despite_ticks_above, int& ticks_above) {
    return TicksBelow(s, scan).revised(despite_ticks_above, ticks_above);
}

}  // namespace pg::ocr::cjk::verifier
