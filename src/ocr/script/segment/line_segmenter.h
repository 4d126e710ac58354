#pragma once

#include "ocr/script/classify/recognizer_context.h"

// The passes with which every alphabetic line begins, before any repair.
namespace pg::ocr::script {

// Cuts the line image into glyphs with their bitmaps: components, less the noise, with dots and accents joined to
// their letters. False when none is left.
bool segment_line(RecognizerContext& context);

// Measures the context's `size`, gives every glyph its first candidates and tells whether the line is italic.
void classify_line(RecognizerContext& context);

// Measures `size` anew, and raises its width to two thirds of its height, so that a line of narrow letters or broken
// pieces does not make ordinary glyphs seem wide.
void remeasure_glyph_size(RecognizerContext& context);

}  // namespace pg::ocr::script
