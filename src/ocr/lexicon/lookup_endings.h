#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ocr/core/language.h"

namespace pg::ocr {

// Endings that the lookup takes off a word that neither the dictionary nor the spelling dictionary's bases know as
// it stands. Each function gives the dictionary forms that one word may be, likeliest first, never the word itself;
// the words are in small letters. They are guesses, tried against a dictionary in turn, and pure functions of their
// text.

// A Turkish word without the endings piled onto it, longest stem first: dizinin is dizin before diz, and a stem that
// a verb's ending was taken from is the verb before the noun: kılar is kılmak before kıl, kullanır kullanmak.
// `bases` are the spelling dictionary's bases of the word, which take their place among the stems by the letters they
// keep, after the stems that keep as many.
std::vector<std::u16string> turkish_stems(std::u16string_view lowered, const std::vector<std::u16string>& bases);

// A Dutch plural as its singular (wijzigingen wijziging, katten kat, brieven brief), and a participle as its
// infinitive, where the vowel of a strong verb changes (gevonden vinden, geschreven schrijven) or a separable prefix
// stands before the ge (aangemaakt aanmaken).
std::vector<std::u16string> dutch_bases(std::u16string_view lowered);

}  // namespace pg::ocr
