/*
 * Answers whether a word is in a language's word list or root list, and converts text between
 * Unicode and the language's own codes. Loading picks the letter case table first and then fills
 * the lists; a lookup checks the length, folds the word with that table and searches.
 */
#include "ocr/lexicon/language_dictionary.h"

#include "ocr/core/language_profile.h"
#include "ocr/lexicon/greek_capitals.h"
#include "ocr/lexicon/word_buffer.h"

namespace pg::ocr {

LanguageDictionary::LanguageDictionary(Language language)
    : language_(language), case_(&LetterCase::of_engine(language)) {}

Result<LanguageDictionary> LanguageDictionary::load(const std::filesystem::path& data_directory, Language language) {
    LanguageDictionary dictionary(language);
    if (!language_info(language)) return dictionary;
    auto lists = open_word_lists(data_directory, language);
    if (!lists) return fail(lists.error());
    dictionary.lists_ = std::move(*lists);
    return dictionary;
}

Lookup LanguageDictionary::lookup(std::u16string_view word, WordCategoryBits mask) const {
    if (word.size() < kShortestListedWord || word.size() > kLongestWord) return Lookup::NotFound;
    // This check gets the word as written, before any folding, and a match returns at once without
    // regard to the mask.
    if (language_ == Language::Greek && is_listed_greek_in_capitals(lists_.words, word)) return Lookup::Found;
    return lists_.words.lookup(WordBuffer::lowered(word, *case_).view(), mask);
}

Lookup LanguageDictionary::lookupRoot(std::u16string_view word) const {
    // A length out of range is Unsearchable here, not NotFound as in lookup.
    if (word.size() < kShortestRootWord || word.size() > kLongestRootWord) return Lookup::Unsearchable;
    return lists_.roots.lookup(WordBuffer::lowered(word, *case_).view());
}

std::optional<std::u16string> to_language_codes(std::u16string_view text, Language language) {
    std::u16string codes(text);
    if (uses_unicode(language)) return codes;
    const CodePage page = code_page_of(language);
    for (char16_t& unit : codes) {
        const Code code = from_unicode(unit, page);
        // The code must fit in one byte and map back to the same character, so a mere near match
        // is refused. One such character rejects the whole text.
        if (code > 0xFF || to_unicode(code, page) != unit) return std::nullopt;
        unit = code;
    }
    return codes;
}

std::u16string from_language_codes(std::u16string_view codes, Language language) {
    std::u16string text(codes);
    if (uses_unicode(language)) return text;
    const CodePage page = code_page_of(language);
    for (char16_t& unit : text) unit = to_unicode(unit, page);
    return text;
}

}  // namespace pg::ocr
