#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/bytes.h"
#include "ocr/core/language.h"

// Reading the packages' files. The tool cannot go on without one, so these throw std::runtime_error.
namespace pg::data {

using Word = std::u16string;
using WordView = std::u16string_view;

// The bytes of a file, unpacked if it is gzipped. A relative path is under /usr/share.
std::string read_source(const std::filesystem::path& path);

// A file's text as UTF-8. Text that is UTF-8 already is left as it is, malformed bytes included.
std::string recode(std::string bytes, const std::string& encoding);

// The pieces between separators, without the empty ones.
std::vector<std::string_view> split(std::string_view text, std::string_view separators);
std::vector<std::string_view> lines_of(std::string_view text);

int number_in(std::string_view digits);

Word composed(WordView word);
Word decomposed(WordView word);

// Lower case, with the one spelling that the language's code page has for each letter.
Word folded(WordView word, ocr::Language language);

bool has_capital(WordView word);
bool is_all_letters(WordView word);

// Each run of letters and marks in a text.
void for_each_word(std::string_view utf8, const std::function<void(WordView)>& visit);

// Each word of a keyboard's language model, with how often its corpus had it.
void for_each_counted_word(std::string_view model_name, const std::function<void(WordView, int count)>& visit);

struct WordHash : std::hash<WordView> {
    using is_transparent = void;
};

// How often each folded word was seen, as a share of its source.
using Frequencies = std::unordered_map<Word, double, WordHash, std::equal_to<>>;

void write_output(const std::filesystem::path& path, ByteView bytes, std::size_t entries);

}  // namespace pg::data
