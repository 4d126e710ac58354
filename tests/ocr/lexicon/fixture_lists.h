/*
 * Writes small word lists and phrase files into a temporary directory, in the encoding and under
 * the names that the readers expect, and loads the readers from there. A test first writes its
 * lists and then asks for a WordForm or a WordLexicon. The shown() functions turn lookup results
 * into text that can be compared.
 */
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>

#include "base/files.h"
#include "base/unicode.h"
#include "ocr/lexicon/word_form.h"
#include "tests/support/temp_dir.h"

namespace pg::test {

// A data directory of hand-made lists. Words are given in Unicode.
class FixtureLists {
public:
    const std::filesystem::path& path() const { return directory_.path(); }

    // The lists are taken by value because their codes are overwritten on the way to the file.
    void write_words(ocr::Language language, std::vector<ocr::ListedWord> words,
                     std::vector<ocr::ListedWord> roots = {}) {
        const ocr::WordListInfo& info = ocr::word_list_info(language);
        const auto write = [&](std::string_view name, std::vector<ocr::ListedWord>& list) {
            // Turns Unicode into the language's own codes in place, before the list is encoded.
            for (ocr::ListedWord& word : list) word.codes = ocr::to_language_codes(word.codes, language).value();
            ASSERT_TRUE(write_file(path() / name, ocr::encode_word_list(list, info.format, info.longest_stored)));
        };
        write(info.file_name, words);
        // An empty name means that the language has no root list; otherwise the file is written
        // even when roots is empty.
        if (!info.root_file_name.empty()) write(info.root_file_name, roots);
    }

    // With the Korean lists and the English one, which the CJK languages also need.
    void write_phrases(ocr::Language language, const std::vector<std::u16string>& phrases,
                       const std::vector<ocr::ListedWord>& grammar = {},
                       const std::vector<ocr::ListedWord>& roots = {}) {
        using ocr::PhraseDictionary;
        // Korean words skip the conversion of write_words and go into the file as UTF-16.
        const auto korean_list = [](const std::vector<ocr::ListedWord>& words) {
            return ocr::encode_word_list(words, ocr::WordListFormat::Utf16, PhraseDictionary::kLongestKoreanWord);
        };
        write_words(ocr::Language::English, {{u"word"}});
        ASSERT_TRUE(
            write_file(path() / PhraseDictionary::phrase_file_name(language), ocr::encode_phrase_file(phrases)));
        ASSERT_TRUE(write_file(path() / PhraseDictionary::kKoreanGrammarFile, korean_list(grammar)));
        ASSERT_TRUE(write_file(path() / PhraseDictionary::kKoreanRootFile, korean_list(roots)));
    }

    // Reads the files at the time of the call, so the lists must be written before.
    ocr::WordForm word_form(ocr::Language language) const { return ocr::WordForm::load(path(), language).value(); }
    ocr::WordLexicon lexicon(ocr::Language language) const { return ocr::WordLexicon::load(path(), language).value(); }

private:
    TempDir directory_;
};

// UTF-8 reads better in a failure; "-" stands for nothing.
inline std::string shown(const std::optional<std::u16string>& text) {
    return text ? to_utf8(*text) : "-";
}

// Words are parted by a space. An empty list gives an empty text, which differs from the "-" of no
// list.
inline std::string shown(const std::optional<ocr::CompletionList>& words) {
    if (!words) return "-";
    std::string text;
    for (const std::u16string& word : *words) text += (text.empty() ? "" : " ") + to_utf8(word);
    return text;
}

}  // namespace pg::test
