// Entered from any side, ㅇ widens over many lines, while ㅁ has its full extent at once and then holds it.

#include <utility>

#include "ocr/cjk/korean/verifier/consonant_rules.h"

namespace pg::ocr::cjk::verifier {
namespace {

using enum SyllableLayout;

// The lines over which an outline has grown, and those over which it has held.
struct Trace {
    int growing = 0;
    int steady = 0;

    // The line before the first steady one was as wide, and counts too.
    void hold() { steady += steady == 0 ? 2 : 1; }
    // A short pause was only a stair in a curve.
    void take_pause_as_growth() {
        growing += steady;
        steady = 0;
    }
    // Whichever reaches `needed` first decides.
    void judge(int needed, bool& round) const {
        // While neither or both have reached the mark the earlier answer stands, so this has to be
        // called after each line and not once at the end.
        if ((growing >= needed) != (steady >= needed)) round = growing >= needed;
    }
};

struct ColumnOutline {
    int bottom;
    int top;

    int extent() const { return top - bottom; }
};

// The ink of a column below `end_row`, without a lone pixel at either end.
ColumnOutline outline_of(const Syllable& s, int x, int end_row) {
    const auto bottom = first_up(0, end_row, [&](int y) { return s.ink(x, y) && s.ink(x, y + 1); });
    const auto top =
        first_down(end_row - 1, -1, [&](int y) { return s.ink(x, y) && s.ink(x, y - 1) && !s.ink(x, y + 1); });
    // An empty column yields a bottom of s.h and a top of 0. Its extent is negative, so it can
    // never pass for growth.
    return {bottom ? *bottom + !s.ink_beside(x, *bottom) : s.h, top ? *top - !s.ink_beside(x, *top) : 0};
}

bool is_round_beside_vowel(const Syllable& s) {
    // The trace stops well short of the stem, since ticks and the right half of the consonant
    // would disturb it. A stem at column 45 ends it at 30.
    const int end = s.has_two_stems() && s.second_stem_column > 0 ? s.second_stem_column / 2
                    : s.stem_column > 0                           ? 2 * s.stem_column / 3
                                                                  : s.w / 3;
    const bool has_tall_side = s.fullest_column(0, s.w / 4) > s.h / 2;
    const int needed = s.w / 30 + 3;
    Trace trace;
    bool round = false;
    int lopsided = 0;
    int reference = 0;
    // These values make a first column with ink count as growing at both ends.
    ColumnOutline previous{s.h, 0};
    for (int x = first_up(0, s.w / 4, [&](int column) { return s.column(column) > s.h / 5; }).value_or(0); x < end;
         ++x) {
        const ColumnOutline here = outline_of(s, x, s.h);
        const int growth = here.extent() - reference;
        if (growth > 0 && here.top > previous.top && (here.bottom < previous.bottom || growth >= 3)) {
            // A first column that is already tall, beside a tall left side, is the edge of a ㅁ.
            // Leaving here keeps round false, so just the lopsided test at the end could still
            // call the letter round.
            const bool begins_at_corner = trace.growing == 0 && has_tall_side &&
                                          (x == 0 || s.column(x) < 5 * s.column(x - 1) / 2) &&
                                          (here.top > 3 * s.h / 4 || here.bottom < 2 * s.h / 9 ||
                                           (here.bottom >= 9 * s.h / 20 && here.extent() > 7));
            const bool leaps = (trace.growing == 1 && s.h > 90 && reference > s.h / 3 && growth >= reference / 2) ||
                               (apart(here.bottom, previous.bottom) <= 1 && here.top - previous.top > (s.h + 1) / 6);
            if (begins_at_corner || leaps) break;
            ++trace.growing;
            // On tall images a column must beat the last one by a margin. At a height of 150 the
            // margin is 2, so the next column has to be at least 3 rows taller to count.
            reference = s.h / 75 + here.extent();
        } else if (growth > 0) {
            ++lopsided;
            reference = here.extent();
        } else if (trace.growing > 0) {
            // The outline is past its widest point, and what follows tells nothing more about how
            // it began.
            if (growth < -2) break;
            trace.hold();
        }
        trace.judge(needed, round);
        previous = here;
    }
    if (round) return s.w >= 30 || trace.steady < 2 * trace.growing;
    // In a narrow image a circle may grow at one end at a time and never gather enough growing
    // columns. Many lopsided ones, with neither count reaching the mark, are accepted instead.
    return s.w < 40 && lopsided >= end / 2 && std::max(trace.steady, trace.growing) < needed;
}

bool is_round_under_horizontal_vowel(const Syllable& s) {
    const int zone = s.stroke_bottom;
    const int least = zone < 24 ? zone / 12 + 1 : 2;
    Trace trace;
    bool round = false;
    bool has_fallen = false;
    int level = 0;  // columns that grew only downwards
    ColumnOutline kept{0, 0};
    int x = 0;
    for (; x <= 6 * s.w / 10; ++x) {
        const ColumnOutline here = outline_of(s, x, zone);
        const int growth = here.extent() - kept.extent();
        if (growth > 0 && here.extent() > least) {
            if (here.top > kept.top) {
                // A stroke that begins in the upper half of the zone is not the left end of a ring
                // resting near the bottom.
                if (trace.growing == 0 && here.bottom > zone / 2) break;
                if (trace.steady <= 3 && (growth > 1 || (level > 0 && here.bottom > 0))) trace.take_pause_as_growth();
                // Columns that grew just downwards are held in level until the top rises again,
                // and are then credited together: two of them and the present one add 3.
                trace.growing += level + 1;
                level = 0;
            } else {
                if (here.top < kept.top && has_fallen && level > 2) break;
                has_fallen = has_fallen || here.top < kept.top;
                ++level;
            }
            // The outline is replaced on growth alone, so later columns are compared with the
            // widest one so far and a slow decline cannot pass as steady.
            kept = here;
        } else if (trace.growing > 0) {
            if (growth < -2) break;
            // A loss of 2 rows neither counts as steady nor ends the trace.
            trace.steady += growth >= -1;
        }
        trace.judge(s.w / 35 + 4, round);
    }
    if (round) return trace.steady < 5 * trace.growing / 2 || level > 0;
    return x < s.w / 2 && trace.growing >= s.w / 30 + 3 && trace.steady + 1 < trace.growing;
}

// An initial with something under it, traced row by row from the top.
class InitialFromAbove {
public:
    InitialFromAbove(const Syllable& syllable, Jamo so_far)
        : s(syllable), square_beside_ticks(s.is(VerticalFinal) && (s.initial == u'ㅁ' || so_far == u'ㅁ')) {}

