#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ocr/core/engine_result.h"
#include "ocr/core/requests.h"
#include "ocr/lexicon/base_form_table.h"
#include "ocr/lexicon/language_dictionary.h"
#include "ocr/lexicon/phrase_dictionary.h"
#include "ocr/lexicon/word_lexicon.h"

namespace pg::ocr {

class StarDictIndex;

using CompletionList = std::vector<std::u16string>;

// Finds the listed form of a word by rules that lie above this library: those of Arabic.
using AffixRules = std::function<std::optional<std::u16string>(const WordLexicon& lexicon, std::u16string_view word)>;

// No language prints a word of more than some sixty letters, nor Chinese or Japanese a phrase longer than a line. A
// longer run is no word, and the time its forms would take grows with the square of its length.
inline constexpr std::size_t kLongestWordWithForms = 256;

// All that the engine knows of one language's words, and its two services on them: root forms and completions.
// Text is Unicode. Where `headwords` may be given, they are those of a StarDict dictionary that the caller wants
// consulted. Immutable once loaded, so any thread may use it.
class WordForm {
public:
    // Maps the language's word list, root words and phrases; fails, naming the file, unless all are sound.
    static Result<WordForm> load(const std::filesystem::path& data_directory, Language language,
                                 AffixRules affix_rules = {});

    Language language() const { return language_; }
    const LanguageDictionary& dictionary() const { return dictionary_; }
    const PhraseDictionary& phrases() const { return phrases_; }

    // The recogniser's own list; loaded only for Arabic, Vietnamese, Thai and Hindi.
    const WordLexicon& lexicon() const { return lexicon_; }

    // The form under which a dictionary would list the word: the word itself when it is known or a compound,
    // otherwise what the language's rules make of it. Nothing for a word that is neither.
    std::optional<std::u16string> rootFormDispatch(std::u16string_view word,
                                                   const StarDictIndex* headwords = nullptr) const;

    // Every other form under which a dictionary may list the word, likeliest first: the spellings that dictionaries
    // use where print writes it otherwise (`other_spellings`) and their bases; its root form and the bases of the
    // build's table (looked up with `lowered`, the word in small letters), the bases first where
    // `bases_come_before_root`, and in Turkish among the stems of `turkish_stems`; an Arabic word without the
    // particles on its front (`words_inside`); the further candidates of the language's suffix rules in their order,
    // and in Dutch `dutch_bases`; a compound with the base of its last word; a verb without the pronouns written
    // onto it; and for Chinese and Japanese the shorter words that begin it, each Japanese one after the bases it is
    // a stem of where the hiragana of an ending follow it, and before them where none do or it is a particle of one
    // kana (のファイル begins with の, not with a form of のる). Neither the word nor `lowered` is among them. A word
    // longer than `kLongestWordWithForms` has none.
    std::vector<std::u16string> word_forms(std::u16string_view word, std::u16string_view lowered) const;
    // The words of which a word that dictionaries list is mostly a form, in print: "einen" is mostly "ein", and German
    // "mache" in small letters (`word` as printed is `lowered`) is "machen".
    std::vector<std::u16string> commoner_readings(std::u16string_view word, std::u16string_view lowered) const {
        return base_forms_.commoner_readings_of(lowered, word == lowered);
    }

    // The same for a word that is already in the 8-bit code page of an alphabetic language, as is the answer.
    std::optional<std::u16string> root_form_of_codes(std::u16string_view codes) const;

    // At most `most` words that begin with the prefix and follow its use of capitals, shortest first; phrases come
    // commonest first. With `headwords`, only from those. Nothing for a prefix that is too short, too long, or not
    // of the language's script.
    std::optional<CompletionList> completions(std::u16string_view prefix, std::size_t most,
                                              const StarDictIndex* headwords = nullptr) const;

private:
    explicit WordForm(Language language) : language_(language), dictionary_(language), lexicon_(language) {}

    std::optional<std::u16string> root_form_of_phrase(std::u16string_view word, const StarDictIndex* headwords) const;

    Language language_;
    LanguageDictionary dictionary_;
    PhraseDictionary phrases_;
    WordLexicon lexicon_;
    BaseFormTable base_forms_;
    AffixRules affix_rules_;
};

// Whole requests: each maps the language's data, answers and lets the data go. `NoLanguageData` when it cannot be
// loaded; `BadArgument` for an unusable prefix.
EngineResult<std::optional<std::u16string>> OcrRootForm(const std::filesystem::path& data_directory, Language language,
                                                        std::u16string_view word,
                                                        const StarDictIndex* headwords = nullptr,
                                                        AffixRules affix_rules = {});
EngineResult<CompletionList> OcrPrefixCompletion(const std::filesystem::path& data_directory, Language language,
                                                 std::u16string_view prefix, std::size_t most,
                                                 const StarDictIndex* headwords = nullptr);

}  // namespace pg::ocr
