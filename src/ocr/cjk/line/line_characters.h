#pragma once

#include <vector>

#include "ocr/cjk/line/glyph.h"

namespace pg::ocr::cjk {

// The characters of a line once its cuts are settled.
using LineCharacters = std::vector<Glyph>;

// Null beyond the ends of the line.
inline const Glyph* find_character(const LineCharacters& characters, int index) {
    return index >= 0 && index < std::ssize(characters) ? &characters[index] : nullptr;
}

inline Code code_at(const LineCharacters& characters, int index) {
    return code_of(find_character(characters, index));
}

// Orders the characters by their right edges; equal edges keep their order.
inline void sort_by_right(LineCharacters& characters, bool descending = false) {
    std::ranges::stable_sort(characters, {},
                             [&](const Glyph& glyph) { return descending ? -glyph.right() : glyph.right(); });
}

}  // namespace pg::ocr::cjk
