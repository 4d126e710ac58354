#pragma once

#include <vector>

#include "ocr/script/glyph/class_table.h"

namespace pg::ocr::script {

// Which classes of a script a line may be read as: a Polish line has Polish accents but not Czech ones, and a line
// of digits has no letters.
class Charset {
public:
    Charset(const ClassTable& classes, Language language, CharacterSets mode);

    Language language() const { return language_; }
    CharacterSets mode() const { return mode_; }

    // False for the accented letters of the script's other languages, whatever the mode.
    bool in_language(const GlyphClass& cls) const { return in_language_[index_of(cls.id)]; }
    bool allows(const GlyphClass& cls) const { return in_language(cls) && overlap(cls.set, mode_); }

private:
    Language language_;
    CharacterSets mode_;
    std::vector<bool> in_language_;
};

}  // namespace pg::ocr::script
