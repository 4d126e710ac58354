#pragma once

#include "ocr/script/classify/recognizer_context.h"

namespace pg::ocr::script {

// Some single letters cut into two good ones: "m" into "rn", "d" into "cl". The pieces' distances prove nothing there.
enum class SplitDoubt {
    None,
    NeedsEvidence,  // the ink at the cut may still show that there are two letters
    False,
};

// `distance` is the one that the pieces had to beat.
SplitDoubt doubt_about_split(Script script, const GlyphNode& glyph, int distance, const GlyphClass& left,
                             const GlyphClass& right);

}  // namespace pg::ocr::script