    bool is_round() {
        // The trace never goes below the middle of the image, however low the final or the vowel's
        // stroke is.
        const int floor = std::min(stacked ? s.stroke_top : s.final_top, s.h / 2);
        int y = s.h - 1;
        while (y > floor && follow(y)) --y;

        const auto [growing, steady] = trace;
        const int size = std::min(s.w, s.h);
        // The consonant ended too near the top for a whole letter, so its growth proves nothing.
        // With ticks above the stroke and a height of 50, that means ending above row 40.
        if (s.is(Horizontal) && y > (s.ticks_up() ? 4 * s.h / 5 : (s.h + s.stroke_top) * 11 / 20)) return false;
        // At a height of 60 this takes 6 growing rows for a stacked letter and 5 for others.
        if (growing >= steady && growing >= s.h / (stacked ? 30 : 50) + 4) return true;
        if (!s.is(Horizontal) && growing >= steady - 2 &&
            ((!s.is(CompoundFinal) && size <= 20 && growing >= 3) || (size <= 40 && growing >= s.h / 40 + 4)))
            return true;
        if (s.is(VerticalFinal) && s.vowel == u'ㅕ' && size <= 30 && growing >= steady - 3 && growing > 3) return true;
        if (stacked && size > 24 && !s.ticks_up() && growing >= std::max((s.h - s.stroke_top + 1) / 4, 4))
            return !(y >= 2 && std::min(s.row(y - 1), s.row(y - 2)) == 0 && steady >= 3 * growing / 2 &&
                     s.initial == u'ㅁ');
        // When hardly any row could be judged, an initial already read as ㅇ keeps that reading.
        if (s.w > 24 || growing < 5) return s.initial == u'ㅇ' && growing <= 2 && steady <= 3;
        return !(s.is(VerticalFinal) && s.vowel == u'ㅕ' && 6 * growing / 5 < steady);
    }

private:
    int columns_before_vowel() const {
        if (stacked) return s.w;
        if (s.is(VerticalFinal))
            return s.has_two_stems() && s.second_stem_column > 0 ? s.second_stem_column - 2
                                                                 : s.stem_column - (s.has_bare_left() ? 0 : 3);
        if (!s.is(Compound) || !among(s.third, u"ㅐㅔ")) return s.column_max_at - 3;
        // Here the fullest column may lie inside the vowel, so the search walks left to the place
        // where a column of more than half the height follows a shorter one.
        return first_down(s.column_max_at - 3, 0,
                          [&](int x) { return s.column(x) < s.h / 2 && s.column(x + 1) > s.h / 2; })
            .value_or(0);
    }

    std::optional<int> left_end(int y) const {
        // A start that leads into a column of almost full height is passed over, as that is no
        // part of a consonant.
        const auto start = first_up(-1, stacked ? s.w : s.w / 3 + 1, [&](int x) {
            return s.ink_starts_after(x, y) && s.fullest_column(x + 1, x + 3) < s.h - 2;
        });
        return start ? std::optional(*start + (s.ink_over_or_under(*start + 1, y) ? 1 : 2)) : std::nullopt;
    }

