/*
 * Judges the vowel by the ink that leaves the right side of its stem. RightTicks lives for one
 * call: it gives up early if the stem leaves too little room, then scans the rows upwards and
 * joins neighbouring rows with long enough runs into bands. Bands of a believable thickness become
 * ticks, and one that is too thick is kept apart. The number of ticks selects the method that
 * weighs their height, thickness and distance, so the scan has to come before all of these. A last
 * check for a left tick that shows through on the right can still withhold the answer.
 */
#include "ocr/cjk/korean/verifier/vertical_ticks.h"

namespace pg::ocr::cjk::verifier {
namespace {

using enum SyllableLayout;

// A run right of the stem is followed over at most this many columns of paper, where the next row holds ink.
constexpr int kWidestBridge = 4;
// A tick may always be this many rows thick, and up to a third of the syllable's height, but no thicker than
// kThickestTickCap rows, or on large print than one row more for every ten pixels of height above it.
constexpr int kThickRightTickFloor = 6;
constexpr int kThickestTickCap = 20;

// Tells ㅏ from ㅑ, and both from a serif or a speck on the right of the stem.
class RightTicks {
public:
    RightTicks(const Syllable& syllable, const Stem& its_stem) : s(syllable), stem(its_stem) {}

    Jamo vowel() {
        // A heavy stem in a narrow margin makes its own fringe look like ticks, so such a syllable
        // is given up before it is scanned.
        if (room + 1 < room_needed()) return kUndecided;
        scan();
        const Jamo found = ticks.empty()       ? when_none()
                           : ticks.size() == 1 ? when_one()
                           : ticks.size() == 2 ? when_two()
                                               : when_more();
        return verdict(!left_tick_pokes_through(), found);
    }

private:
    int right_of_stem(int columns) const { return s.column(stem.right + columns); }

    enum class Allowance { Strict, Usual, Generous };

    Allowance allowance() const {
        using enum Allowance;
        const int spread = weight - 1;
        if (s.has_two_stems() || s.is(VerticalTwoFinals)) return Strict;
        if (s.is(VerticalFinal)) {
            const bool strict = (s.vowel == u'ㅏ' && s.w > kLargePrint && spread > 10) ||
                                (s.vowel == u'ㅕ' && 9 * weight < s.w) || (s.vowel == u'ㅓ' && s.w < 8.5 * weight);
            return strict ? Strict : Usual;
        }
        // The result does not move evenly with the weight. For ㅏ at a width of 60, a weight of 9
        // is Generous, 8 is Strict and 7 is Usual.
        switch (s.vowel) {
            case u'ㅏ':
                if (s.w < 7.5 * weight) return Generous;
                return s.w > 110 || (s.w < 8 * weight && s.w < 70) ||
                               (s.w < 10.5 * weight && 8 * weight < s.w && s.w > 90)
                           ? Strict
                           : Usual;
            case u'ㅣ': return s.w > 10.5 * weight || spread < 7 || weight - room > 3 ? Strict : Usual;
            case u'ㅓ': return s.w > 10.5 * weight || spread > 7 ? Strict : Usual;
            default: return Strict;
        }
    }

    int room_needed() const {
        // The demand follows the stem's weight up to a cap. A weight of 13 needs 8 when Strict, 7
        // when Usual and 6 when Generous. A weight of 6 at a width of 50 needs 6 when Strict and 4
        // when Usual, because the bool from between adds or saves one column.
        const int spread = weight - 1;
        if (allowance() == Allowance::Strict)
            return spread >= 8 ? std::min(spread - 2, 8) : spread + between(s.w, 43, 69);
        const bool generous = allowance() == Allowance::Generous;
        if (spread >= 8) return std::min(spread - 3, spread > 10 && generous ? 6 : 7);
        return spread - (between(s.w, 41, generous ? 64 : 69) ? 1 : 2);
    }

