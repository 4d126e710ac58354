#pragma once

// The stages of a Korean line after its first path has been read, in the order in which they run.

#include "ocr/cjk/korean/korean_line.h"

namespace pg::ocr::cjk {

// Searches again around the entries that read poorly or have an unlikely shape.
void refine_path(KoreanLine& line);

// Measures the kinds of character, and joins and splits entries by their sizes and codes.
void apply_path_rules(KoreanLine& line);

// Cuts runs of doubtful characters into pieces of ink, also where they touch, and groups the pieces anew.
void recut_doubtful_runs(const KoreanLine& line, LineCharacters& characters);

// Gives a tick back to the syllable on its left when it has been read with the touching syllable on its right.
void recut_touching_pairs(const KoreanLine& line, const CjkClassifierFile& model, LineCharacters& characters);

// Gives strokes and ticks that were read as letters or marks back to their syllables, and finds the ellipsis.
void reattach_strays(const KoreanLine& line, LineCharacters& characters);

// Chooses among comma, apostrophe and quotes by where the mark sits.
void fix_quote_marks(LineCharacters& characters, float pitch);

// Leaves a line of more than 128 characters without spaces.
void insert_spaces(LineCharacters& characters, LineOrientation orientation, const CjkClassifierFile& model);

}  // namespace pg::ocr::cjk
