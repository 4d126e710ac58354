/*
 * Corrects the number of ticks a scan found over the horizontal stroke of a Korean vowel, by
 * weighing the letters of the syllable against the ink in the rows above the stroke. The layout
 * and the scan's count pick a branch, and the branches answer 0, 1 or 2, with a bool standing for
 * 0 or 1. Within a branch the rules run in order and the first match wins, so moving one can
 * change the answer of those after it. A larger row number lies higher on the page. The scan is
 * copied, so the caller's own stays as it was.
 */
#include "ocr/cjk/korean/verifier/horizontal_ticks.h"

namespace pg::ocr::cjk::verifier {
namespace {

using enum SyllableLayout;

// The scan is a private base, so its measurements read like members here. Its first entry can
// describe a group of ink even when count is 0, which is what lets when_none() still judge
// first.width.
class TicksAbove : HorizontalTickScan {
public:
    TicksAbove(const Syllable& syllable, const HorizontalTickScan& scan) : HorizontalTickScan(scan), s(syllable) {}

    // Compound vowels are settled apart and skip the check for a hidden tick. That check can only
    // raise 0 to 1: at a width of 50 it wants a column between 20 and 30 at least half as full as
    // the fullest one.
    int revised() const {
        if (s.is(Compound)) return in_compound_vowel();
        const int found = count == 0 ? when_none() : count == 1 ? when_one() : when_several();
        // The tick of 고 may be too long and too close to the ㄱ to be found.
        const bool hidden = found == 0 && s.is(Horizontal) && s.initial == u'ㄱ' && s.vowel == u'ㅗ' &&
                            s.w < 1.8 * s.h && s.fullest_column(2 * s.w / 5, 3 * s.w / 5) >= s.column_max / 2;
        return hidden ? 1 : found;
    }

private:
    int over(int rows) const { return s.row(top + rows); }
    // Guards reads of higher rows. With s.h = 40 and top = 37, has_room(2) holds because row 39
    // exists, and has_room(3) fails.
    bool has_room(int rows) const { return top + rows < s.h; }
    bool is_left_of_middle(double tolerances) const {
        return first.centre < middle && offset(0) < tolerances * tolerance;
    }
    // The fullest column must lie strictly inside the middle third, in whole numbers: at a width
    // of 50 that is 17 to 32. The tick is then in line with it, and so is accepted although it is
    // off centre.
    bool is_under_jieut_apex() const {
        return s.initial == u'ㅈ' && apart(first.centre, s.column_max_at) < tolerance && s.w / 3 < s.column_max_at &&
               s.column_max_at < 2 * s.w / 3;
    }
    // Lets a single counted tick become two for ㅛ when the second group exceeds most_width but the
    // pair as a whole is still central. Callers choose how long least_run() may be: 3 for a
    // central tick, 5 for a stray one.
    bool has_wide_partner(int longest_run) const {
        return s.vowel == u'ㅛ' && most_width < second.width && pair_offset() <= tolerance &&
               least_run() <= longest_run;
    }
    // The two width limits round differently. At a width of 50 the first tick may be 16 wide,
    // since 51 / 3 is 17, but the second only 15.
    bool one_of_pair_is_central() const {
        return ((!is_off_centre() && first.width < (s.w + 1) / 3) ||
                (offset(1) < tolerance && second.width < s.w / 3)) &&
               pair_gap() >= 0;
    }
    // When the syllable has ticks_up(), the initial alone is not enough: the two widths must
    // differ by half again, or the ink must spread quickly from row to row. With 10 in the second
    // row, 16 in the third is enough and 15 is not.
    bool pair_is_feet_of_jieut() const {
        return among(s.initial, u"ㅈㅊ") && thickness >= 3 && has_room(3) &&
               (!s.ticks_up() || first.width >= 1.5 * second.width || second.width >= 1.5 * first.width ||
                over(3) > 1.5 * over(2));
    }

