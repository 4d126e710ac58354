#pragma once

#include "ocr/script/complex/devanagari/glyph_anatomy.h"
#include "ocr/script/glyph/glyph_line.h"

namespace pg::ocr::script::devanagari {

struct SegmentedLine {
    GlyphLine glyphs;       // from left to right, each with its bitmap and its anatomy
    int letter_height = 0;  // from the foot of a letter to the top of the head line
};

// Cuts a line into glyphs: a letter or a conjunct with its stretch of head line, its marks and its vowel stems. A half
// form that comes apart from the next letter is a glyph of its own, and takes the sign I of its syllable.
// A crumbled image is mended in place. Nothing when the line has no head line, or no glyph is left. `scale` is the
// image's size for its print's: 2 where the line was doubled, which doubles its dots too.
std::optional<SegmentedLine> segment_glyphs(GlyphBitmap& image, int scale = 1);

}  // namespace pg::ocr::script::devanagari
