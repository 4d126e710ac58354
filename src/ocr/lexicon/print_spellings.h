#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ocr/core/language.h"

namespace pg::ocr {

// How print writes words otherwise than dictionaries list them, for the lookups of a word that has no entry as it
// stands. Each function gives the other spellings of one word, likeliest first; none is the word itself. Pure
// functions of their text.

// The word as dictionaries spell it: German ss for ß (STRASSE, Fussball), Hindi without the nukta (सडक for सड़क)
// or with the other way of writing a nasal (हिंदी for हिन्दी), Greek capitals without the tonos and the final sigma
// (ΑΝΘΡΩΠΟΣ), Arabic without its vowel marks and tatweel or the hamza of a first alef (كِتَاب, اسلام), and without
// the particles before its article (بالكتاب is الكتاب and كتاب). `lowered` is the word in small letters.
std::vector<std::u16string> other_spellings(Language language, std::u16string_view word, std::u16string_view lowered);

// What is left of an Arabic word without the particles written on its front, where it has no article, outermost
// first, each with its spellings with a hamza: وكتاب (and a book) holds كتاب. These are guesses, as many words begin
// with those letters (كبيرة is not ك and بيرة), and come after the rules' root form.
std::vector<std::u16string> words_inside(Language language, std::u16string_view word);

// Spanish writes object pronouns onto the end of a verb, and marks the verb's stress once they are on: dámelo is
// da, me and lo. Portuguese joins them with a hyphen, and drops the r of an infinitive before them: fazê-lo is
// fazer. The verb without its pronouns, fewest taken off first, in small letters as `lowered` is.
std::vector<std::u16string> verbs_before_pronouns(Language language, std::u16string_view lowered);

// Languages whose suffix rules know little but the endings of verbs, so that they make a verb of a plural noun or
// an inflected adjective that the word list lacks (French plumes plumer, Portuguese portas portar, German bessere
// bessern), where the spelling dictionary's bases know the word (plume, porta, besser).
bool bases_come_before_root(Language language);

// Languages whose compounds the word list does not hold in every form: a compound inflects as its last word, whose
// forms the table of base forms knows.
bool inflects_compounds_at_end(Language language);

}  // namespace pg::ocr
