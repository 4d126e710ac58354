#pragma once

// A syllable with a vertical vowel falls apart easily, and its halves then read as digits and letters.

#include "ocr/cjk/line/glyph.h"

namespace pg::ocr::cjk {

inline bool fit_one_square(const Glyph& first, const Glyph& last, float pitch) {
    return static_cast<float>(10 * (last.right() - first.left())) < 12 * pitch;
}

// ㅇ reads as a ring and ㄱ as a seven; but a true digit would be as high as the "1" beside it.
inline bool is_consonant_beside_stem(const Glyph& consonant, const Glyph& stem) {
    if (!is_ring(consonant.code()) && consonant.code() != '7') return false;
    const int lift = is_ring(consonant.code()) ? 2 : 0;
    return consonant.top() < stem.top() && consonant.bottom() > stem.bottom() + lift &&
           10 * consonant.height() < 8 * stem.height();
}

}  // namespace pg::ocr::cjk
