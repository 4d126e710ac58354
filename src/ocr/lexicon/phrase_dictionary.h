#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "base/result.h"
#include "ocr/core/language.h"
#include "ocr/lexicon/lookup.h"
#include "ocr/lexicon/phrase_file.h"
#include "ocr/lexicon/word_list_file.h"

namespace pg::ocr {

// The phrases of Chinese, Japanese or Korean and, for Korean, the particles and root words that join them.
// All text is Unicode. Immutable once loaded, so any thread may use it.
class PhraseDictionary {
public:
    static constexpr std::string_view kKoreanGrammarFile = "ksc_grammar.dat";
    static constexpr std::string_view kKoreanRootFile = "ksc_rootword.dat";
    static constexpr std::size_t kLongestKoreanWord = 25;

    // A dictionary without phrases.
    PhraseDictionary() = default;

    // Maps all of the language's files or none. Other languages than the four get an empty dictionary.
    static Result<PhraseDictionary> load(const std::filesystem::path& data_directory, Language language);

    // Empty for a language without phrases.
    static std::string_view phrase_file_name(Language language);

    // False for ideographs, kana, Hangul and Thai: the scripts in which phrases are sought.
    static bool isOutsidePhraseScripts(char16_t code);

    const PhraseDictFile& phrases() const { return phrases_; }

    // Whether the whole word is a phrase.
    bool findPhrase(std::u16string_view word) const;

    Lookup lookupGrammar(std::u16string_view word) const;
    Lookup lookupKoreanRoot(std::u16string_view word) const;

    // The phrase that is left of a Korean word without a particle or ending of up to three syllables at either end.
    std::optional<std::u16string_view> stripKoreanAffix(std::u16string_view word) const;

    // Whether a Korean word is one or two phrases followed by a root word.
    bool checkKoreanCompound(std::u16string_view word) const;

private:
    bool is_one_or_two_phrases(std::u16string_view word) const;

    PhraseDictFile phrases_;
    WordListFile grammar_;
    WordListFile korean_roots_;
};

}  // namespace pg::ocr
