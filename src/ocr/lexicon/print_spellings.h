#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ocr/core/language.h"

namespace pg::ocr {

// How print writes words otherwise than dictionaries list them, for the lookups of a word that has no entry as it
// stands. Each function gives the other spellings of one word, likeliest first; none is the word itself. Pure
// functions of their text.

// The word as dictionaries spell it, and, in Arabic, what is left of it without the particles and the article
// written on its front: German ss for ß (STRASSE, Fussball), Hindi without the nukta (सडक for सड़क), Greek
// capitals without the tonos and the final sigma (ΑΝΘΡΩΠΟΣ), Arabic وبالكتاب (and with the book). `lowered` is the
// word in small letters.
std::vector<std::u16string> other_spellings(Language language, std::u16string_view word, std::u16string_view lowered);

// Spanish writes object pronouns onto the end of a verb, and marks the verb's stress once they are on: dámelo is
// da, me and lo. Portuguese joins them with a hyphen, and drops the r of an infinitive before them: fazê-lo is
// fazer. The verb without its pronouns, fewest taken off first, in small letters as `lowered` is.
std::vector<std::u16string> verbs_before_pronouns(Language language, std::u16string_view lowered);

// Languages whose compounds the word list does not hold in every form: a compound inflects as its last word, whose
// forms the table of base forms knows.
bool inflects_compounds_at_end(Language language);

}  // namespace pg::ocr
