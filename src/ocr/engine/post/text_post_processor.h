#pragma once

#include "ocr/core/dib_image.h"
#include "ocr/core/language.h"
#include "ocr/core/layout_node.h"
#include "ocr/core/node_pool.h"
#include "ocr/core/requests.h"
#include "ocr/lexicon/word_form.h"

// The corrections of a line just read, which the line reader makes in place. Articles and prepositions glued to a
// neighbour are parted again in the languages that have them; on a CJK line, the characters that its recogniser
// cannot tell apart by shape are decided from their neighbours, and the dots and strokes of a line whose characters
// lie on their side are grouped anew. run_text_post_processor is the door; the passes below are its parts.
namespace pg::ocr {

// Corrects a line that has just been read, in place. In French, German, Italian and Spanish it parts small words from
// their neighbours; on a horizontal CJK line it settles punctuation, Latin letters and digits.
void run_text_post_processor(const DibImage& image, const RecogParams& params, const WordForm& words, NodePool& pool,
                             LayoutNode& line);

// ---- Small words parted from their neighbours

// Articles, prepositions and conjunctions are short and set close, so the recogniser often glues them to a neighbour.
// These passes put the space back where the gap and the word list both speak for it.

bool has_function_words(Language language);

void splitFunctionWords(NodePool& pool, LayoutNode& line, const WordForm& words);

// "à" needs less of a gap than the others.
void splitFrenchA(NodePool& pool, LayoutNode& line, const WordForm& words);

// ---- Horizontal CJK lines

// Decides again, from their neighbours and their size, the characters of a horizontal CJK line that its recogniser
// cannot tell apart by shape: 0 O o ○ 。, 1 l I |, - _ 一, and letters whose two cases look alike.
// The line must be sorted by left edge.
void correct_latin_and_digits(LayoutNode& line, const RecogParams& params);

// ---- CJK lines whose characters lie on their side

// On a CJK line whose characters lie on their side, the parts of a colon or of 二 and 三 follow one another along the
// line, and are cut and joined wrongly. The line must be sorted by left edge.

// Two dots become a colon; a dot and a comma, a semicolon.
void mergeDots(NodePool& pool, LayoutNode& line);

// Cuts what was read as strokes into its pieces, and groups these anew into 一, 二, 三, dots and colons.
void recheckStrokes(const DibImage& image, Language language, NodePool& pool, LayoutNode& line);

}  // namespace pg::ocr
