#pragma once

#include "ocr/script/classify/recognizer_context.h"

// The passes that only Thai has. The context's sizes and rows are those of the letters' bodies, measured once before
// the marks are stacked: the marks would make any mean over whole glyphs depend on the text.
namespace pg::ocr::script::thai {

// False when the image holds no glyph.
bool segment_stacks(RecognizerContext& context);

void classify_stacks(RecognizerContext& context);

// Between the glyphs' footprints, since marks and flourishes hang into the gaps.
void insert_phrase_spaces(RecognizerContext& context);

// Gives every glyph its position flags and promotes the candidate that fits them.
void place_glyphs(RecognizerContext& context);

void split_wide_stacks(RecognizerContext& context);

// Joins the pieces of broken letters, and the two strokes of "แ".
void merge_broken_stacks(RecognizerContext& context);

// Many Thai letters have a Latin look-alike; this reads each run of glyphs with few changes of script.
void agree_with_neighbours(RecognizerContext& context);

void split_stacks_by_words(RecognizerContext& context);

}  // namespace pg::ocr::script::thai
