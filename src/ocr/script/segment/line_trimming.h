#pragma once

#include "ocr/script/classify/recognizer_context.h"

// Late passes that remove what is not text: noise at the ends of a line, stray marks and superfluous spaces.
namespace pg::ocr::script {

// English: removes badly matched glyphs at both ends, apostrophes that belong to no word, and, by
// `neighbour_category_rule`, superfluous spaces. A badly matched last glyph for which `is_needed` holds stays, and so
// does everything before it.
void trim_rejected_glyphs(RecognizerContext& context);
void trim_rejected_glyphs(RecognizerContext& context, bool (*is_needed)(const RecognizerContext&, const GlyphNode&));

// Removes superfluous spaces: between two digits only the white of a "1", as number_gaps.h's `is_white_of_a_one`
// judges it; between signs, before stops and commas, and around hyphens.
void neighbour_category_rule(RecognizerContext& context);

// Vietnamese: a hyphen far narrower than the line's glyphs is noise, and stands for a space.
void mean_width_rule(RecognizerContext& context);

// Vietnamese: removes narrow spaces inside numbers (as number_gaps.h's `is_white_of_a_one` judges them, across
// points) and around hyphens.
void drop_narrow_spaces_in_numbers(RecognizerContext& context);

}  // namespace pg::ocr::script
