#pragma once

#include "ocr/script/classify/recognizer_context.h"

// The classifier reads a Vietnamese letter together with its marks, and often has the letter right and a mark wrong.
namespace pg::ocr::script {

// Looks closely at the marks that are most often confused, and finds those of an i that was read as a bare stroke.
void resolve_marks(RecognizerContext& context);

// Gives u and o back a horn that touches the next letter and was cut off with it.
void fix_joined_pairs(RecognizerContext& context);

}  // namespace pg::ocr::script