    int shortest_tick() const {
        if (s.ticks_right() && room == 4 && ((s.is(Vertical) && s.w < 20) || (s.is(VerticalFinal) && s.w < 25)))
            return 3;
        if (!s.has_bare_left() || room >= 6 || weight > 7 || (weight == 7 && s.w >= 50)) return 5;
        const bool expects_much_ink =
            s.vowel == u'ㅑ' || (s.is(VerticalFinal) && s.initial == u'ㅇ' && s.vowel == u'ㅏ' && s.third == u'ㅇ');
        return (expects_much_ink ? 11 * weight / 4 < right_of_stem(2) : right_of_stem(2) >= 3 * weight / 2) ? 5 : 4;
    }

    int least_run() const {
        // With the stem this far left in an image wider than tall there is plenty of space, so a
        // tick must be at least as long as the stem is wide.
        if (stem.left < 2 * s.w / 3 && s.h < s.w) return std::max(shortest_tick(), weight);
        const int halfway = s.column((s.w + stem.right) / 2);
        if (s.ticks_right() && weight >= 11 && weight < room && halfway < 5) return weight / 2;
        const bool large = s.w > 80;
        const double of_room = s.w > 120 ? 0.85 : room < (large ? 10 : 8) ? 1.0 : s.w < 60 ? 0.5 : 0.8;
        const double of_weight = large && weight >= 8 ? 1.0 : 1.5;
        // Adding 0.99 before the cast rounds fractions up. For a width of 60, a weight of 6 and
        // room 9, the room asks for 8 * 0.8 = 6.4 and so 7 columns, the weight for 9, and the
        // result is 7. A share of 1.0 asks for ink right up to the border, and 9 is the most ever
        // asked.
        const double run =
            std::min({std::max<double>(shortest_tick(), (room - 1) * of_room + 0.99), weight * of_weight + 0.99, 9.0});
        return static_cast<int>(run) - (s.vowel == u'ㅑ' && s.w < 35 && halfway >= 2 * s.column(s.w - 1));
    }

    int thickest_band() const {
        // A tick may also be as thick as the stem, or somewhat thicker on wide images: a weight of
        // 10 at a width of 100 allows 14 rows even where the height allows less.
        const double of_weight = s.w > 120 ? 1.3 : s.w > 80 ? 1.4 : 1.0;
        const int cap = s.h > 90 ? (s.h - kLargePrint) / 10 + kThickestTickCap : kThickestTickCap;
        return std::max({kThickRightTickFloor, static_cast<int>(weight * of_weight + 0.99), std::min(s.h / 3, cap)});
    }

    // A slanting tick leaves the row, so ink in the next row bridges a few columns.
    int run_in(int y) const {
        int run = 0;
        // Bridged columns count towards the run, trailing ones too: three inked columns followed
        // by two with ink just above them give 5. Ink resets the bridge, so a long slant may cross
        // several gaps.
        for (int bridged = 0;; ++run) {
            const int x = stem.right + 1 + run;
            bridged = s.ink(x, y) ? 0 : bridged + 1;
            const bool pinhole = s.ink(x - 1, y) && s.ink(x + 1, y);
            if (bridged > kWidestBridge || (bridged > 0 && !s.ink_over_or_under(x, y) && !pinhole)) return run;
        }
    }

    // In a small image a tick has no room to be long, and it is enough that it reaches the border.
    bool is_stub(int run) const {
        return run + 1 == room &&
               ((room == 3 && s.w <= 40) || (room == 4 && (s.w < 36 || (s.w <= 44 && weight >= (s.w < 40 ? 5 : 4)))));
    }

    void scan() {
        const int least = least_run();
        const int thinnest =
            s.is(Vertical) && s.ticks_right() && s.w <= 60 && room == 3 ? kThinnestTick - 1 : kThinnestTick;
        int band = 0;
        // The loop goes one row past the top, where the y < s.h test fails, so that a band still
        // open in the last row is closed and recorded like the others.
        for (int y = lowest_tick_row(s); y <= s.h; ++y) {
            if (const int run = run_in(y); y < s.h && (run >= least || is_stub(run))) {
                ++band;
                continue;
            }
            // Too thick a band may be two ticks run together or no tick at all, so it stays out of
            // ticks, where it would distort the count. If there are several, the highest one is
            // kept.
            if (band > thickest_band())
                thick_band = SideTick::ending_below(y, band);
            else if (band >= thinnest)
                ticks.push_back(SideTick::ending_below(y, band));
            band = 0;
        }
    }

