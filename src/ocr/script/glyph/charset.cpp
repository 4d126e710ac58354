#include "ocr/script/glyph/charset.h"

#include <optional>

namespace pg::ocr::script {
namespace {

// The letters beyond ASCII of a language that shares its script with others.
std::optional<std::u16string_view> select_charset(Language language) {
    switch (language) {
        case Language::Polish: return u"ŚŹśźŁĄŻłążĆĘŃÓćęńó";
        case Language::Hungarian: return u"ÁÉÍÓŐÖÚŰÜáéíóőöúűü";
        case Language::Slovenian: return u"ŠŽšžČč";
        case Language::Romanian: return u"ŞşÂĂÎŢâăîţ";
        case Language::Czech: return u"ŠŤŽšťžÁČÉĚÍĎŇÓŘŮÚÝáčéěíďňóřůúý";
        case Language::Slovak: return u"ŠŤŽšťžĽľŔÁÄĹČÉÍĎŇÓÔÚÝŕáäĺčéíďňóôúý";
        case Language::Croatian: return u"ŠŽšžĆČĐćčđ";
        case Language::French: return u"ÀÁÂÇÈÉÊËÎÏÔÙÛàâæçèéêëîïôùû";
        case Language::German: return u"ÄÖÜßäöü";
        case Language::Dutch: return u"àáâäèéêëìíîïòóôöùúûü";
        case Language::Italian: return u"ÀÈÉÌÍÎÒÓÙÚàèéìíîòóùú";
        case Language::Spanish: return u"ÁÉÍÑÓÚÜáéíñóúü";
        case Language::Swedish: return u"ÄÅÉÖäåéö";
        case Language::Portuguese: return u"ÀÁÂÃÇÉÊÍÒÓÔÕÚÜàáâãçéêíòóôõúü";
        case Language::Norwegian: return u"ÁÄÅÆÈÉÓØáäåæèéóø";
        case Language::Danish: return u"ÅÆÈÉØåæèéø";
        case Language::Finnish: return u"ÄÅÉÖäåéö";
        default: return std::nullopt;
    }
}

bool is_ascii_letter(char16_t character) {
    return (character >= u'a' && character <= u'z') || (character >= u'A' && character <= u'Z');
}

}  // namespace

Charset::Charset(const ClassTable& classes, Language language, CharacterSets mode)
    : language_(language), mode_(mode), in_language_(classes.size(), true) {
    // A Hindi line is Devanagari, digits and signs: a Latin letter read there is a piece of a Devanagari one.
    if (language == Language::Hindi) {
        for (const GlyphClass& cls : classes) in_language_[index_of(cls.id)] = !is_ascii_letter(cls.character);
        return;
    }
    const auto letters = select_charset(language);
    if (!letters) return;
    for (const GlyphClass& cls : classes)
        in_language_[index_of(cls.id)] = cls.character <= u'~' || cls.is_any(*letters);
}

}  // namespace pg::ocr::script
