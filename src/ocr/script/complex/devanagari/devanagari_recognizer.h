#pragma once

#include "ocr/script/classify/script_profile.h"

namespace pg::ocr::script::devanagari {

// Reads Hindi. A glyph is a syllable, or a half form of one, so it makes several records, all with its box. They
// come in the order of Unicode, not in that of the print.
const ScriptProfile& profile();

}  // namespace pg::ocr::script::devanagari
