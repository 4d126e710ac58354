#pragma once

#include "ocr/script/classify/recognizer_context.h"
#include "ocr/script/word/text_runs.h"

// Restores the spaces that were too narrow to be seen as such. These passes work on codes.
namespace pg::ocr::script {

// Where a capital follows a small letter, or the apostrophe after one, across a fair gap.
void split_at_case_change(RecognizerContext& context);

// Where an unknown word is two or more known ones, or a pair of one-letter words.
void split_joined_words(RecognizerContext& context);

// Whether the run reads as a one-letter word of the language and a word after it, parted by its widest gap, which
// is near a space. `split_joined_words` puts the space back there, so such a run is no misread word to correct.
bool is_parted_after_one_letter_word(const RecognizerContext& context, const TextRun& run);

// Vietnamese: both of these, and after a sign that stands between two syllables.
void split_joined_syllables(RecognizerContext& context);

}  // namespace pg::ocr::script
