#pragma once

#include <functional>
#include <span>

#include "ocr/cjk/line/line_characters.h"

namespace pg::ocr::cjk {

// The widest gap, in pixels, that still lies within a word. `gaps` are those before the line's letters and digits,
// except where these follow a character of the language's own; `longest_run` counts letters and digits in a row.
int CjkSpaceThreshold(std::span<const int> gaps, int longest_run);

// Inserts a space wherever two letters or digits stand further apart than the line's own letter spacing explains.
// `is_native` tells the language's own characters. Lines of more than 128 characters are left alone.
void space_latin(LineCharacters& characters, const std::function<bool(Code)>& is_native);

}  // namespace pg::ocr::cjk
