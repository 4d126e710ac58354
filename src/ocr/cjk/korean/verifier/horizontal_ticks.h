#pragma once

#include <array>

#include "ocr/cjk/korean/verifier/syllable.h"

namespace pg::ocr::cjk::verifier {

// What a scan along one side of a horizontal vowel's stroke has found. The raw count is unreliable: the consonants
// touch the stroke too, one tick may break in two, and two may merge.
struct HorizontalTickScan {
    struct Tick {
        int centre = 0;
        int width = 0;

        int left() const { return centre - width / 2; }
        int right() const { return centre + width / 2; }
    };

    // The columns in which the consonants stand, and where a single tick is expected.
    int span_left = 0;
    int span_right = 0;
    int middle = 0;
    int tolerance = 1;

    int tick_length = 0;
    double run_ratio = 0.8;  // of the tick length, which a column must reach
    int least_width = 0;
    int most_width = 0;

    int count = 0;
    int group_count = 0;  // of any width
    // The first three ticks. The place of the next one may hold a group that was rejected.
    std::array<Tick, 3> ticks{};

    int span() const { return span_right - span_left; }
    int span_centre() const { return (span_left + span_right) / 2; }
    double least_run() const { return tick_length * run_ratio; }
    int offset(int tick) const { return apart(ticks[tick].centre, middle); }
    int pair_offset(int first = 0, int second = 1) const {
        return apart((ticks[first].centre + ticks[second].centre) / 2, middle);
    }
    int pair_tolerance() const { return std::min(tolerance, 10); }
    int pair_width() const { return ticks[0].width + ticks[1].width; }
    int pair_distance() const { return ticks[1].centre - ticks[0].centre; }
    int pair_gap() const { return ticks[1].left() - ticks[0].right(); }
    bool is_off_centre() const { return offset(0) > tolerance; }
    bool is_near_centre() const { return offset(0) < 2 * tolerance; }
};

// Whether the ink of a row goes on beyond either side of the tick.
inline bool spreads_beyond(const Syllable& s, const HorizontalTickScan::Tick& tick, int y) {
    return s.run_from(tick.left() - 1, y) >= 2 || s.run_from(tick.right(), y) >= 2;
}

// The true number of ticks, as far as the rows next to the stroke tell.
int revised_ticks_above(const Syllable& s, const HorizontalTickScan& scan);

// `despite_ticks_above` says that the scan was made although `ticks_above` were found; one rule corrects that number.
int revised_ticks_below(const Syllable& s, const HorizontalTickScan& scan, bool despite_ticks_above, int& ticks_above);

}  // namespace pg::ocr::cjk::verifier
