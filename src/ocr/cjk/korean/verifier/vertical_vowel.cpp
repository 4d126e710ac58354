/*
 * Settles the vowel by finding upright stems, recording them in the syllable, then testing for
 * ticks beside a lone stem.
 */
#include "ocr/cjk/korean/verifier/letter_tests.h"
#include "ocr/cjk/korean/verifier/vertical_ticks.h"

namespace pg::ocr::cjk::verifier {

Jamo drawn_vertical_vowel(Syllable& s) {
    if (!s.is(SyllableLayout::Vertical)) {
        s.final_top = find_final_top(s);
        s.recount_columns(s.w, s.final_top, s.h);
    }
    const Stems stems = find_stems(s);
    s.stem_count = stems.count;
    s.stem_column = stems.first.left;
    s.second_stem_column = stems.second.left;

    if (stems.count == 2) return vowel_of_two_stems(s, stems);
    // Without a stem, or with one a single pixel wide, the vowel already held in `s` stands.
    if (stems.count == 0 || stems.first.width() < 2) return s.vowel;
    const Jamo by_right = vowel_by_right_ticks(s, stems.first);
    return by_right != kUndecided ? by_right : vowel_by_left_ticks(s, stems.first);
}

}  // namespace pg::ocr::cjk::verifier
