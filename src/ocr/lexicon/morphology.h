#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "ocr/core/language.h"
#include "ocr/lexicon/lookup.h"

namespace pg::ocr {

// The recognisers' word checks and the engine's root forms share their rules, but for the longest word taken and a
// few French, Italian and Portuguese endings.
enum class RuleSet { Recognizer, Engine };

// Whether a list holds a word, in any case, with one of the given categories.
using WordTest = std::function<bool(std::u16string_view word, WordCategoryBits mask)>;

// Tries the base forms that the language's suffix rules make of a word, in a fixed order, and answers the first
// that `is_word` accepts. Words are in the language's code page. English, the ten West European languages,
// Hungarian and Slovak have rules.
std::optional<std::u16string> stemByLanguage(Language language, RuleSet rules, std::u16string_view word,
                                             const WordTest& is_word);

// Whether a German, Swedish or Finnish word is a known word, perhaps in its linking form, followed by a root word.
bool compoundByLanguage(Language language, RuleSet rules, std::u16string_view word, const WordTest& is_word,
                        const WordTest& is_root);

}  // namespace pg::ocr
