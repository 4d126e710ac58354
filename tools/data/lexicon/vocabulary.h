#pragma once

#include <filesystem>
#include <unordered_map>
#include <vector>

#include "ocr/lexicon/lookup.h"
#include "tools/data/lexicon/sources.h"

namespace pg::data {

// The word forms gathered for one language, on their way into its word list.
//
// A listed word is its own root form, so an inflected form is left out when the language's suffix rules lead from it
// to its lemma. Every other form is listed, because word correction rewrites what it does not know.
class Vocabulary {
public:
    explicit Vocabulary(ocr::Language language) : language_(language) {}

    std::size_t size() const { return words_.size(); }

    // These take Unicode, and ignore what the language's recogniser could never read as one word.
    void add_headword(WordView word, ocr::WordCategoryBits categories = ocr::kOtherCategory);
    void add_form(WordView form, WordView lemma, ocr::WordCategoryBits categories = ocr::kOtherCategory);
    void add_if_new(WordView word);

    void write_word_list(const std::filesystem::path& directory) const;
    void write_root_list(const std::filesystem::path& directory) const;

private:
    struct Entry {
        bool is_headword = false;
        ocr::WordCategoryBits categories = 0;
        std::vector<Word> lemmas;
    };
    using Categories = std::unordered_map<Word, ocr::WordCategoryBits>;

    Word codes_of(WordView word) const;
    bool rules_reach_lemma(const Word& form, const Entry& entry, const Categories& listed) const;

    ocr::Language language_;
    std::unordered_map<Word, Entry> words_;  // In the language's codes.
};

}  // namespace pg::data
