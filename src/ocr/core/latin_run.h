#pragma once

#include "ocr/core/language.h"
#include "ocr/core/layout_node.h"

namespace pg::ocr {

enum class CharClass { Big5Ideograph, GbIdeograph, KanjiOrKana, Digit, Symbol, LatinLetter, Other };

CharClass char_class(Code code, Language language);

// Whether a recognised Chinese or Japanese line seems to hold Latin letters or digits that deserve an alphabetic
// pass: by the codes read, by word-like spacing, or by a character too wide to be an ideograph.
// Unless the codes alone decide it, each character's `type` is left holding its CharClass.
bool line_has_latin_run(LayoutNode& line, Language language, int image_width);

}  // namespace pg::ocr
