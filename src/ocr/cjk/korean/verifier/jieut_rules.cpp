/*
 * Tells ㅈ from ㄱ, ㅅ and ㅊ by the outline of the inked pixels. Rows count upwards, so s.h - 1 is
 * the top one. Against ㄱ the underside is followed leftwards from the stem, against ㅅ the left
 * outline is followed down from the top, and against ㅊ a bar is found first and the rows over it
 * are then searched for a tick. The functions at the end choose the method by layout and place.
 * The syllable is only read, and kUndecided means that the shape settled nothing.
 */
#include "ocr/cjk/korean/verifier/consonant_rules.h"

namespace pg::ocr::cjk::verifier {
namespace {

using enum SyllableLayout;

// A walk leftwards along the underside of the consonant ends once the underside has fallen in more than this many
// columns: the rises that tell ㅈ from ㄱ come before that.
constexpr int kMostFalls = 7;

// Walking leftwards, the underside of ㅈ climbs along its right leg before it falls; that of ㄱ only falls.
enum class Rise { AboveHighest, AbovePrevious };

// Counts the columns in which the underside goes up, or gives nullopt without exactly one stem or
// when the row just over the final is at least half as full as the syllable is wide. For edges at
// 20, 22, 21, 22, AbovePrevious counts both climbs to 22, while AboveHighest counts the first
// alone. AboveHighest also wants its first rise in the lowest third of the zone over the final.
std::optional<int> rising_columns_over_final(const Syllable& s, Rise kind) {
    if (s.stem_count != 1 || s.row(s.final_top + 1) >= s.w / 2) return std::nullopt;
    int rises = 0;
    int falls = 0;
    std::optional<int> previous;
    int highest = 0;
    for (int x = s.stem_column - s.w / 10; x >= 1 && (falls <= kMostFalls || x >= s.w / 2); --x) {
        // Until the edge has moved, ink that touches a final ㅇ is taken to end at the final's top,
        // or the search would run on into the ring's own stroke.
        const bool rests_on_ring = rises + falls == 0 && s.third == u'ㅇ' && s.ink(x, s.final_top);
        const auto edge = rests_on_ring ? s.final_top : first_up(s.final_top, (s.h + s.final_top) / 2, [&](int y) {
            return s.is_under_stroke(x, y);
        });
        if (!edge) continue;
        if (!previous) previous = highest = *edge;
        const bool rising = kind == Rise::AbovePrevious
                                ? *edge > *previous
                                : *edge > highest && (rises > 0 || *edge - s.final_top < s.upper_height() / 3);
        if (rising) highest = *edge;
        rises += rising;
        // A drop right down to the final's top is not held against the walk, since there the
        // stroke meets the final.
        falls += *edge < *previous && *edge != s.final_top;
        previous = edge;
    }
    return rises;
}

Jamo giyeok_or_jieut_beside_two_stems(const Syllable& s) {
    if (s.stem_count != 2 || s.vowel == u'ㅖ') return kUndecided;
    struct {
        int count = 0, height = 0, first = 0, last = 0, last_step = 0, variation = 0;
    } rises;
    int falls = 0;
    int tall = 0;
    int previous = s.h;
    for (int x = s.second_stem_column - 2; x >= 1 && falls <= kMostFalls; --x) {
        // A column without an underside repeats the previous edge and so counts as level. As
        // `previous` starts at the full height, the first edge found counts as a fall.
        const int edge = first_up(0, s.h - 2, [&](int y) { return s.is_under_stroke(x, y); }).value_or(previous);
        const int step = edge - previous;
        previous = edge;
        // A jump of more than six rows lands on another stroke, so the rises gathered before it
        // are dropped. Falls are kept, and a downward jump adds one.
        if (std::abs(step) > 6) {
            rises = {};
        } else if (step > 0) {
            if (rises.count == 0) rises = {.first = x, .last_step = step};
            ++rises.count;
            rises.height += step;
            rises.variation += apart(step, rises.last_step);
            rises.last_step = step;
            rises.last = x;
        }
        falls += step < 0;
        tall += step == 0 && 3 * s.column(x) >= 2 * s.column(s.second_stem_column);
    }
    // Three rises are needed from a width of 40, and a tenth of the width below that: 2 at width
    // 25. Too few rises still do not make a ㄱ if two level columns are nearly as full as the stem,
    // unless ㄱ is expected.
    const bool hardly_rises = rises.count < (s.w >= 40 ? 3 : s.w / 10) && (tall < 2 || s.initial == u'ㄱ');
    const bool merely_ragged = rises.first - rises.last + 1 == rises.count && rises.height < 1.5 * rises.count &&
                               rises.variation > rises.count - 1;
    return hardly_rises || merely_ragged || (rises.count == 0 && tall > 3) ? u'ㄱ' : u'ㅈ';
}

// The left outline of the consonant's top: ㅅ slants away to the left, while under the bar of ㅈ it jumps to the right.
class TopOutline {
public:
    explicit TopOutline(const Syllable& syllable) : s(syllable) {}