    int right_end(int y) const {
        int end = 0;
        // A later end replaces the earlier one only if it lies more than 3 columns beyond it.
        // After an end of 10, ink ending at column 12 is ignored and at 14 gives 15.
        for (int x = 0; x < columns; ++x)
            if (s.ink_ends_after(x, y) && (end == 0 || x - end > 3)) end = x + 1;
        // Answering columns makes follow pass the row over, so a tick touching the consonant is
        // not mistaken for growth.
        const bool runs_into_tick = square_beside_ticks && s.ticks_left() && end > 0 && columns - end < 4;
        return runs_into_tick ? columns : end;
    }

    // Answers false where the consonant ends.
    bool follow(int y) {
        const std::optional<int> left = left_end(y);
        const int right = left ? right_end(y) : 0;
        // The row is missing or far shorter than the widest so far. Before any growth, in the
        // upper third, or while the row still has ink, this may be a gap in the print, and the
        // trace goes on.
        if (right <= 2 * widest / 3) {
            if (square_beside_ticks && among(s.vowel, u"ㅕㅔ") && s.row(y) > s.w / 2) ++trace.steady;
            return trace.growing == 0 || y >= 2 * s.h / 3 || s.row(y) > 0;
        }
        // Such a row is no measure of the width: in a stacked letter it covers just the left part,
        // elsewhere it has merged with the vowel.
        if (stacked ? right <= 2 * s.w / 5 : right >= columns) return true;

        const int growth = right - *left - widest;
        if (growth >= 1) {
            widest += growth;
            widen(growth);
        } else if (widest >= 3 && growth >= -1) {
            // A row that holds the width confirms the single pixel held back in widen.
            if (trace.steady == 0) trace.growing += std::exchange(pending, 0);
            trace.hold();
        } else if (trace.growing == 0 || growth > -3) {
            trace.steady += square_beside_ticks && s.vowel == u'ㅕ';
        } else {
            // Losing 3 columns or more ends the consonant, but a ㅁ before ㅕ is forgiven exactly 3.
            return s.initial == u'ㅁ' && s.vowel == u'ㅕ' && growth == -3;
        }
        return true;
    }

    void widen(int growth) {
        const bool expects_square = s.initial == u'ㅁ';
        if (s.is(HorizontalFinal) && expects_square) {
            // A single pixel may be noise, and counts only once more follow.
            if (growth == 1 && pending == 0)
                pending = 1;
            else
                trace.growing += 1 + std::exchange(pending, 0);
            return;
        }
        // Where this holds, a jump of 2 or more turns the steady rows before it into growth, as
        // they were a stair in the curve and not a straight side.
        const bool ends_pause = s.is(HorizontalFinal) || (s.is(VerticalFinal) && trace.growing > 0 &&
                                                          trace.steady <= 3 && !(expects_square && s.ticks_left()));
        if (growth >= 2 && trace.steady >= 1 && ends_pause)
            trace.take_pause_as_growth();
        else
            ++trace.growing;
    }

