#pragma once

#include "ocr/core/node_pool.h"
#include "ocr/lexicon/word_form.h"

// Articles, prepositions and conjunctions are short and set close, so the recogniser often glues them to a neighbour.
// These passes put the space back where the gap and the word list both speak for it.
namespace pg::ocr {

bool has_function_words(Language language);

void splitFunctionWords(NodePool& pool, LayoutNode& line, const WordForm& words);

// "à" needs less of a gap than the others.
void splitFrenchA(NodePool& pool, LayoutNode& line, const WordForm& words);

}  // namespace pg::ocr
