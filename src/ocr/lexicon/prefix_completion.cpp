/*
 * Lists words that begin with what has been typed, from one of three sources.
 * WordForm::completions prefers the headwords when given, then uses the phrase dictionary for CJK
 * languages and the word list for the rest. Each source answers nullopt when the prefix is not one
 * it can complete, and an empty list when it can but finds nothing. Headwords and listed words are
 * returned in the capitals of the prefix.
 */
#include <algorithm>

#include "ocr/lexicon/stardict_index.h"
#include "ocr/lexicon/word_form.h"

namespace pg::ocr {
namespace {

// The words of a list or an index that begin with the prefix, by ascending length.
template <typename Source, typename Fold>
CompletionList words_starting_with(const Source& source, std::u16string_view prefix, Fold fold, std::size_t longest,
                                   std::size_t most) {
    // Shorter words come first, so `most` cuts off the longest: with 3 matches of four letters, 6
    // of five and a limit of 5, two of the five-letter ones get in. A word equal to the prefix is
    // included.
    CompletionList found;
    for (std::size_t length = std::max(prefix.size(), kShortestListedWord); length <= longest; ++length) {
        const WordRun run = source.run(length);
        const auto [begin, end] = run.starting_with(prefix, fold);
        for (std::size_t index = begin; index < end && found.size() < most; ++index) found.push_back(run.word(index));
    }
    return found;
}

void capitalise(std::u16string& word, const LetterCase& letter_case, bool first_letter, bool all_letters) {
    const std::size_t count = all_letters ? word.size() : first_letter ? 1 : 0;
    for (std::size_t i = 0; i < count; ++i) word[i] = letter_case.to_upper(word[i]);
}

std::optional<CompletionList> complete_headword(const StarDictIndex& headwords, std::u16string_view prefix,
                                                std::size_t most) {
    if (prefix.empty() || prefix.size() > StarDictIndex::kLongestWord) return std::nullopt;
    const LetterCase& ascii = LetterCase::of_recognizer(Language::English);
    const bool all_capitals = std::ranges::all_of(prefix, [&](char16_t unit) { return ascii.is_upper(unit); });

    CompletionList found =
        words_starting_with(headwords, prefix, StarDictIndex::fold, StarDictIndex::kLongestWord, most);
    // The prefix "Ab" gives "About", and "AB" gives "ABOUT".
    for (std::u16string& word : found) capitalise(word, ascii, ascii.is_upper(prefix[0]), all_capitals);
    return found;
}

std::optional<CompletionList> complete_phrase(const PhraseDictFile& phrases, std::u16string_view prefix,
                                              std::size_t most) {
    const bool has_latin = std::ranges::any_of(prefix, [](char16_t unit) { return unit <= 0xFF; });
    // The test for an empty prefix has to come before its first character is read.
    if (prefix.empty() || has_latin || !PhraseDictFile::charClass(prefix[0])) return std::nullopt;

    CompletionList found;
    phrases.for_each_phrase(prefix[0], [&](const PhraseEntry& phrase) {
        // The visitor cannot end the walk, so it ignores the phrases after the limit. Unlike the
        // word lists, this leaves out a phrase equal to the prefix.
        if (found.size() == most || phrase.size() <= prefix.size()) return;
        if (std::u16string text = phrase.text(); text.starts_with(prefix)) found.push_back(std::move(text));
    });
    return found;
}

std::optional<CompletionList> complete_word(const WordListFile& list, Language language, std::u16string_view prefix,
                                            std::size_t most) {
    const std::size_t longest = uses_unicode(language) ? list.longest_length() : LanguageDictionary::kLongestWord;
    if (prefix.size() < kShortestListedWord || prefix.size() > longest) return std::nullopt;
    const auto codes = to_language_codes(prefix, language);
    // A letter that the language cannot encode begins no listed word, so the answer is an empty
    // list.
    if (!codes) return CompletionList{};

    const LetterCase& letter_case = LetterCase::of_engine(language);
    // Asks for the absence of small letters, so a sign without case does not prevent capitals
    // here, as it does for headwords.
    const bool all_capitals = std::ranges::none_of(*codes, [&](Code code) { return letter_case.is_lower(code); });
    CompletionList found = words_starting_with(list, letter_case.to_lower(*codes), fold_ascii, longest, most);
    for (std::u16string& word : found) {
        // Capitals are set while the word is still in the language's codes, which `letter_case`
        // works on; conversion to Unicode must come after.
        capitalise(word, letter_case, letter_case.is_upper(codes->front()), all_capitals);
        word = from_language_codes(word, language);
    }
    return found;
}

}  // namespace

std::optional<CompletionList> WordForm::completions(std::u16string_view prefix, std::size_t most,
                                                    const StarDictIndex* headwords) const {
    if (headwords) return complete_headword(*headwords, prefix, most);
    if (is_cjk(language_)) return complete_phrase(phrases_.phrases(), prefix, most);
    return complete_word(dictionary_.words(), language_, prefix, most);
}

}  // namespace pg::ocr
