#pragma once

#include <filesystem>
#include <functional>
#include <span>

#include "tools/data/lexicon/sources.h"

namespace pg::data {

// One run of the tool: a language's files, from the packages and from what the build has converted beforehand.
struct Job {
    ocr::Language language;
    std::filesystem::path directory;
    std::span<char* const> converted_sources;
};

void make_english_list(const Job& job);
void make_word_list(const Job& job);
void make_chinese_phrases(const Job& job);
void make_japanese_phrases(const Job& job);
void make_korean_phrases(const Job& job);

// The commonest English words, in lower case.
std::vector<Word> common_english_words(std::size_t count);

// Finnish has no speller to expand, so dictionary words are inflected by what their endings suggest.
std::vector<Word> finnish_lemmas();
void for_each_finnish_form(WordView lemma, const std::function<void(WordView)>& visit);

// For a word in one of the local cases, the other cases that are made from the same stem.
void for_each_finnish_case_like(WordView word, const std::function<void(WordView)>& visit);

}  // namespace pg::data
