#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>

#include "ocr/core/language.h"
#include "ocr/lexicon/word_list_file.h"

namespace pg::ocr {

// Which files hold a language's words, and how.
struct WordListInfo {
    Language language;
    std::string_view file_name;
    WordListFormat format;
    std::size_t longest_stored;            // The length that the file's table has room for.
    std::size_t longest_searched;          // The longest word that the language's recogniser looks up.
    std::string_view root_file_name = {};  // The last parts of compounds; empty where compounds are not split.
};

inline constexpr std::size_t kShortestListedWord = 2;
inline constexpr std::size_t kShortestRootWord = 4;
inline constexpr std::size_t kLongestRootWord = 25;

// Chinese, Japanese and Korean use the English list, for the Latin words within their text.
const WordListInfo& word_list_info(Language language);

struct WordLists {
    WordListFile words;
    WordListFile roots;  // Not open where the language has none.
};

// Maps both lists of a language, or neither.
Result<WordLists> open_word_lists(const std::filesystem::path& data_directory, Language language);

}  // namespace pg::ocr
