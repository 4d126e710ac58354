#pragma once

#include "ocr/cjk/korean/verifier/syllable.h"

namespace pg::ocr::cjk::verifier {

struct Stem {
    int left = 0;
    int right = 0;

    int width() const { return right - left + 1; }
};

// The upright strokes of a vertical vowel.
struct Stems {
    int count = 0;
    Stem first;  // from the right
    Stem second;

    int gap() const { return first.left - second.right; }
};

// A band of rows in which ink leaves a stem sideways.
struct SideTick {
    int centre = 0;
    int thickness = 0;

    static SideTick ending_below(int row, int thickness) { return {row - (thickness + 1) / 2, thickness}; }
    int top() const { return centre + thickness / 2; }
};

// The row at that share of the height above the final.
inline double zone_row(const Syllable& s, double share) {
    return s.final_top + share * s.upper_height();
}

// Where the scans for ticks begin.
inline int lowest_tick_row(const Syllable& s) {
    return std::max(s.final_top + (s.vowel == u'ㅕ' && s.w < 25 ? 0 : s.upper_height() / 15), 1);
}

// The lowest row above the final consonant.
int find_final_top(const Syllable& s);

Stems find_stems(const Syllable& s);

// Undecided when nothing right of the stem settles the vowel.
Jamo vowel_by_right_ticks(const Syllable& s, const Stem& stem);

Jamo vowel_by_left_ticks(const Syllable& s, const Stem& stem);
Jamo vowel_of_two_stems(const Syllable& s, const Stems& stems);

}  // namespace pg::ocr::cjk::verifier
