#pragma once

#include "ocr/script/classify/recognizer_context.h"
#include "ocr/script/glyph/glyph_line.h"

// The words of one Arabic line taken from either of two readings of it.
namespace pg::ocr::script::arabic {

// Of two readings of one line, whose letters have their codes, takes into `line` each run of the other's words that
// spans the same columns as a run of its own, where the word list holds the other run's words and lacks one of its
// own; a single letter counts as neither. Answers how many runs it took. A run that would not fit in the line's room
// is left as it was.
int take_listed_words(GlyphLine& line, const GlyphLine& other, const RecognizerContext& context);

}  // namespace pg::ocr::script::arabic