    // Takes every second row from the top down. `reference` is the leftmost outline so far, and it
    // must begin near the left edge. At width 60 a jump from 5 to 9 exceeds the allowed 3 and
    // starts the search for a bar. Six moves of two or more columns to the left end the walk early
    // in favour of ㅅ.
    Jamo letter() const {
        const int lowest = stacked ? (s.h + s.stroke_top) / 2 : (s.h + s.final_top) * 9 / 20;
        int reference = -1;
        int left_moves = 0;
        int y = s.h - 1;
        for (; y >= lowest; y -= 2) {
            const int outline = outline_of(y);
            if (reference >= 0 && outline - reference > std::max(s.w / 20, 2)) {
                const int bar = bar_above(y, outline);
                if (shortest_bar < bar && bar < limit) return s.initial == u'ㅅ' ? by_overhang(y, bar) : kUndecided;
            }
            if (reference >= 0 && outline - reference < -1 && ++left_moves == 6) break;
            if (outline < 0 && reference >= 1) return kUndecided;
            if (outline >= 0 && (reference < 0 ? outline <= s.w / (stacked ? 3 : 4) : outline < reference))
                reference = outline;
        }
        return verdict(lowest < s.h && outline_of(y) >= 0, u'ㅅ');
    }

private:
    int outline_of(int y) const {
        if (s.ink(1, y)) return 0;
        return first_up(0, 3 * s.w / 5 + 1, [&](int x) { return s.run_from(x, y) >= 2; }).value_or(-1);
    }

    // Merges the rows just above the jump into one, so that a slightly tilted bar still counts as
    // a whole. Blank columns add to `gaps`, which is never reset, and not to the length. Without
    // ink before the column of the outline the length is 0.
    int bar_above(int y, int outline) const {
        int length = 0;
        int gaps = 0;
        for (int x = 0; x < limit; ++x) {
            if (s.ink(x, y + 2) || s.ink(x, y + 3) || s.ink(x, y + 4) || (gaps < 3 && s.ink(x, y + 5)) ||
                (s.h > kLargePrint && s.ink(x, y + 6)))
                ++length;
            else if (length == 0 ? x >= outline : gaps >= most_gaps || (gaps > 0 && limit - x <= 3))
                break;
            else
                gaps += length > 0;
        }
        return length;
    }

    // A bar that is barely long enough must also reach well beyond the ink under it.
    Jamo by_overhang(int y, int bar) const {
        // At width 60, unstacked, shortest_bar is 20. A bar of 23 is ㅈ outright, while one of 22
        // needs more than 8.8 columns beyond the ink below it, so at most 13 pixels there.
        int ink = 0;
        for (int x = 0, gaps = 0; x < s.w && gaps <= most_gaps; ++x) {
            ink += s.ink(x, y);
            gaps += ink > 0 && !s.ink(x, y);
        }
        return bar - shortest_bar > 2 || bar - ink > 0.4 * bar ? u'ㅈ' : u'ㅅ';
    }

