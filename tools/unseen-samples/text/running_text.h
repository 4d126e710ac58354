#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "base/result.h"

namespace pg::unseen {

// Latin is the Latin alphabet with the letters of Polish.
enum class Script { Arabic, Devanagari, Latin };

// The translated messages of a gettext catalogue, kept only where every character is a letter or mark of the script,
// a space or a sentence's punctuation: no Latin words, digits, placeholders or accelerators.
Result<std::vector<std::u32string>> catalogue_sentences(const std::filesystem::path& catalogue, Script script);

// Whether a character may stand in a sentence of the script.
bool belongs(char32_t character, Script script);

// Whether it is a letter or mark rather than a space or punctuation.
bool is_letter(char32_t character, Script script);

}  // namespace pg::unseen