    // Answers 0 or 1 whatever the count, so two or more groups here still give at most one tick.
    int in_compound_vowel() const {
        const bool expected_near = s.vowel == u'ㅗ' && is_near_centre();
        if (count >= 2) return !is_off_centre() || expected_near;
        if (count == 1 && is_off_centre()) return expected_near && std::max(s.w, s.h) < kLargePrint;
        // For ㅡ a flat bump does not count. At a thickness of 4, a group 13 wide is rejected
        // because 12 < 13, while one 12 wide passes this part of the test.
        if (count == 1)
            return s.vowel != u'ㅡ' || !((3 * thickness < first.width && thickness >= 3) || over(0) < first.right());
        const bool faint = first.width == 0 && thickness == 2 && has_room(3) && between(over(2), 1, least_width) &&
                           s.column(top + 3) >= least_width && over(3) != 0;
        return (s.vowel == u'ㅗ' && (first.width > least_width || faint)) ||
               (thickness == 2 && 2 * least_width < first.width && offset(0) <= 3);
    }

    // Works from a group that was measured but not counted. A group wider than half the span can
    // stand for two ticks that ran together, hence the answers of 2 from a count of 0.
    int when_none() const {
        const bool half_span = span() / 2 < first.width;
        if (s.is(Horizontal)) {
            if (s.vowel == u'ㅗ' && least_width < first.width && over(1) > 0.6 * s.row_max) return 1;
            // The factor is applied in whole numbers: at a thickness of 3, 15 / 2 gives 7, so the
            // group must be at least 8 wide.
            const bool squat =
                !s.ticks_down() && s.h < s.w && 5 * thickness / 2 < first.width && offset(0) <= 2 * tolerance;
            if (half_span && ((s.vowel == u'ㅛ' && is_near_centre()) || squat)) return 2;
            // The second row up may differ from the group's width by 3 at most, so nearly all its
            // ink must be accounted for by the tick. A group 6 wide passes with 9 in that row and
            // fails with 10.
            return (s.vowel == u'ㅗ' || !is_off_centre()) && first.width >= 3 && has_room(3) &&
                   apart(over(2), first.width) <= 3 && over(3) != 0;
        }
        if (!s.is(HorizontalFinal)) return 0;
        // has_room(2) comes before tick_by_rows() because that method reads the rows above the
        // stroke. Its fallback returns count, which is 0 on this path.
        if (most_width < first.width && s.vowel != u'ㅛ' && thickness > 1 && has_room(2) && among(s.initial, u"ㅇㅋㅎ"))
            return tick_by_rows();
        if (s.initial == u'ㅎ') return 0;
        const bool thin_stroke = (thickness == 1 && s.w < 50) || (thickness <= least_width + 1 && s.w <= 54);
        if (s.vowel == u'ㅗ' && between(first.width, 2 * least_width, span()) && s.row(0) <= 2 * s.row_max / 3 &&
            apart(first.centre, s.w / 2) < s.w / 3 && thin_stroke)
            return s.initial != u'ㄹ' || first.centre - middle <= 3 * tolerance;
        if (s.initial != u'ㅇ' || s.vowel != u'ㅛ') return 0;
        // A row holding a merged pair is wider than half the span but does not fill it. For a span
        // of 40 that means 21 to 37 pixels.
        const auto holds_merged_pair = [&](int rows) { return span() / 2 < over(rows) && over(rows) < 0.95 * span(); };
        const bool merged = (s.third == u'ㅇ' || offset(0) <= std::max(5, 3 * tolerance)) && first.width > 2 &&
                            between(thickness, 5, 11) && (holds_merged_pair(1) || holds_merged_pair(2));
        return (half_span && span() >= first.width) || merged ? 2 : 0;
    }

    // Tries to confirm the one tick, to drop it as part of the initial, or to add a partner the
    // scan did not count. The first rule must stay ahead of the test for off-centre ticks, since
    // it accepts some that the test would send to the stray rules.
    int when_one() const {
        if (s.is(Horizontal) && among(s.initial, u"ㄱㄹㅋ") && 5 < thickness && thickness < first.width &&
            (s.column_max_at + first.centre) / 2 - middle <= tolerance)
            return 1;
        if (is_off_centre()) return s.is(HorizontalFinal) ? stray_over_final() : s.is(Horizontal) ? stray_alone() : 1;
        // On a thick stroke, a group more than twice as wide as the stroke is thick is taken for a
        // bulge: at a thickness of 10, from 21 on. ticks_up() overrules this.
        if (thickness >= 10 && 2 * thickness < first.width && !s.ticks_up()) return 0;
        if (has_wide_partner(3)) return 2;
        if (s.is(HorizontalFinal)) return central_over_final();
        if (!s.is(Horizontal)) return 1;
        // In a narrow, tall syllable a tick in line with the fullest column is put down to the ㄱ,
        // since ㅡ has no tick of its own.
        if (s.vowel == u'ㅡ' && s.initial == u'ㄱ' && s.w < s.h && apart(first.centre, s.column_max_at) <= tolerance)
            return 0;
        // The tick found stands right of the middle while the left half has a column over 85% as
        // full as the fullest, so that column is taken for the other tick of ㅛ.
        const bool left_one_missed = s.vowel == u'ㅛ' && s.initial == u'ㅍ' && thickness == 2 &&
                                     middle < first.centre && s.fullest_column(0, middle) > 0.85 * s.column_max;
        return left_one_missed ? 2 : 1;
    }