    Jamo when_none() const {
        if (!thick_band) return kUndecided;
        const bool squat = s.w > 1.1 * s.h;
        // Near the border the band has shrunk to less than half its thickness, as a single
        // tapering tick does.
        if (weight <= kHairline && squat && between(s.column(s.w - 2), 3, thick_band->thickness / 2 - 1)) return u'ㅏ';
        if (weight <= kHairline)
            return verdict(s.w <= 24 && s.ink_between(stem.right + 1, stem.right + 2, thick_band->centre) == 0, u'ㅑ');
        // Past this point the stem is no hairline. Counting strokes two columns from the stem
        // shows whether the thick band splits into two ticks there.
        const auto strokes =
            spaced_finds(lowest_tick_row(s), s.h - 2, 0, [&](int y) { return s.is_under_stroke(stem.right + 2, y); });
        return verdict(weight >= kHeavyStem && squat && room > 4 && strokes.size() == 2, u'ㅑ');
    }

    Jamo when_one() const {
        const SideTick tick = ticks[0];
        // The height of the tick picks the test. In the upper part it has to be told from a serif,
        // in the middle it is the expected place of a ㅏ, and low down, or when the upper tests do
        // not apply, the layout must speak for it.
        if (tick.centre > zone_row(s, kUpperPart)) {
            const bool as_thick_as_stem =
                apart(tick.thickness, weight) <= std::max(4, weight >= kHeavyStem ? weight / 2 : 0) ||
                tick.thickness >= s.h / 6;
            const bool substantial =
                tick.thickness >= 5 || (s.vowel == u'ㅏ' && tick.thickness >= 4) || right_of_stem(2) >= 4;
            if (as_thick_as_stem && weight > 2 && room > 3 && substantial &&
                apart(right_of_stem(2), right_of_stem(3)) <= 3)
                return verdict(is_tick_rather_than_serif(tick), u'ㅏ');
        } else {
            // The lowest quarter of the upper part counts as low, rounded down for ㅋ and up for
            // the others: an upper height of 41 gives 10 and 11 rows.
            const bool low = (s.initial == u'ㅋ' ? tick.centre < s.final_top + s.upper_height() / 4
                                                 : tick.centre < s.final_top + (s.upper_height() + 3) / 4) ||
                             (weight == room + 2 && tick.centre <= zone_row(s, 0.25)) ||
                             (s.third == u'ㄴ' && tick.centre < zone_row(s, kLowerPart)) ||
                             (s.is(Vertical) && tick.centre <= 0.35 * s.h);
            if (!low) return by_middle_band(tick);
        }
        return verdict(fits_the_layout(tick), u'ㅏ');
    }

    // A serif tapers; a tick keeps its thickness.
    bool is_tick_rather_than_serif(const SideTick& tick) const {
        // With room 4 there are just three columns beside the stem, too few to compare the outer
        // ones, so the shape is read from how fast the ink falls off next to the stem. Column
        // heights of 20, 13 and 6 taper, as both steps exceed 5.
        if (room == 4) {
            const bool tapers = 2.5 * weight < tick.thickness ||
                                (right_of_stem(0) - right_of_stem(1) > 5 && right_of_stem(1) - right_of_stem(2) > 5);
            return !(s.is(Vertical) && among(s.vowel, u"ㅏㅣ") && tick.top() > 9 * s.h / 10 && tapers &&
                     right_of_stem(0) < 3 * s.h / 4);
        }
        const auto is_even = [&](int x) {
            // Neighbouring columns are even if they differ by at most a quarter: 12 and 9 pass, 12
            // and 8 do not.
            return apart(right_of_stem(x), right_of_stem(x + 1)) <= right_of_stem(x) / 4;
        };
        return is_even(3) || (s.is(VerticalFinal) && room == 5 && is_even(2)) ||
               (s.vowel == u'ㅏ' && tick.top() < zone_row(s, 0.9) &&
                (s.h <= kLargePrint || weight / 2 < tick.thickness || weight > 9));
    }

