#pragma once

#include "ocr/script/classify/glyph_features.h"
#include "ocr/script/glyph/class_table.h"
#include "ocr/script/glyph/glyph_candidates.h"

namespace pg::ocr::script {

// What the rules may look at.
struct PairEvidence {
    const ClassTable& classes;
    const NormalizedGlyph& image;
    const GlyphBitmap& bitmap;
    bool is_rematch = false;  // the candidates are the second model set's
};

// A few pairs of characters have close features but differ in one telling place: the bar of "e", the tail of "Q".
// When the best candidate is one of such a pair and the other is close behind, this looks at that place and
// promotes the other if it is favoured. It only reorders.
void resolve_confusable_pair(const PairEvidence& glyph, GlyphCandidates& candidates);

}  // namespace pg::ocr::script
