#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>

#include "base/result.h"
#include "ocr/core/language.h"
#include "ocr/lexicon/letter_case.h"
#include "ocr/lexicon/lookup.h"
#include "ocr/lexicon/word_list_catalogue.h"
#include "ocr/lexicon/word_list_file.h"

namespace pg::ocr {

// What a script recogniser asks about the words it reads. Words are in the recogniser's own codes (bytes of the
// language's code page, or UTF-16 for Arabic, Vietnamese, Thai and Hindi), as `char` or widened to `char16_t`, and
// in any case. Immutable once loaded, so any thread may use it.
class WordLexicon {
public:
    // A lexicon without a list: it still folds case, but knows no word.
    explicit WordLexicon(Language language);

    // Maps the language's word list and, for German, Swedish and Finnish, its root words.
    static Result<WordLexicon> load(const std::filesystem::path& data_directory, Language language);

    Language language() const { return language_; }
    bool is_loaded() const { return words_.is_open(); }
    const WordListFile& words() const { return words_; }

    // Whether this very form is listed. A length that the recogniser never searches is `Unsearchable` in the 8-bit
    // languages and `NotFound` in the others. In English a name is found only with its capital, and a word only
    // when it has one of the categories in `mask`.
    Lookup lookup(std::u16string_view word, WordCategoryBits mask = kAnyCategory) const;
    Lookup lookup(std::string_view word, WordCategoryBits mask = kAnyCategory) const;
    Lookup lookup_utf16(std::u16string_view word) const { return lookup(word); }

    // Whether the word is listed, an inflected form of a listed word, or a compound of listed words.
    bool check_word(std::u16string_view word) const;
    bool check_word(std::string_view word) const;

    // Whether the language's suffix rules lead from the word to a listed one.
    bool strip_inflection(std::u16string_view word) const;

    // Whether the word is a listed word followed by a root word.
    bool split_compound(std::u16string_view word) const;

    Lookup lookup_root(std::u16string_view word) const;

    char16_t to_lower(char16_t code) const { return case_->to_lower(code); }
    char16_t to_upper(char16_t code) const { return case_->to_upper(code); }

    static int count_digits(std::u16string_view word);

private:
    Lookup lookup_in_english_recognizer(std::u16string_view word, WordCategoryBits mask) const;

    Language language_;
    const WordListInfo* info_;
    const LetterCase* case_;
    WordListFile words_;
    WordListFile roots_;
};

}  // namespace pg::ocr