    Jamo by_middle_band(const SideTick& tick) const {
        if (tick.thickness == kThinnestTick) {
            // A tick of the least thickness may be a speck. It is one if the first column beyond
            // the stem holds no more than a single pixel.
            const bool is_dot = right_of_stem(1) <= 1;
            const bool tapers = s.column(s.w - 1) <= 2 && s.column(s.w - 2) - s.column(s.w - 1) > 3;
            if (s.vowel == u'ㅣ' ? is_dot : !s.has_bare_left() && ((is_dot && weight >= 4) || tapers))
                return kUndecided;
        }
        if (!s.is(VerticalTwoFinals) && weight >= 9 && s.h >= 96 &&
            ((s.ticks_left() && tick.thickness <= (weight + 1) / 2) ||
             (s.vowel == u'ㅏ' && tick.thickness <= weight / 3 && room < (weight + 1) / 2)))
            return kUndecided;
        if (s.is(VerticalFinal)) {
            if (tick.thickness > 3 * weight - 3 && weight > 2 && s.vowel == u'ㅑ') return u'ㅑ';
            if (3 * tick.thickness < weight - 1 && weight > 11) return kUndecided;
            // The last column has ink, though not at the height of the band's centre, so the band
            // parts towards the border as two ticks fused at the stem would.
            const bool forks = !s.ink(s.w - 1, tick.centre) && s.column(s.w - 1) > 0;
            if (tick.thickness >= 2 * weight - 2 && weight >= 4 && s.w <= 34 && forks) return u'ㅑ';
        }
        const bool is_bulge = (s.h > kLargePrint && tick.top() > zone_row(s, kUpperPart)) ||
                              (s.is(Vertical) && tick.thickness >= s.h / 3 && weight <= kHairline && room <= 3);
        return verdict(s.has_bare_left() || !is_bulge, u'ㅏ');
    }

    // For a band in an unlikely place.
    bool fits_the_layout(const SideTick& tick) const {
        if (s.is(Vertical) && among(s.initial, u"ㄹㅅㅇㅈ") && s.ticks_right()) {
            // The base is the lowest wide row, standing for the bottom of the initial. Heights are
            // then measured from it: with the base at 10 in 50 rows, a share of 0.75 accepts
            // centres between 10 and 40.
            const int base = first_up(0, s.h / 2, [&](int y) {
                                 return s.row(y) > (s.initial == u'ㅈ' ? 2 * s.w / 5 : s.w / 2);
                             }).value_or(s.h / 2);
            const auto lies_within = [&](double share) {
                return base < tick.centre && tick.centre < base + share * (s.h - base);
            };
            return (s.w < 20 && lies_within(0.75)) || ((base > s.h / 4 || s.w > 1.3 * s.h) && lies_within(0.7));
        }
        if (s.is(VerticalFinal)) {
            // Any one of the next three cases is enough to accept the tick; failing them all, the
            // general rule at the end still applies.
            const bool plausible = s.ticks_right() && s.h < kLargePrint && tick.thickness >= (weight - 1) / 2;
            if (plausible && s.w > 50 && tick.centre > zone_row(s, 0.15) && 5 * room_needed() / 3 < room) return true;
            if (plausible && s.w >= 30 && s.initial == u'ㄴ' && s.row(tick.centre) > 17 * s.w / 20) return true;
            if (s.has_bare_left() && s.w < 30 && tick.thickness >= weight && s.third == u'ㄴ' &&
                tick.centre > zone_row(s, kUpperPart) && weight >= 6)
                return true;
        }
        // Without such support the tick needs generous room, 8 for a weight of 5, and must lie
        // above the lowest fifth.
        return !s.is(VerticalTwoFinals) && s.ticks_right() && room >= 2 * weight - 2 && tick.centre > s.h / 5;
    }

