#pragma once

#include <optional>

#include "ocr/script/classify/recognizer_context.h"

// The ways in which a rule changes a glyph's reading while that is still the first of its candidates.
namespace pg::ocr::script {

// Promotes the character if it is one of the other candidates, however far, and says whether it is.
bool promote_code(GlyphNode& glyph, char16_t character);

// The same when it lies within `tenths` of the best distance. Most scripts allow a good match one tenth more.
bool promote_code_if_close(Script script, GlyphNode& glyph, char16_t character, int tenths);

// The place of the character among the other candidates, if it lies within 130 % of the best distance.
std::optional<int> find_close(const GlyphNode& glyph, char16_t character);

// Puts the class in front as a sure reading, at the cost of the last candidate.
void force_reading(GlyphNode& glyph, const GlyphClass& cls);

// Promotes the class if it is a candidate, and forces it otherwise.
void give_reading(GlyphNode& glyph, const GlyphClass& cls);

// Promotes the class if it is a candidate, and otherwise puts it in front with the best distance.
void set_best_code(GlyphNode& glyph, const GlyphClass& cls);

// Swaps the class into `place` if it is a candidate; otherwise inserts it there, while the distances stay in place.
void put_code_at(GlyphNode& glyph, const GlyphClass& cls, int place);

}  // namespace pg::ocr::script
