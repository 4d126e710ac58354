#pragma once

#include "ocr/script/glyph/glyph_bitmap.h"

// Tests of the mark at the top of a Vietnamese letter. They find it by following its stroke from the highest ink.
namespace pg::ocr::script {

// Whether an empty row above the middle parts a mark from its letter.
bool has_detached_mark(const GlyphBitmap& glyph);

enum class MarkDirection { Dot, Grave, Acute, Undecided };
MarkDirection mark_direction(const GlyphBitmap& glyph);

// A breve is symmetric, and a tilde is not.
bool has_breve(const GlyphBitmap& glyph);

// A tilde over a circumflex is centred and nearly symmetric; a grave beside a circumflex is not.
bool has_lopsided_marks(const GlyphBitmap& glyph);

// An acute rather than a tilde or a circumflex.
bool has_acute(const GlyphBitmap& glyph);

// An acute by itself rather than beside a circumflex.
bool has_lone_acute(const GlyphBitmap& glyph);

// A circumflex rather than a tilde.
bool has_circumflex(const GlyphBitmap& glyph);

// The glyph with its strokes worn down for all but the second half of the last of `cycles` rounds.
GlyphBitmap thinned(const GlyphBitmap& glyph, int cycles);

}  // namespace pg::ocr::script
