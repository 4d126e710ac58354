#pragma once

// Each rule is asked about one consonant of a syllable. It answers the look-alike that the strokes show, the consonant
// itself when they confirm it, or kUndecided. A rule named "a_to_b" can only ever answer b.

#include "ocr/cjk/korean/verifier/syllable.h"

namespace pg::ocr::cjk::verifier {

enum class Place { Initial, Final };

// ㄱ ㅋ ㄲ
Jamo giyeok_to_kieuk(const Syllable& s);
Jamo giyeok_to_double(const Syllable& s);
Jamo kieuk_to_giyeok(const Syllable& s);
Jamo final_kieuk_to_bieup(Syllable& s);
Jamo double_giyeok_to_giyeok(const Syllable& s);
Jamo double_giyeok_to_mieum(const Syllable& s);
Jamo double_giyeok_to_digeut(const Syllable& s);

// ㅅ ㅈ ㅊ, and the ㄱ whose slanting stroke resembles theirs
Jamo giyeok_to_jieut(const Syllable& s);
Jamo giyeok_or_jieut(const Syllable& s);
Jamo siot_or_jieut(const Syllable& s);
Jamo jieut_or_chieut(const Syllable& s, Place place);

// ㄴ ㄷ ㅌ ㄹ ㅎ ㄸ, which differ in their bars
Jamo final_to_nieun(const Syllable& s);
Jamo final_digeut_to_nieun(const Syllable& s);
Jamo final_digeut_to_rieul(const Syllable& s);
Jamo final_rieul_to_mieum(const Syllable& s);
Jamo final_tieut_to_mieum(const Syllable& s);
Jamo final_tieut_to_rieul(const Syllable& s);
Jamo digeut_to_tieut(Syllable& s);
Jamo tieut_or_digeut(Syllable& s, Place place);
Jamo tieut_to_bieup(Syllable& s);
Jamo hieut_or_ieung(const Syllable& s);
Jamo double_digeut_to_digeut(Syllable& s);
Jamo double_digeut_to_mieum(Syllable& s);

// ㅁ against the other closed and half-closed letters
Jamo mieum_or_digeut(const Syllable& s);
Jamo mieum_to_rieul(const Syllable& s, Place place);
Jamo mieum_or_pieup(const Syllable& s);
Jamo mieum_to_bieup(const Syllable& s, Place place);
Jamo bieup_to_mieum(const Syllable& s, Place place);
Jamo split_double_bieup(const Syllable& s);
Jamo digeut_to_ieung(const Syllable& s);
// Always decides. `so_far` is what the earlier rules have made of the consonant.
Jamo mieum_or_ieung(const Syllable& s, Place place, Jamo so_far);

struct Bars {
    int count = 0;
    int plateau_rows = 0;  // within a bar, and hardly emptier than the row below
};

// The runs of rows that hold at least `threshold` pixels. A sharp drop within a run also ends a bar.
Bars count_bars(const Syllable& s, int first_row, int end_row, int threshold);

// Walks a row from the left to the first stroke that ends right of the middle, bridging single pixels of paper.
struct RowStroke {
    int start = 0;
    int ink = 0;
};
RowStroke stroke_across_middle(const Syllable& s, int y);

}  // namespace pg::ocr::cjk::verifier
