#pragma once

#include "ocr/layout/alpha/alpha_page.h"

namespace pg::ocr::layout {

// Joins the parts of a text line that a gap, a slope or a piece of another size has kept apart.
void joinRowLines(AlphaPage& page);

// For the rule remover: joins the lines that meet at a long, flat component, such as an underlined word.
void splitRuleLines(AlphaPage& page);

}  // namespace pg::ocr::layout