    Jamo when_two() const {
        // scan pushes the bands from the bottom up, so the first is the lower one.
        const auto [low, high] = std::pair(ticks[0], ticks[1]);
        const int upper = s.upper_height();
        const int distance = high.centre - low.centre;
        if (s.is(VerticalFinal)) {
            if (between(s.h, 81, 99) && distance < (upper + 9) / 10) return u'ㅏ';
            // What is left after taking half of both thicknesses from the distance is the paper
            // between the bands. Centres at 40 and 47 with two thicknesses of 6 leave 1 row, too
            // little for separate ticks once the upper part is more than 20 rows high.
            const bool one_split_band = distance - high.thickness / 2 - low.thickness / 2 < 0.05 * upper &&
                                        high.centre < zone_row(s, kUpperPart) && low.centre >= zone_row(s, kLowerPart);
            if (one_split_band && (s.h > kLargePrint || (s.vowel == u'ㅏ' && weight < room && s.w > 50))) return u'ㅏ';
        }
        if (low.centre > zone_row(s, kUpperPart) || high.centre < s.final_top + (upper + 1) / 2 ||
            (s.h > kLargePrint && distance < s.h / 10 && high.centre > zone_row(s, kUpperPart)))
            return kUndecided;
        const bool sit_high = (low.centre + high.centre) / 2 > s.final_top + 2 * upper / 3 && low.thickness < 10;
        // A pair is crowded if it sits high or, in a Vertical syllable, if its centres are close
        // for the stem: under 12 rows apart for a weight of 8, and never 20 or more.
        return sit_high || (s.is(Vertical) && distance < std::min(1.5 * weight, 20.0)) ? by_crowded_pair(low, high)
                                                                                       : by_spread_pair(low, high);
    }

    Jamo by_crowded_pair(const SideTick& low, const SideTick& high) const {
        if (s.is(Vertical)) return verdict(weight / 2 < std::max(low.thickness, high.thickness) || s.h <= 80, u'ㅏ');
        if (s.is(VerticalTwoFinals)) return u'ㅏ';
        if (apart(low.thickness, high.thickness) <= 1 && s.final_top + 9 * s.upper_height() / 10 < high.top() &&
            apart(low.centre, s.final_top + s.upper_height() / 2) < low.thickness / 2)
            return u'ㅑ';
        // The upper band reaches the border and the lower does not, in a margin about as wide as
        // the stem, which fits the head of a plain ㅣ.
        const bool serif_only = s.vowel == u'ㅣ' && room <= 5 && apart(room, weight + 1) <= 1 &&
                                !s.ink(s.w - 1, low.centre) && s.ink(s.w - 1, high.centre);
        return serif_only ? u'ㅣ' : u'ㅏ';
    }