    int stray_over_final() const {
        const bool beside_chieut_foot = s.initial == u'ㅊ' && first.centre < middle &&
                                        second.centre - middle < 2 * tolerance && 2 * first.width < second.width;
        if (is_under_jieut_apex() ||
            (s.vowel == u'ㅗ' && ((s.initial == u'ㄱ' && is_left_of_middle(2)) || beside_chieut_foot)))
            return 1;
        const int right_margin = s.w - span_right;
        // Wants a lopsided stroke: one margin must be more than twice the other. A left margin of
        // 4 against a right one of 10 qualifies, as 8 < 10.
        const bool between_rings = s.vowel == u'ㅛ' && s.initial == u'ㅇ' && s.third == u'ㅇ' &&
                                   first.centre - span_centre() > tolerance && over(1) > s.w / 2 &&
                                   (2 * right_margin < span_left || 2 * span_left < right_margin);
        return has_wide_partner(5) || between_rings ? 2 : 0;
    }

    // The rules that answer 1 come first and depend mostly on the initial; only the last can
    // answer 2. A stray tick that matches none of them counts as 0.
    int stray_alone() const {
        const bool expected = s.vowel == u'ㅗ';
        const bool tall = s.column(first.centre) > s.h / 2;
        if (among(s.initial, u"ㄱㅋ") && expected && first.centre < middle) return 1;
        if (s.initial == u'ㄱ' && is_left_of_middle(2) && tall) return 1;
        if (among(s.initial, u"ㅂㅌ") && expected && is_near_centre()) return 1;
        if (s.initial == u'ㅎ' && among(s.vowel, u"ㅗㅡ") && offset(0) <= 2 * tolerance) return 1;
        if (!among(s.initial, u"ㄱㅅㅈㅊㅋ") && middle < first.centre && tall &&
            apart(first.centre, 3 * s.w / 4) < tolerance && between(thickness, 3, first.width - 1))
            return 1;
        // When the stroke reaches almost to the right edge, the tick is measured against the
        // centre of the stroke instead of the middle.
        if ((expected && span_right > 0.95 * s.w && apart(first.centre, span_centre()) <= tolerance) ||
            is_under_jieut_apex())
            return 1;
        return s.vowel == u'ㅛ' && second.centre > 0 && pair_offset() <= tolerance && thickness < 3 ? 2 : 0;
    }

    // The bottom of a ring that rests on the stroke looks like a tick.
    int central_over_final() const {
        const int band = top - s.stroke_bottom;
        // Too wide a group is the ring itself. At a width of 50, a group 16 wide is dropped, since
        // 3.358 * 15 is about 50.4, and one 15 wide goes on to the later tests.
        if (among(s.initial, u"ㅇㅎ") && s.w < 3.358 * (first.width - 1)) return 0;
        if (s.initial == u'ㅇ') {
            // Two shapes give a ring away: a narrow contact under a third row more than four times
            // as wide, or a broad contact with no ink two rows above its centre.
            if (first.width < band && s.h > kLargePrint && has_room(3) && 4 * first.width < over(3)) return 0;
            if (2 * band < first.width && thickness > 3 && has_room(2) &&
                (!s.ink(first.centre, top + 2) || (s.ticks_down() && first.width > 0.4 * span())))
                return 0;
        }
        if (s.initial == u'ㄱ' && s.third == u'ㄴ' && between(s.column_max_at - first.centre, 1, first.width - 1))
            return 0;
        // tick_by_rows() reads up to three rows above the stroke, so has_room(3) has to hold
        // first. Its fallback keeps the count of 1 here.
        if (among(s.initial, u"ㅁㅇㅎ") && thickness > 1 && has_room(3)) return tick_by_rows();
        const bool widens_at_once =
            s.ticks_down() && s.third == u'ㄴ' && has_room(2) && 3 * first.width < over(2) && s.w < 50;
        return s.ticks_up() || !((s.initial == u'ㄱ' && first.width < 6) || widens_at_once);
    }

