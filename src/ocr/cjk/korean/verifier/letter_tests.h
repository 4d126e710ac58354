#pragma once

// Each test answers the letter that the image shows, which is the expected one unless it finds otherwise, and leaves
// its measurements in the syllable for the tests that follow.

#include "ocr/cjk/korean/verifier/syllable.h"

namespace pg::ocr::cjk::verifier {

// ㅗ ㅛ ㅡ ㅜ ㅠ differ in the ticks on their long stroke. Looks at so many columns from the left and rows from below.
Jamo drawn_horizontal_vowel(Syllable& s, int columns, int rows);

// The nine vertical vowels differ in their stems, and in the ticks beside and between them.
Jamo drawn_vertical_vowel(Syllable& s);

// `expected` is the consonant at `position` of the syllable's record.
Jamo drawn_consonant(Syllable& s, int position, Jamo expected);

}  // namespace pg::ocr::cjk::verifier
