/*
 * Answers whether a word is a phrase, and whether a Korean word can be taken apart into phrases
 * and the pieces that join them. Phrases come from one mapped file per language; Korean adds two
 * word lists, one for affixes and one for root words. The two Korean checks cut a word at each
 * allowed place and ask for both parts, a list for the short one and the phrase file for the
 * other.
 */
#include "ocr/lexicon/phrase_dictionary.h"

#include <algorithm>

namespace pg::ocr {
namespace {

constexpr std::size_t kShortestPhrase = 2;

// The length is tested before the list is asked, so an overlong word is Unsearchable rather than
// missing. The Korean checks below accept Found alone and treat both answers as a no.
Lookup lookup_korean(const WordListFile& list, std::u16string_view word) {
    return word.size() > PhraseDictionary::kLongestKoreanWord ? Lookup::Unsearchable : list.lookup(word);
}

}  // namespace

std::string_view PhraseDictionary::phrase_file_name(Language language) {
    switch (language) {
        case Language::ChineseTraditional: return "phbig30.dat";
        case Language::ChineseSimplified: return "phgbk30.dat";
        case Language::Japanese: return "phjis30.dat";
        case Language::Korean: return "phksc30.dat";
        default: return {};
    }
}

Result<PhraseDictionary> PhraseDictionary::load(const std::filesystem::path& data_directory, Language language) {
    PhraseDictionary dictionary;
    // An empty file name is how a language without phrases is told apart, and it is no error.
    if (phrase_file_name(language).empty()) return dictionary;

    auto phrases = PhraseDictFile::open(data_directory / phrase_file_name(language));
    if (!phrases) return fail(phrases.error());
    dictionary.phrases_ = std::move(*phrases);
    if (language != Language::Korean) return dictionary;

    auto grammar = WordListFile::open(data_directory / kKoreanGrammarFile, WordListFormat::Utf16);
    if (!grammar) return fail(grammar.error());
    auto roots = WordListFile::open(data_directory / kKoreanRootFile, WordListFormat::Utf16);
    if (!roots) return fail(roots.error());
    dictionary.grammar_ = std::move(*grammar);
    dictionary.korean_roots_ = std::move(*roots);
    return dictionary;
}

bool PhraseDictionary::isOutsidePhraseScripts(char16_t code) {
    const auto within = [code](char16_t first, char16_t last) { return code >= first && code <= last; };
    const bool is_thai = within(u'\u0E01', u'\u0E5B');
    const bool is_kana = within(u'\u3041', u'\u30FA');
    // Wider than the ideographs that can begin a phrase: U+3400 counts as within the scripts here,
    // but `PhraseDictFile::charClass` has no group for it.
    const bool is_ideograph = code == u'々' || within(u'\u33D6', u'\u9FB3');
    const bool is_hangul = within(u'\uAC00', u'\uD7AE');
    const bool is_private = within(u'\uE000', u'\uF7EE');
    return !(is_thai || is_kana || is_ideograph || is_hangul || is_private);
}

bool PhraseDictionary::findPhrase(std::u16string_view word) const {
    if (word.size() < kShortestPhrase) return false;
    bool found = false;
    phrases_.for_each_phrase(word[0], [&](const PhraseEntry& phrase) {
        // The walk over a group cannot be stopped, so once a match is found the remaining entries
        // are passed over. The sizes must agree before characters are compared, or the comparison
        // could read beyond a shorter entry.
        if (found || phrase.size() != word.size()) return;
        // The first character is shared by the whole group and needs no comparison.
        std::size_t matched = 1;
        while (matched < word.size() && phrase[matched] == word[matched]) ++matched;
        found = matched == word.size();
    });
    return found;
}

Lookup PhraseDictionary::lookupGrammar(std::u16string_view word) const {
    return lookup_korean(grammar_, word);
}

Lookup PhraseDictionary::lookupKoreanRoot(std::u16string_view word) const {
    return lookup_korean(korean_roots_, word);
}

std::optional<std::u16string_view> PhraseDictionary::stripKoreanAffix(std::u16string_view word) const {
    constexpr std::size_t kLongestWord = 29;
    constexpr std::size_t kLongestAffix = 3;
    if (word.size() > kLongestWord) return std::nullopt;
    // Shorter affixes go first, and the front before the back. For a word of four syllables the
    // cuts are 1+3, 3+1, 2+2 and 2+2, as at least two must be left for the phrase. The answer is a
    // view into `word` and lives no longer than its text.
    for (std::size_t affix = 1; affix <= kLongestAffix && affix + kShortestPhrase <= word.size(); ++affix) {
        const std::size_t rest = word.size() - affix;
        if (lookupGrammar(word.substr(0, affix)) == Lookup::Found && findPhrase(word.substr(affix))) {
            return word.substr(affix);
        }
        if (lookupGrammar(word.substr(rest)) == Lookup::Found && findPhrase(word.substr(0, rest))) {
            return word.substr(0, rest);
        }
    }
    return std::nullopt;
}

bool PhraseDictionary::checkKoreanCompound(std::u16string_view word) const {
    constexpr std::size_t kLongestWord = 19;
    constexpr std::size_t kLongestTail = 5;
    if (word.size() > kLongestWord) return false;
    // Six syllables are tried with root words of 2, 3 and 4, which leave heads of 4, 3 and 2.
    for (std::size_t tail = 2; tail <= kLongestTail && tail + kShortestPhrase <= word.size(); ++tail) {
        const std::size_t head = word.size() - tail;
        if (lookupKoreanRoot(word.substr(head)) == Lookup::Found && is_one_or_two_phrases(word.substr(0, head))) {
            return true;
        }
    }
    return false;
}

bool PhraseDictionary::is_one_or_two_phrases(std::u16string_view word) const {
    if (findPhrase(word)) return true;
    // Both parts need two characters, so a word of three is not split, and one of five is tried as
    // 2+3 and 3+2.
    for (std::size_t first = kShortestPhrase; first + kShortestPhrase <= word.size(); ++first) {
        if (findPhrase(word.substr(0, first)) && findPhrase(word.substr(first))) return true;
    }
    return false;
}

}  // namespace pg::ocr
