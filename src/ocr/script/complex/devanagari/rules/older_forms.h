#pragma once

#include "ocr/script/glyph/glyph_node.h"

// Letters that older faces draw in forms that the model has not learnt, told by their picture.
namespace pg::ocr::script::devanagari {

// The older A hangs from the head line by the middle of a curl like the digit three, whose left arm starts lower
// down; MA and SA, which it reads as, hang from the head line at their left edge.
bool looks_like_older_a(const GlyphNode& glyph);

// The curl of the older A has two arms that reach out to the left, one over the other, and SA, which it also reads as,
// one: its bowl. Whether the picture shows the two.
bool shows_both_arms_of_older_a(const GlyphNode& glyph);

}  // namespace pg::ocr::script::devanagari