    // Three or more groups must leave before the pair rules, which look at the first two alone.
    // From there on count is exactly 2.
    int when_several() const {
        if (among(s.initial, u"ㄷㄹㅇ") && s.third == u'ㄹ' && group_count >= 3) return 0;
        if (count >= 3) return when_three_or_more();
        if (s.is(HorizontalTwoFinals)) return 2;
        const bool off_centre = pair_offset() >= pair_tolerance() || first.centre < s.w / 8;
        if (s.is(Horizontal)) return off_centre ? stray_pair_alone() : central_pair_alone();
        // A ㄱ or ㅋ may put its own downstroke on the vowel's stroke. A second tick very close to
        // the first, or in line with the fullest column over certain finals, is suspected of being
        // that, and the stricter stray rules decide.
        const bool second_is_the_initial =
            among(s.initial, u"ㄱㅋ") &&
            (pair_gap() <= s.w / 10 ||
             (among(s.third, u"ㄹㅁㅇ") && apart(s.column_max_at, second.centre) < tolerance));
        return off_centre || second_is_the_initial ? stray_pair_over_final() : central_pair_over_final();
    }

    int stray_pair_alone() const {
        // Signed on purpose: it is negative when the fullest column lies left of the second tick,
        // and the tests against tolerance then hold.
        const int to_fullest = s.column_max_at - second.centre;
        if (s.vowel == u'ㅛ' && ((s.column_max_at > 0.65 * s.w && 3 * second.width / 4 < to_fullest) ||
                                 (s.column_max_at < 0.65 * s.w && to_fullest < tolerance)))
            return 2;
        if (to_fullest < tolerance && s.column_max_at > 0.75 * s.w && is_left_of_middle(2))
            return !(s.initial == u'ㄱ' && 1.75 * first.width < second.width && second.width >= 16 &&
                     s.column(first.centre) < s.h / 2);
        return one_of_pair_is_central() ? central_one_of_pair() : 0;
    }

    int stray_pair_over_final() const {
        if (s.vowel == u'ㅡ' && s.initial == u'ㄲ') return ends_freely(1);
        if (s.vowel == u'ㅡ' && s.initial == u'ㅍ' &&
            (2 * over(2) < pair_width() || first.width >= 2 * second.width || second.width >= 2 * first.width))
            return 0;
        if (s.vowel == u'ㅗ' && apart(first.centre, span_centre()) < pair_tolerance()) return 1;
        // The pair is judged by the midpoint of its centres against the centre of the stroke.
        // Centres at 18 and 34 give 26, however far each one is from the middle.
        if (among(s.vowel, u"ㅛㅡ") && s.initial == u'ㅇ' && s.third == u'ㅇ' &&
            apart((first.centre + second.centre) / 2, span_centre()) < pair_tolerance())
            return 2;
        if (one_of_pair_is_central() && s.w < 1.35 * s.h) return central_one_of_pair();
        return among(s.initial, u"ㄱㅋ") && first.centre < middle && offset(0) <= 1.6 * tolerance;
    }

    int central_pair_over_final() const {
        if (s.initial == u'ㅇ' && second.width > 2.5 * first.width && !s.ink(second.centre, top + 2)) return 0;
        if (among(s.initial, u"ㅇㅎ")) return pair_by_rows();
        // Ticks this far apart count only over a final ㅇ, and then only for two combinations of
        // initial and vowel.
        if (pair_distance() > 0.7 * span()) {
            if (s.third != u'ㅇ') return 0;
            return s.initial == u'ㄱ' && s.vowel == u'ㅗ' ? 1 : s.initial == u'ㄹ' && s.vowel == u'ㅛ' ? 2 : 0;
        }
        // Two groups that nearly touch, at most 4 apart at a width of 60, are one tick for ㅗ and
        // none for the other vowels. ㅛ is exempt unless the pair fills over 90% of the span.
        if (pair_gap() <= s.w / 15 && (s.vowel != u'ㅛ' || pair_width() > 0.9 * span())) return s.vowel == u'ㅗ';
        if (among(s.initial, u"ㄱㅈㄲ") && among(s.third, u"ㄴㅇ") && is_left_of_middle(2) &&
            3 * s.w / 4 < second.right()) {
            const bool may_be_the_initial =
                s.initial == u'ㄲ' && s.vowel == u'ㅡ' && (is_off_centre() || offset(0) >= s.w / 7);
            // Starts a third of the way up the stroke's height, but at least one row up: for a top
            // of 20 and a bottom of 11 the search begins at row 23.
            return !may_be_the_initial || ends_freely(std::max((top - s.stroke_bottom) / 3, 1));
        }
        if (pair_width() < s.column(top + 2) / 2 &&
            apart(first.width, second.width) > 0.6 * std::min(first.width, second.width))
            return offset(0) < 3 || offset(1) < 3;
        return pair_is_feet_of_jieut() ? 0 : 2;
    }

