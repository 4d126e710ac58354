#pragma once

#include <vector>

#include "ocr/lexicon/phrase_lattice.h"

namespace pg::ocr {

class StarDictIndex;
class WordForm;

// The phrases worth offering at the first of the positions, best first: those of the cheapest segmentations, a
// Chinese name, and the best phrase run on into the next. With `is_one_phrase`, readings of all the positions.
// In Thai, a position's candidates are its letter and the marks stacked on it.
std::vector<PhraseSegment> offer_phrases(std::vector<LatticePosition> positions, bool is_one_phrase,
                                         const WordForm& words, const StarDictIndex* headwords);

}  // namespace pg::ocr
