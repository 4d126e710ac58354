/*
 * Tells whether a string that a recogniser has read is a word of its language. A lookup first
 * brings the word into the form the list stores, by lowering it or, for Hindi, by reordering its
 * signs, and then searches the mapped list. Languages read by the English recogniser take a path
 * of their own that keeps the capitals. check_word goes on to inflected forms and compounds, whose
 * rules call back into the lookups here.
 */
#include "ocr/lexicon/word_lexicon.h"

#include <algorithm>

#include "ocr/lexicon/greek_capitals.h"
#include "ocr/lexicon/morphology.h"
#include "ocr/lexicon/word_buffer.h"

namespace pg::ocr {
namespace {

constexpr char16_t kZeroWidthNonJoiner = u'\u200C';
constexpr char16_t kZeroWidthJoiner = u'\u200D';
constexpr char16_t kVowelSignI = u'\u093F';
constexpr char16_t kNukta = u'\u093C';
constexpr char16_t kVirama = u'\u094D';

bool is_devanagari_consonant(char16_t code) {
    return (code >= u'\u0915' && code <= u'\u0939') || (code >= u'\u0958' && code <= u'\u095F') ||
           (code >= u'\u0978' && code <= u'\u097F' && code != u'\u097D');
}

// The end of the consonant cluster that starts at `first`: its consonants, each with its nukta, joined by viramas.
std::size_t cluster_end(std::u16string_view word, std::size_t first) {
    // `first` must already be a consonant; only the later ones are checked. For त्र the end moves
    // from past त to past र. A virama without a consonant after it stays outside the cluster.
    std::size_t end = first + 1;
    while (true) {
        if (end < word.size() && word[end] == kNukta) ++end;
        if (end + 1 >= word.size() || word[end] != kVirama || !is_devanagari_consonant(word[end + 1])) return end;
        end += 2;
    }
}

// The recogniser writes the sign for "i" where it is drawn, in front of the cluster that follows a half form and a
// joiner (स्, the joiner, ि, त्र). The list has no joiners, and has the sign after the whole cluster (स्त्रि).
WordBuffer normalize_devanagari(std::u16string_view word) {
    WordBuffer normal;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (word[i] == kZeroWidthNonJoiner) continue;
        if (word[i] != kZeroWidthJoiner) {
            normal.push_back(word[i]);
        } else if (i + 2 < word.size() && word[i + 1] == kVowelSignI && is_devanagari_consonant(word[i + 2])) {
            // A joiner that fails the test above is dropped. In स्, joiner, ि, त्र the joiner is
            // unit 2 and the cluster is units 4 to 6, which are copied before the sign from unit
            // 3.
            const std::size_t end = cluster_end(word, i + 2);
            for (std::size_t unit = i + 2; unit < end; ++unit) normal.push_back(word[unit]);
            normal.push_back(kVowelSignI);
            // The loop's own step then lands on the first unit after the cluster.
            i = end - 1;
        }
    }
    return normal;
}

// Tests the list's language rather than the lexicon's, so a language that falls back on the
// English list is included.
bool is_read_by_english_recognizer(const WordListInfo& info) {
    return info.language == Language::English || info.language == Language::Indonesian ||
           info.language == Language::Malay;
}

}  // namespace

WordLexicon::WordLexicon(Language language)
    : language_(language), info_(&word_list_info(language)), case_(&LetterCase::of_recognizer(language)) {}

Result<WordLexicon> WordLexicon::load(const std::filesystem::path& data_directory, Language language) {
    auto files = open_word_lists(data_directory, language);
    if (!files) return fail(files.error());
    WordLexicon lexicon(language);
    lexicon.words_ = std::move(files->words);
    lexicon.roots_ = std::move(files->roots);
    return lexicon;
}

Lookup WordLexicon::lookup(std::u16string_view word, WordCategoryBits mask) const {
    if (is_read_by_english_recognizer(*info_)) return lookup_in_english_recognizer(word, mask);

    const WordBuffer key =
        language_ == Language::Hindi ? normalize_devanagari(word) : WordBuffer::lowered(word, *case_);
    const std::size_t length = key.view().size();
    // Measured on the key, since normalising Hindi drops joiners and can bring a word within the
    // limit.
    if (length < kShortestListedWord || length > info_->longest_searched) {
        return info_->format == WordListFormat::Utf16 ? Lookup::NotFound : Lookup::Unsearchable;
    }
    // Needs the word as it was read, because the key has lost its capitals.
    if (language_ == Language::Greek && is_listed_greek_in_capitals(words_, word)) return Lookup::Found;
    return words_.lookup(key.view());
}

Lookup WordLexicon::lookup(std::string_view word, WordCategoryBits mask) const {
    return lookup(WordBuffer(word).view(), mask);
}

Lookup WordLexicon::lookup_in_english_recognizer(std::u16string_view word, WordCategoryBits mask) const {
    if (!is_loaded()) return Lookup::Unsearchable;
    // Must come before the length test, which turns away one-letter words.
    if (word == u"A" || word == u"a") return Lookup::Found;
    if (word.size() < kShortestListedWord || word.size() > info_->longest_searched) return Lookup::Unsearchable;
    // Far more often misreadings than words.
    if (word == u"Rom" || word == u"Anal") return Lookup::NotFound;

    const WordRun run = words_.run(word.size());
    if (run.empty()) return Lookup::Unsearchable;
    const auto index = run.find(word);
    if (!index) return Lookup::NotFound;
    // An entry stored with a capital is a name and must match in every letter: against an entry
    // Paris, neither paris nor PARIS is found. An entry in small letters matches in any ASCII
    // case.
    const bool is_name = case_->is_upper(run.code(*index, 0));
    if (is_name && run.word(*index) != word) return Lookup::NotFound;
    return (words_.categories(word.size(), *index) & mask) != 0 ? Lookup::Found : Lookup::NotFound;
}

Lookup WordLexicon::lookup_root(std::u16string_view word) const {
    // Where the language has no root list, no length has a run, so the answer is Unsearchable.
    if (word.size() < kShortestRootWord || word.size() > kLongestRootWord) return Lookup::Unsearchable;
    return roots_.lookup(WordBuffer::lowered(word, *case_).view());
}

bool WordLexicon::check_word(std::u16string_view word) const {
    return lookup(word) == Lookup::Found || strip_inflection(word) || split_compound(word);
}

bool WordLexicon::check_word(std::string_view word) const {
    return check_word(WordBuffer(word).view());
}

bool WordLexicon::strip_inflection(std::u16string_view word) const {
    const auto is_word = [this](std::u16string_view stem, WordCategoryBits mask) {
        return lookup(stem, mask) == Lookup::Found;
    };
    return stemByLanguage(info_->language, RuleSet::Recognizer, word, is_word).has_value();
}

bool WordLexicon::split_compound(std::u16string_view word) const {
    // The head may be of any category, so the rule's mask is ignored. The tail is looked up among
    // the roots, with their own limits of 4 to 25 codes.
    const auto is_word = [this](std::u16string_view head, WordCategoryBits) { return lookup(head) == Lookup::Found; };
    const auto is_root = [this](std::u16string_view tail, WordCategoryBits) {
        return lookup_root(tail) == Lookup::Found;
    };
    return compoundByLanguage(language_, RuleSet::Recognizer, word, is_word, is_root);
}

int WordLexicon::count_digits(std::u16string_view word) {
    return static_cast<int>(std::ranges::count_if(word, [](char16_t code) { return code >= u'0' && code <= u'9'; }));
}

}  // namespace pg::ocr
