#pragma once

#include <filesystem>
#include <string>
#include <unordered_set>

#include "tools/data/lexicon/sources.h"

namespace pg::data {

// The headwords of a bundled dictionary, in small letters: the keywords of a bilingual dictionary, or the English
// words of the word database. Throws std::runtime_error when the file cannot be read.
std::unordered_set<Word> read_headwords(const std::filesystem::path& database);

// Small letters, as the program makes them before it asks the table.
Word lowered(WordView word);

}  // namespace pg::data
