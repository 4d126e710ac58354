#pragma once

#include "ocr/script/classify/recognizer_context.h"

// Restores the spaces that were too narrow to be seen as such. These passes work on codes.
namespace pg::ocr::script {

// Where a capital follows a small letter across a fair gap.
void split_at_case_change(RecognizerContext& context);

// Where an unknown word is two or more known ones.
void split_joined_words(RecognizerContext& context);

// Vietnamese: both of these, and after a sign that stands between two syllables.
void split_joined_syllables(RecognizerContext& context);

}  // namespace pg::ocr::script
