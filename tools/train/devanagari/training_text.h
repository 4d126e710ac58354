#pragma once

#include "tools/render/font.h"
#include "tools/train/glyph_model/samples.h"
#include "tools/train/shaped/word_source.h"

namespace pg::train {

// The length of the written syllable with which the text begins: at least 1.
std::size_t syllable_length(std::u32string_view text);

// False for the spellings that look like a commoner one, such as a nukta after the vowel sign. With prototypes they
// would win every other time, and the word would miss the list.
bool is_canonical(std::u16string_view codes);

// Lines of Hindi words in which the rare syllables are frequent enough to be learnt.
class HindiText {
public:
    explicit HindiText(const WordSource& words);

    std::u32string line(const render::Font& font, render::Random& random) const;

    // Twins, and a handicap that grows with a syllable's rarity.
    std::vector<ClassRecipe> recipes() const;

private:
    std::u32string word(render::Random& random) const;

    const WordSource& words_;
    std::vector<std::vector<const std::u32string*>> words_with_;  // each class
    std::vector<int> listed_;                                     // the classes that some word has
    std::vector<std::u32string> unlisted_;                        // the other syllables
};

}  // namespace pg::train
