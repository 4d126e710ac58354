#include "ocr/script/glyph/charset.h"

#include "ocr/core/language_profile.h"

namespace pg::ocr::script {
namespace {

bool is_ascii_letter(char16_t character) {
    return (character >= u'a' && character <= u'z') || (character >= u'A' && character <= u'Z');
}

}  // namespace

Charset::Charset(const ClassTable& classes, Language language, CharacterSets mode)
    : language_(language), mode_(mode), in_language_(classes.size(), true) {
    // A Hindi line is Devanagari, digits and signs: a Latin letter read there is a piece of a Devanagari one.
    if (!profile_of(language).reads_latin_letters) {
        for (const GlyphClass& cls : classes) in_language_[index_of(cls.id)] = !is_ascii_letter(cls.character);
        return;
    }
    const std::u16string_view letters = profile_of(language).own_letters;
    if (letters.empty()) return;
    for (const GlyphClass& cls : classes) in_language_[index_of(cls.id)] = cls.character <= u'~' || cls.is_any(letters);
}

}  // namespace pg::ocr::script