    const Syllable& s;
    const bool square_beside_ticks;
    const bool stacked = s.is(Horizontal) || s.is(HorizontalFinal);
    // The call reads stacked, which therefore has to be declared before it.
    const int columns = columns_before_vowel();
    Trace trace;
    int widest = s.w < 45 ? s.w / 15 : 2;
    int pending = 0;
};

// A final traced row by row from the bottom.
struct FinalTrace : Trace {
    int end_row = 0;
    int widest = 0;
    int last_span = 0;
};

FinalTrace trace_final(const Syllable& s) {
    FinalTrace trace;
    int previous_left = s.w;
    int previous_right = 0;
    // y refers to end_row itself, so leaving the loop by any break records the row reached, and
    // running through leaves final_top.
    for (int& y = trace.end_row; y < s.final_top; ++y) {
        const int left = s.run_from(0, y) >= 2
                             ? -1
                             : first_up(0, s.w, [&](int x) { return s.ink_starts_after(x, y); }).value_or(s.w - 1) + 1;
        int right = first_down(s.w - 2, -1, [&](int x) { return s.ink_ends_after(x, y); }).value_or(0);
        right += y > 0 && s.ink_over_or_under(right + 1, y);
        const int previous_span = std::exchange(trace.last_span, right - left);
        const int growth = trace.last_span - trace.widest;
        if (growth >= 1 && trace.last_span > s.w / 6) {
            // The right end leaps outwards while the left hardly moves: by more than 12 columns at
            // a width of 60. The row has run into the vowel's stem and must not count as growth.
            const bool meets_the_stem =
                previous_left - left <= 2 && right - previous_right > std::max(s.w / 5, 10) && previous_span > s.w / 6;
            if (meets_the_stem) break;
            // A pause is forgiven if shorter than the growth before it and at most 4 rows long,
            // provided the outline then widens on both sides.
            if (between(trace.steady, 1, std::min(trace.growing, 5) - 1) && growth >= 2 && right > previous_right &&
                left < previous_left)
                trace.take_pause_as_growth();
            else
                ++trace.growing;
            trace.widest = trace.last_span;
        } else if ((between(growth, -1, 0) && trace.widest > 0) || between(previous_span - trace.last_span, 0, 1)) {
            trace.hold();
        } else if (trace.growing >= 1 && growth < -2) {
            break;
        }
        previous_left = left;
        previous_right = right;
    }
    return trace;
}

bool final_has_flat_top(const Syllable& s) {
    // The search goes down to the first row wide enough for a bar. A flat top keeps nearly the
    // same amount of ink in the two rows below it, whereas an arch goes on widening.
    const auto top = first_down(s.final_top - 1, -1, [&](int y) {
        return s.row(y) >= s.w / 2 || (s.row(y) >= s.w / 3 && s.row(y) > 2 * s.row(y + 1));
    });
    return top && apart(s.row(*top), s.row(*top - 1)) <= 2 && apart(s.row(*top), s.row(*top - 2)) <= 3 &&
           s.run_from(0, *top) < 2 && s.ink_between(s.w - 2, s.w - 1, *top) == 0;
}

bool is_round_under_vertical_vowel(const Syllable& s) {
    const FinalTrace trace = trace_final(s);
    const int zone = s.final_top;
    const int growing = trace.growing;
    const int steady = trace.steady;
    const int end = trace.end_row;
    const bool narrows_early = end <= 0.8 * zone;
    // Flatness is checked first because a ㅁ with worn corners can show more growing than steady
    // rows. For a final of 30 rows, 15 or more growing rows overrule it.
    if (growing - steady <= 2 && growing < (zone + 1) / 2 && final_has_flat_top(s)) return false;
    if (growing > steady && growing > (zone + 1) / 5 && (narrows_early || growing >= zone / 2)) return true;
    if (growing == steady && steady > std::max(zone / 5, 3) && narrows_early) return true;
    if (growing <= std::max(zone / 4, 3)) return false;

    const int drop = s.row(end) - s.row(end + 1);
    const bool narrows_gently = drop <= 4 && trace.last_span > trace.widest / 2;
    if (end >= 4 * zone / 5 && !narrows_gently && trace.last_span <= trace.widest - 6) return false;
    if (end >= zone - 1 || s.row(end) >= 3 * s.row(end + 1) / 2 || 1.5 * growing < steady || trace.widest <= s.w / 2 ||
        s.w >= 120)
        return false;
    // Earlier returns leave end at zone - 2 or lower. Ending exactly there is so close to the
    // initial that a clear drop in ink and enough growth are both required.
    return end != zone - 2 || (drop > 2 && growing >= steady - 1 && (steady < zone / 2 || growing > 4));
}

bool is_round_under_compound_vowel(const Syllable& s) {
    int growing = 0;
    int reference = 2;
    for (int x = 1; x < s.w; ++x) {
        const auto bottom = first_up(-1, s.h / 4, [&](int y) { return s.is_under_stroke(x, y); });
        const auto top = first_down(s.h / 2 - 1, -1, [&](int y) { return s.is_over_stroke(x, y + 1); });
        // Columns without both edges, or no taller than the record, are skipped. A ㅁ sets its
        // record almost at once and adds little, while at a height of 100 a ring must raise it at
        // least 7 times, by more than one row each time.
        if (!bottom || !top || *top - *bottom <= reference) continue;
        ++growing;
        reference = s.h / 100 + *top - *bottom;
    }
    return growing > s.h / 50 + 4;
}

// A Vertical syllable is settled without regard to place, and so_far matters just for the initials
// traced from above.
bool is_round(const Syllable& s, Place place, Jamo so_far) {
    if (s.is(Vertical)) return is_round_beside_vowel(s);
    if (place == Place::Initial) return InitialFromAbove(s, so_far).is_round();
    if (s.is(HorizontalFinal)) return is_round_under_horizontal_vowel(s);
    return s.is(VerticalFinal) ? is_round_under_vertical_vowel(s) : is_round_under_compound_vowel(s);
}

}  // namespace

// Unlike the other rules this one is never undecided: whatever is not found round is ㅁ.
Jamo mieum_or_ieung(const Syllable& s, Place place, Jamo so_far) {
    return is_round(s, place, so_far) ? u'ㅇ' : u'ㅁ';
}

}  // namespace pg::ocr::cjk::verifier
