#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.h"
#include "ocr/core/language.h"
#include "ocr/lexicon/letter_case.h"
#include "ocr/lexicon/word_list_catalogue.h"

namespace pg::ocr {

// The engine's own view of a language's word list, for root forms and completion. Unlike a recogniser's
// `WordLexicon` it ignores case in every word, names included. Words are in the language's own codes.
// Immutable once loaded, so any thread may use it.
class LanguageDictionary {
public:
    static constexpr std::size_t kLongestWord = 25;

    // A dictionary without words.
    explicit LanguageDictionary(Language language);

    // Maps the word list and the root words. A code that names no language gets an empty dictionary.
    static Result<LanguageDictionary> load(const std::filesystem::path& data_directory, Language language);

    const WordListFile& words() const { return lists_.words; }

    // A word of fewer than 2 or more than 25 letters is `NotFound`.
    Lookup lookup(std::u16string_view word, WordCategoryBits mask = kAnyCategory) const;
    Lookup lookupRoot(std::u16string_view word) const;

    Code foldChar(Code code) const { return case_->to_lower(code); }
    Code toUpper(Code code) const { return case_->to_upper(code); }
    bool isUpper(Code code) const { return case_->is_upper(code); }
    bool isLower(Code code) const { return case_->is_lower(code); }

private:
    Language language_;
    const LetterCase* case_;
    WordLists lists_;
};

// Unicode text in the codes of an alphabetic language; nothing when its code page lacks one of the characters.
std::optional<std::u16string> to_language_codes(std::u16string_view text, Language language);
std::u16string from_language_codes(std::u16string_view codes, Language language);

}  // namespace pg::ocr
