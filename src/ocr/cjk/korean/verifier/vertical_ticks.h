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

// Shares of that zone which the tick tests share. A vowel's ticks lie in its middle; what reaches up from the final
// or across from the initial lies in the lower part, and the stem's serif and the strokes that meet its head lie in
// the upper part.
inline constexpr double kLowerPart = 0.3;
inline constexpr double kUpperPart = 0.7;
// Above this, ink beside a stem is its serif, or the end of a stroke that links the heads of two stems.
inline constexpr double kHeadsOfStems = 0.85;

// A tick is a band of at least this many rows; a thinner one is a speck, or a pixel of noise.
inline constexpr int kThinnestTick = 3;
// A stem at most this wide is a hairline, whose ticks need not be as thick as it is wide to count.
inline constexpr int kHairline = 3;
// A stem at least this wide is a heavy one, as of bold or large print.
inline constexpr int kHeavyStem = 8;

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