    // The initializers below read the members above them, and members are initialized in order of
    // declaration, so this order must stay. The syllable is held by reference and must outlive the
    // object.
    const Syllable& s;
    const bool stacked = s.is(HorizontalFinal);
    const int limit = stacked || s.nearest_stem() <= 0 ? s.w : s.nearest_stem();
    const int shortest_bar = stacked ? s.w / 2 : (s.w + 2) / 3;
    const int most_gaps = s.w < 40 ? s.w / 10 : 3;
};

// The first of the next three rows that is much emptier than row `y`: where the tick of ㅊ would begin.
std::optional<int> row_over_bar(const Syllable& s, int y) {
    // Under a bar of 40 pixels, a row of 28 is empty enough and one of 29 is not.
    return first_up(y + 1, std::min(y + 4, s.h), [&](int above) { return 1.4 * s.row(above) < s.row(y); });
}

// For a consonant that has the whole width to itself.
Jamo jieut_or_chieut_at_full_width(const Syllable& s, Place place) {
    const bool is_final = place == Place::Final;
    int bar = s.h - 1;
    std::optional<int> tick_start;
    for (int y = is_final ? s.final_top : s.h - 2; y >= (is_final ? 1 : 7 * s.h / 10); --y) {
        // The bar ends up as the fullest row that has a clear drop above it. Of equally full rows
        // the upper one stays, because a later row must be strictly fuller.
        if (s.row(y) < 2 * s.row_max / 3 || s.row(y) <= s.row(bar) || !row_over_bar(s, y)) continue;
        bar = y;
        tick_start = row_over_bar(s, y);
    }
    // With no drop found, an initial whose top row is itself wider than three fifths of the
    // syllable has its bar at the very top, which leaves no room for a tick.
    if (!tick_start) return verdict(!is_final && s.row(s.h - 1) > 3 * s.w / 5, u'ㅈ');

    const bool expects_tick = s.initial == u'ㅊ';
    const bool heavy = s.is(HorizontalFinal) && s.h > kLargePrint && s.stroke_top - s.stroke_bottom > 10;
    const auto is_tick_row = [&](int y) {
        const RowStroke stroke = stroke_across_middle(s, y);
        const bool too_far_right = expects_tick ? stroke.start >= 3 * s.w / 5 : stroke.start > s.w / 2;
        return (stroke.ink >= std::max(s.row(bar) / 9, 3) && !too_far_right) || (heavy && stroke.ink >= 10);
    };
    const std::size_t tick_rows = spaced_finds(*tick_start, is_final ? s.final_top : s.h, 0, is_tick_row).size();
    const int top_ink = stroke_across_middle(s, s.h - 1).ink;
    // If the tick would begin in the topmost row, a second row cannot exist, so one is accepted,
    // provided that its middle stroke holds over a third of the row's ink and is under half as
    // long as the bar.
    const bool one_row_will_do =
        !is_final && expects_tick && *tick_start == s.h - 1 && s.row(s.h - 1) < 3 * top_ink && top_ink < s.row(bar) / 2;
    return tick_rows >= (one_row_will_do ? 1U : 2U) ? u'ㅊ' : u'ㅈ';
}

struct TopBar {
    int row;
    int tick_start;
    int last_start;  // of the ink in the last row that was examined
};

// Goes down from the top for a row that is nearly the fullest and has a drop above it. A lower row
// replaces the bar only if it starts no further right and lies within about a fifth of the height:
// 10 rows at height 48.
std::optional<TopBar> top_bar_left_of_vowel(const Syllable& s) {
    const int lowest = s.is(VerticalFinal) && s.h < 1.3 * s.w ? (s.h + s.final_top) / 2 : 2 * s.h / 3;
    std::optional<TopBar> bar;
    int fullest = s.h - 1;
    int bar_start = s.w;
    int start = 0;
    for (int y = s.h - 2; y >= lowest; --y) {
        const bool fuller = s.row(y) > s.row(fullest);
        if (s.row(y) >= 2 * s.row_max / 3 && (fuller || (!bar && s.row(fullest) - s.row(fullest - 1) >= 6))) {
            start = first_up(0, s.w - 2, [&](int x) {
                        return (x == 0 || !s.ink(x, y)) && s.run_from(x + 1, y) >= 2;
                    }).value_or(start);
            const std::optional<int> above = row_over_bar(s, y);
            if (above && start <= bar_start && (!bar || bar->row - y <= (s.h + 2) / 5)) {
                bar = TopBar{y, *above, 0};
                bar_start = start;
            }
        }
        if (fuller) fullest = y;
    }
    // This start may belong to a row that was turned down as the bar; the serif test uses it all
    // the same.
    if (bar) bar->last_start = start;
    return bar;
}

// The first stroke of a row that `is_kept` accepts once it has ended at a column, bridging single pixels of paper.
template <typename Test>
RowStroke first_stroke(const Syllable& s, int y, int end, Test is_kept) {
    // A rejected stroke sets `ink` back to 0 but leaves `start`, so `start` means something only
    // where `ink` is not 0. A stroke still open at `end` is returned without being put to
    // `is_kept`.
    RowStroke stroke;
    for (int x = 0; x < end; ++x) {
        if (s.ink(x, y)) {
            if (stroke.ink++ == 0) stroke.start = x;
        } else if (stroke.ink > 0 && !s.ink(x + 1, y)) {
            if (is_kept(stroke, x)) break;
            stroke.ink = 0;
        }
    }
    return stroke;
}

// Used when no bar was found. At width 48, a first stroke of more than 12 pixels in the top row is
// the bar itself, and one of at most 4 is too little for a tick; anything between proves nothing.
Jamo jieut_by_top_row(const Syllable& s) {
    const int y = s.h - 1;
    int ink = 0;
    for (int x = 0; x < s.w - 3 && (ink == 0 || s.ink_between(x, x + 2, y) > 0); ++x) ink += s.ink(x, y);
    return verdict(s.h < kLargePrint && (ink > s.w / 4 || ink <= (s.w < 36 ? 2 : s.w / 12)), u'ㅈ');
}

Jamo jieut_or_chieut_in_the_corner(const Syllable& s) {
    const std::optional<TopBar> bar = top_bar_left_of_vowel(s);
    if (!bar) return jieut_by_top_row(s);
    const int before_fullest = s.column_max_at - s.w / 10;
    const int limit = s.is(Compound) ? (s.column_max_at <= s.w / 2 ? 4 * s.w / 5 : before_fullest)
                                     : (s.nearest_stem() <= 0 ? before_fullest : s.nearest_stem() - 1);
    const int left = first_up(1, limit, [&](int x) { return s.run_from(x, bar->row) >= 3; }).value_or(0);
    const int right = first_down(limit - 1, -1, [&](int x) {
                          return s.ink(x, bar->row) && s.ink_between(x + 1, x + 3, bar->row) == 0;
                      }).value_or(limit);
    // Stops the tick search at the vowel: the first column from the middle on that is more than
    // half full.
    const int end = first_up(s.w / 2, limit + 1, [&](int x) {
                        return s.column(x) > s.h / 2;
                    }).value_or(std::max(5 * s.w / 8, before_fullest));
    const int least = s.row(bar->row) < 32 ? 3 : std::min(s.row(bar->row) / 8, 6);

    Jamo answer = kUndecided;
    int tick_rows = 0;
    for (int y = bar->tick_start; y < s.h; ++y) {
        const auto [start, ink] =
            first_stroke(s, y, end, [&](const RowStroke& stroke, int x) { return stroke.ink > 2 && x > s.w / 5; });
        const bool is_tip =
            s.initial == u'ㅊ' && ink >= 2 && ((tick_rows == 1 && s.w < 30) || (tick_rows == 2 && s.w > 50));
        const bool is_serif =
            (s.is(VerticalFinal) && ink >= 5 && start + ink - 1 <= (bar->last_start + right + 2) / 2) || start < left ||
            (start < s.w / 5 && ink <= s.w / 6);
        // Rows that fail do not clear `tick_rows`. At height 60 three tick rows make ㅊ, or two if
        // the second is the topmost row, where the tick may be cut short.
        if ((ink < least && !is_tip) || ink > 4 * (right - left) / 5 || start > (right + left) / 2 || is_serif)
            answer = u'ㅈ';
        else if (++tick_rows > s.h / 50 + (y < s.h - 1))
            return u'ㅊ';
    }
    return answer;
}

// Row counts here include the stem, so `bar_count` begins with the bottom row and a bar must
// exceed it. `start` moves on even when a row is rejected, so each candidate is compared with the
// one examined before it.
std::optional<int> row_over_bar_beside_vowel(const Syllable& s) {
    const bool narrow = s.w < 40 || (s.w < 45 && !s.has_two_stems());
    const int threshold =
        narrow && (s.w - s.stem_column < s.w / 5 || s.ticks_right() || s.has_two_stems()) ? 3 * s.w / 5 : 5 * s.w / 7;
    const double ratio = s.has_two_stems() || s.w < 27 ? 1.5 : 1.85;
    std::optional<int> found;
    int bar_count = s.row(0);
    int start = s.nearest_stem();
    for (int y = s.h - 2; y >= 3 * s.h / 5; --y) {
        if (s.row(y) < threshold || s.row(y) - bar_count < (s.w >= 30 ? 2 : 1)) continue;
        const int previous_start = start;
        start = first_up(-1, s.nearest_stem(), [&](int x) { return s.ink_starts_after(x, y); }).value_or(start);
        const auto above =
            first_up(y + 1, std::min(y + 3, s.h), [&](int row) { return ratio * s.row(row) <= s.row(y); });
        if (!above || start > previous_start) continue;
        found = above;
        bar_count = s.row(y);
    }
    return found;
}

Jamo jieut_or_chieut_beside_vowel(const Syllable& s) {
    const std::optional<int> first = row_over_bar_beside_vowel(s);
    const auto stem = first_up(s.w / 2, s.column_max_at + 1, [&](int x) { return s.column(x) > s.h / 2; });
    if (!first || !stem) return kUndecided;
    // Steps back down from the first row over the bar, to measure the bar inside its thickness and
    // not at its ragged upper edge.
    const int bar = *first - std::max(s.h / 25, 2);

    Jamo answer = kUndecided;
    int tick_rows = 0;
    for (int y = *first; y <= std::min(*first + s.h / 6, s.h - 1); ++y) {
        const auto [start, ink] =
            first_stroke(s, y, *stem, [](const RowStroke& stroke, int) { return stroke.ink > 1; });
        // Over a bar row of 40 pixels a tick needs 5 pixels in the first five rows and 8 further
        // up.
        const bool is_long = ink >= s.row(bar) / (y - *first < 5 ? 8 : 5);
        const bool is_tip = tick_rows == 1 && s.initial == u'ㅊ' && s.w < 30 && ink >= 2;
        const bool is_tick =
            s.stem_count == 2
                ? is_long && start < s.second_stem_column / 2 && !(start < s.w / 5 && ink < std::max(s.w / 7, 5))
                : (is_long || is_tip) && start <= 2 * s.w / 5 && !(start <= s.w / 5 && ink <= s.w / 6);
        if (!is_tick || bar <= 0)
            answer = u'ㅈ';
        else if (++tick_rows == 2)
            return u'ㅊ';
    }
    return answer;
}

}  // namespace

RowStroke stroke_across_middle(const Syllable& s, int y) {
    // At width 40, a stroke over columns 5 to 12 is passed over, and one over 15 to 22 is kept
    // because it ends at 23.
    return first_stroke(s, y, s.w, [&](const RowStroke&, int x) { return x >= s.w / 2; });
}

Jamo giyeok_to_jieut(const Syllable& s) {
    // An outline that could not be measured counts as no rises here, and so never turns ㄱ into ㅈ.
    const int needed = s.w > 25 ? (s.w + 4) / 7 : s.vowel == u'ㅓ' ? 4 : 5;
    return verdict(rising_columns_over_final(s, Rise::AboveHighest).value_or(0) >= needed, u'ㅈ');
}

Jamo giyeok_or_jieut(const Syllable& s) {
    if (s.is(Vertical)) return giyeok_or_jieut_beside_two_stems(s);
    // Here a missing measurement must not pass for zero rises, which would speak for ㄱ.
    const std::optional<int> rises = rising_columns_over_final(s, Rise::AbovePrevious);
    return verdict(rises && *rises <= (s.w > 20 ? 2 : 1), u'ㄱ');
}

Jamo siot_or_jieut(const Syllable& s) {
    return TopOutline(s).letter();
}

Jamo jieut_or_chieut(const Syllable& s, Place place) {
    // The place is tested first, since a final has the full width whatever the layout.
    if (place == Place::Final || s.is(Horizontal) || s.is(HorizontalFinal))
        return jieut_or_chieut_at_full_width(s, place);
    return s.is(Vertical) ? jieut_or_chieut_beside_vowel(s) : jieut_or_chieut_in_the_corner(s);
}

}  // namespace pg::ocr::cjk::verifier