    int central_pair_alone() const {
        if (pair_distance() > 0.7 * span())
            return among(s.initial, u"ㅅㅇ") && s.vowel == u'ㅛ' && pair_offset() < tolerance && s.w > 30 ? 2 : 0;
        // A second tick under the fullest column, well to the right, is the initial's downstroke,
        // which leaves one tick. In print smaller than 30 pixels, ㅛ keeps both.
        if (among(s.initial, u"ㄱㅈㄲ") && s.column(second.centre) > 0.85 * s.column_max &&
            apart(s.column_max_at, second.centre) <= second.width / 2 && second.centre > 0.6 * s.w)
            return std::max(s.w, s.h) >= 30 || s.vowel != u'ㅛ' ? 1 : 2;
        const bool first_is_nearer = offset(0) < pair_offset() && (s.w > 80 || thickness < 4) && pair_gap() < s.w / 5;
        if (s.vowel == u'ㅗ' && !is_off_centre() &&
            (first_is_nearer || second.centre >= 17 * s.w / 20 || second.width >= 2.5 * first.width))
            return 1;
        return pair_is_feet_of_jieut() ? 0 : 2;
    }

    // Relies on count >= 3, because it reads ticks[2]. It looks for the two groups that form a
    // central pair, or for one tick among the feet of the initial.
    int when_three_or_more() const {
        const bool early_one_is_central = offset(1) <= tolerance || !is_off_centre();
        const bool initial_has_feet = (s.initial == u'ㅅ' && s.is(HorizontalFinal)) ||
                                      (s.initial == u'ㅍ' && s.vowel == u'ㅗ') || among(s.initial, u"ㅈㅊㅉ");
        // Two feet and one tick make three groups, so one tick remains.
        if (initial_has_feet && count == 3 && early_one_is_central) return 1;

        // The pair of second and third groups can help only when there are exactly three; with
        // four or more it is ignored.
        const bool no_central_pair = pair_offset(0, 2) >= tolerance && pair_offset() >= tolerance &&
                                     (pair_offset(1, 2) >= tolerance || count != 3);
        const bool pair_unexpected = s.vowel != u'ㅛ' && (s.column_max_at >= ticks[2].centre || count > 3);
        const bool third_is_the_edge =
            pair_offset() < tolerance && apart(ticks[2].centre, span_right) < tolerance && !s.is(Horizontal);
        if (!(no_central_pair || pair_unexpected) || third_is_the_edge) return 2;
        return (among(s.initial, u"ㄱㄹㅅㅎㄲ") || (among(s.initial, u"ㄷㅁ") && s.vowel == u'ㅗ')) &&
               (count == 3 || (count == 4 && s.vowel == u'ㅗ')) && (early_one_is_central || offset(2) <= tolerance);
    }

    // Follows the tick's columns upwards until they are nearly empty, which shows that it does not
    // join the initial. A quarter of the width is allowed in whole numbers: 2 pixels for a tick 8
    // wide, none for one 3 wide. A row wider than two thirds of the syllable ends the search with
    // false.
    bool ends_freely(int start) const {
        for (int y = top + start; y < s.h && s.row(y) <= 2 * s.w / 3; ++y)
            if (s.ink_between(first.left(), first.right() - 1, y) <= first.width / 4) return true;
        return false;
    }

    int central_one_of_pair() const {
        // The fullest column lies as far beyond the second tick as the pair distance: a second
        // centre of 30, a distance of 10 and a fullest column at 40 give 2.
        if (s.column_max_at - second.centre == pair_distance()) return 2;
        return !(s.is(Horizontal) && s.initial == u'ㄱ' && s.vowel == u'ㅡ' && s.w > 1.8 * s.h &&
                 apart(first.centre, s.column_max_at) <= tolerance);
    }

