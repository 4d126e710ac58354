#pragma once

#include <string_view>

#include "ocr/lexicon/word_list_file.h"

namespace pg::ocr {

// Greek set in capitals shows neither the tonos nor the final sigma, so lowering it does not give the listed word.
// Whether `word`, in the Greek code page, is all capitals and `words` lists it with the tonos on any vowel or on none.
bool is_listed_greek_in_capitals(const WordListFile& words, std::u16string_view word);

}  // namespace pg::ocr
