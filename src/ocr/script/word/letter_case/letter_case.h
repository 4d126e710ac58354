#pragma once

#include "ocr/script/classify/recognizer_context.h"

// Many capitals are only larger small letters. These passes bring the case of a letter in line with its word.
namespace pg::ocr::script {

// Gives each known word the case of most of its letters, and then settles national letters by their neighbours.
// For the Latin scripts and Thai.
void dictionary_word_pass(RecognizerContext& context);

// The same after `classes_to_codes`, in a script that has a class for every code.
void dictionary_word_pass_on_codes(RecognizerContext& context);

// Greek: by the neighbours, and then by the letters of each word whose case shows in their shape.
void fix_greek_letter_case(RecognizerContext& context);

// Russian: the same, and by the letters' heights between the two.
void fix_letter_case(RecognizerContext& context);

}  // namespace pg::ocr::script
