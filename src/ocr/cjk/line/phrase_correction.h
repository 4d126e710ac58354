#pragma once

#include <optional>
#include <span>

#include "ocr/cjk/line/line_characters.h"
#include "ocr/core/code_page_tables.h"
#include "ocr/lexicon/phrase_dictionary.h"
#include "ocr/lexicon/phrase_lattice.h"

namespace pg::ocr::cjk {

// Moves to the front those candidates that make the cheapest string of dictionary phrases, and answers how it cut the
// line. The characters are in reading order. A line of more than 79 is left as it is, and nothing is answered.
// Korean characters must be those of one word, which may then also be a phrase with a particle, or a compound.
std::optional<PhraseResult> correct_phrases(std::span<Glyph> characters, const PhraseDictionary& phrases,
                                            const CodePageTables& tables);

}  // namespace pg::ocr::cjk
