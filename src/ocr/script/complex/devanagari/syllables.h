#pragma once

#include <string>
#include <vector>

namespace pg::ocr::script::devanagari {

// Every sequence of characters that is read as one glyph: the shortest first, and then in the order of their codes.
std::vector<std::u16string> syllables();

}  // namespace pg::ocr::script::devanagari
