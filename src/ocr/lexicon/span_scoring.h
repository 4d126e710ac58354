#pragma once

#include <cstddef>
#include <span>

#include "ocr/lexicon/phrase_lattice.h"

namespace pg::ocr {

class PhraseDictFile;
class StarDictIndex;

// Adds every phrase that can be spelled from the candidates of `span`, one a position.
void lookupPhrase(const PhraseDictFile& phrases, std::span<const LatticePosition> span, PhraseCell& cell);
void lookupPhrase(const StarDictIndex& headwords, std::span<const LatticePosition> span, PhraseCell& cell);

// Steps `ranks` to the next combination of the best `depth` candidates of each position, like an odometer whose
// fastest wheel is `wheel`; later wheels return to 0. False after the last combination.
bool next_combination(std::span<const LatticePosition> span, std::size_t depth, std::size_t wheel,
                      SpanReading::Ranks& ranks);

}  // namespace pg::ocr
