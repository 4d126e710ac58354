#pragma once

#include <string>
#include <string_view>

#include "ocr/script/classify/recognizer_context.h"

// Many Greek and Cyrillic letters look like Latin ones, so the classifier mixes the alphabets within a word.
namespace pg::ocr::script {

// The word with every letter that has a look-alike in the other alphabet replaced by it; the length stays.
// `script` is Greek or Russian.
std::u16string from_latin_lookalikes(Script script, std::u16string_view word);
std::u16string to_latin_lookalikes(Script script, std::u16string_view word);

// Decides of each word whether it is Latin or Greek, and spells it so.
void choose_greek_or_latin(RecognizerContext& context);

// The same for Russian, after joining the halves of л, ы and the guillemets.
void choose_cyrillic_or_latin(RecognizerContext& context);

}  // namespace pg::ocr::script