    Jamo by_spread_pair(const SideTick& low, const SideTick& high) const {
        const int distance = high.centre - low.centre;
        const int thicker = std::max(low.thickness, high.thickness);
        if (s.is(VerticalFinal) && s.h > kLargePrint && distance < 0.15 * s.upper_height()) return u'ㅏ';
        // A lower tick in the bottom eighth is taken for the foot of the stem, which leaves one
        // real tick and so ㅏ.
        if (s.is(Vertical) && low.centre < s.h / 8)
            return verdict(!((high.centre > 7 * s.h / 8 || s.vowel == u'ㅑ') && 2 * thicker < weight - 1), u'ㅏ');

        // A tick at mid-height is where ㅏ has its own, so a second one near the top with a clearly
        // different thickness, such as 8 against 5, is put down to the head of the stem.
        const bool high_is_serif =
            (low.centre >= zone_row(s, 0.45) && low.centre <= zone_row(s, 0.55) && high.centre > zone_row(s, 0.8) &&
             (high.thickness >= 1.4 * low.thickness || low.thickness >= 1.5 * high.thickness)) ||
            (!s.is(VerticalTwoFinals) && s.w > 1.105 * s.h && high.centre > zone_row(s, kHeadsOfStems) &&
             s.column((s.w + stem.right + 5) / 2) < 4 * (low.thickness + high.thickness) / 5);
        if (high_is_serif) return u'ㅏ';
        const bool high_is_dot =
            high.thickness == kThinnestTick && room <= 3 && !s.ink_over_or_under(stem.right + 2, high.centre);
        if (s.is(Vertical) && low.centre - low.thickness < s.h / 8 && high_is_dot) return kUndecided;
        if (s.vowel == u'ㅏ') {
            const bool one_split_band = distance - (high.thickness + 1) / 2 - (low.thickness + 1) / 2 <= 1 &&
                                        low.thickness + high.thickness < weight;
            const bool one_is_central = std::min(apart(low.centre, s.h / 2), apart(high.centre, s.h / 2)) <= s.h / 10;
            if (one_split_band || (s.is(Vertical) && weight <= 2 && one_is_central)) return u'ㅏ';
        }

        const bool plausible =
            (s.has_bare_left() && distance <= 2 * s.h / 5) || weight / 2 < thicker || weight < kHeavyStem;
        const bool high_is_head = s.is(VerticalFinal) && s.has_bare_left() && high.thickness > 2.5 * low.thickness &&
                                  high.thickness > 1.25 * weight && high.centre > 0.9 * s.h && s.h > kLargePrint;
        // For a weight of 9 a tick of 7 rows is thick enough by itself. Below that the two must at
        // least be alike, the upper one less than about twice as thick as the lower.
        const bool thick_enough = (2 * weight / 3 < thicker || high.thickness / 2 < low.thickness) &&
                                  (weight / 3 < thicker || s.h <= kLargePrint);
        return verdict(plausible && !high_is_head && (!s.is(Vertical) || thick_enough), u'ㅑ');
    }

    Jamo when_more() const {
        if (!s.is(Vertical)) return kUndecided;
        if (s.w < 30 && s.column(s.w - 1) < ticks[2].thickness && apart(ticks[2].centre, s.h / 2) < 4) return u'ㅏ';
        // A dominating tick crosses the middle and is more than twice as thick as the other two,
        // like 10 rows against 4 and 4. Just the three lowest ticks are compared, and the indices
        // wrap round to reach the others.
        const auto dominates = [&](int i) {
            return apart(ticks[i].centre, (s.h + 1) / 2) <= (ticks[i].thickness + 1) / 2 &&
                   ticks[i].thickness > 2 * std::max(ticks[(i + 1) % 3].thickness, ticks[(i + 2) % 3].thickness);
        };
        return verdict(
            s.ticks_right() && (first_up(0, 3, dominates) || (weight <= 2 && ticks[0].thickness >= 2 * weight)), u'ㅏ');
    }

    bool left_tick_pokes_through() const {
        // Without ticks there is nothing to doubt, so an answer drawn from thick_band passes
        // unhindered.
        if (ticks.empty() || !s.ticks_left()) return false;
        const SideTick tick = ticks[0];
        return (s.initial == u'ㅅ' && s.w < 30 && s.h > 20 && (room <= 3 || tick.centre > zone_row(s, 0.65))) ||
               (s.w > 30 && tick.thickness == kThinnestTick && 2 * weight - 2 < room && s.column(stem.left - 2) != 0) ||
               (s.is(Vertical) && s.initial == u'ㅇ' && s.vowel == u'ㅕ' && s.w <= 44 &&
                s.row(tick.centre) > 5 * weight);
    }

    const Syllable& s;
    const Stem stem;
    // Both numbers come from stem and must stay declared after it.
    const int weight = stem.width();
    // This is one more than the number of columns right of the stem, which is why a run that
    // reaches the border satisfies run + 1 == room.
    const int room = s.w - stem.right;
    std::vector<SideTick> ticks;
    std::optional<SideTick> thick_band;
};

}  // namespace

Jamo vowel_by_right_ticks(const Syllable& s, const Stem& stem) {
    return RightTicks(s, stem).vowel();
}

}  // namespace pg::ocr::cjk::verifier