    // A tick keeps its width for a few rows; the bottom of a ring widens from the first.
    int tick_by_rows() const {
        // The window reaches two columns past the tick on both sides, so growth shows widening
        // close to it. leap compares with the whole third row and so also takes in ink farther
        // away.
        const int near = s.ink_between(first.left() - 2, first.right() + 1, top + 1);
        const int far = s.ink_between(first.left() - 2, first.right() + 1, top + 2);
        const int growth = far - near;
        const int leap = over(3) - far;
        // Looks along the stroke's top row for ink, two blanks and ink, at either side of the
        // tick; j moves both places outwards.
        const auto has_notch = [&](int j) {
            const auto notch_at = [&](int x) {
                return s.ink(x, top) && !s.ink(x + 1, top) && !s.ink(x + 2, top) && s.ink(x + 3, top);
            };
            return notch_at(first.left() - 2 - j) || notch_at(first.right() + j - 1);
        };
        if (far <= 2 * s.row_max / 5 && growth <= 4 &&
            ((growth >= 1 && first.width < 12 && first_up(0, 3, has_notch)) || !spreads_beyond(s, first, top)))
            return 1;
        // A thin stroke may have a tick whose window grows fast if the next row grows faster
        // still: a growth of 5 needs a leap of at least 8.
        if (thickness == 2 && growth > 4 && growth + 2 < leap) return 1;
        if (thickness <= 3 && between(growth, 1, 2) && (s.vowel == u'ㅗ' || (s.vowel == u'ㅡ' && thickness == 3)) &&
            3 * far < over(3))
            return 1;
        if (thickness > 3 && growth < 4 && s.vowel == u'ㅗ' && between(far, s.w / 4, 2 * s.w / 5 - 1) && leap > 5)
            return 1;
        if ((growth > 1 || (offset(0) >= tolerance && growth >= 0)) && (leap > 2 || (growth == 2 && leap == 2)))
            return 0;
        const bool bold_ring = s.initial == u'ㅇ' && s.third != u'ㄱ' && thickness > 4 &&
                               (first.width > 0.4 * span() || (s.vowel == u'ㅡ' && offset(0) >= tolerance));
        // When no rule decides, count stands: 0 if when_none() asked, 1 if central_over_final()
        // did.
        return (4 * near < over(3) && s.w < 120) || bold_ring ? 0 : count;
    }

    // Two ticks leave paper between them; a ring's bottom does not.
    int pair_by_rows() const {
        // Counts ink from the left edge of the first tick to the right edge of the second. If it
        // clearly exceeds the width of the pair, the paper between them is filled and the shape is
        // a ring.
        const int near = s.ink_between(first.left(), second.right() - 1, top + 1);
        const int far = s.ink_between(first.left(), second.right() - 1, top + 2);
        if (between(near - far, -1, 6) && pair_width() - 1 < 0.847 * near && near > 0.75 * over(1) && thickness < 10) {
            // A near miss is forgiven. For a pair width of 12 and 15 pixels in both rows the
            // excess is about 0.7, which gives 2; with 20 pixels it is about 4.9, and only the
            // test for a higher ring can still give 2.
            const double excess = 0.847 * near - pair_width();
            const bool ring_lies_higher = s.vowel == u'ㅛ' && over(static_cast<int>(1.5 * least_run())) > 0.6 * s.w;
            return (excess > 0 && excess < 1 && near == far) || ring_lies_higher ? 2 : 0;
        }
        if (near - far >= -1 && pair_width() <= 0.8 * far)
            return s.vowel == u'ㅛ' && std::min(s.w, s.h) > kLargePrint ? 2 : 0;
        return s.vowel == u'ㅡ' && among(s.third, u"ㄹㅁ") && top + least_run() > 3 * s.h / 5 ? 0 : count;
    }

    // Must stay the first member: the initialisers of top and thickness read it, and members are
    // set in the order they are declared. It is a reference, so the syllable has to outlive this
    // object.
    const Syllable& s;
    const int top = s.stroke_top;
    const int thickness = s.stroke_thickness;
    const Tick first = ticks[0];
    const Tick second = ticks[1];
};

}  // namespace

int revised_ticks_above(const Syllable& s, const HorizontalTickScan& scan) {
    return TicksAbove(s, scan).revised();
}

}  // namespace pg::ocr::cjk::verifier
