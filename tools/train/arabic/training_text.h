#pragma once

#include "tools/render/font.h"
#include "tools/train/shaped/word_source.h"

namespace pg::train {

// In the text, but never read: the one vowel sign that ordinary print keeps, and what joins a letter to a ligature.
inline constexpr char32_t kFathatan = U'\u064B';
inline constexpr char32_t kJoiner = U'\u200D';

// Lines that read like Arabic prose without meaning anything: listed words with the usual prefixes and endings, among
// numbers, signs and Latin letters as far as the font has them.
class ArabicText {
public:
    explicit ArabicText(const WordSource& words) : words_(words) {}

    std::u32string line(const render::Font& font, render::Random& random) const;

private:
    std::u32string inflected_word(render::Random& random) const;
    std::u32string rare_word(const render::Font& font, render::Random& random) const;

    const WordSource& words_;
};

}  // namespace pg::train
