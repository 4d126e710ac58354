#pragma once

// What a syllable becomes when a piece that was cut off it is given back. All answer 0 when it takes no such piece.

#include "ocr/core/code.h"

namespace pg::ocr::cjk {

// KS X 1001 has no round brackets for columns; two mathematical signs stand in for them.
inline constexpr Code kColumnOpener = double_byte(0xA1, 0xD2);
inline constexpr Code kColumnCloser = double_byte(0xA1, 0xD3);

// With an upright stroke `step` columns to its right: 가 becomes 개, and 어 becomes 에.
Code with_stroke_added(Code syllable, int step);

// With a tick on the right of its stem: 이 becomes 아, and 괴 becomes 과.
Code with_tick_added(Code syllable);

// Whether blank columns part the syllable's consonant from its vowel in most faces.
bool has_gap_before_vowel(Code syllable);

bool is_curly_quote(Code code);

}  // namespace pg::ocr::cjk
