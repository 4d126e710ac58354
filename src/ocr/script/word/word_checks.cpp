/*
 * Answers questions about words and letters by turning Unicode text into the code page that the
 * lexicon and the letter-case tables work in, and turning changed letters back. A script trait
 * decides how a word is judged: by the list alone, or by the lexicon's rules. Without a lexicon
 * `lookup` answers Unsearchable and `is_word` false, while one-letter words come from the language
 * profile and need none.
 */
#include "ocr/script/word/word_checks.h"

#include "ocr/core/language_profile.h"
#include "ocr/lexicon/word_buffer.h"
#include "ocr/lexicon/word_lexicon.h"
#include "ocr/script/classify/script_traits.h"

namespace pg::ocr::script {
namespace {

WordBuffer in_lexicon_codes(const RecognizerContext& context, std::u16string_view word) {
    const CodePage page = code_page_of(context.language);
    WordBuffer codes;
    for (char16_t character : word) codes.push_back(from_unicode(character, page));
    return codes;
}

}  // namespace

Lookup lookup(const RecognizerContext& context, std::u16string_view word) {
    return context.lexicon ? context.lexicon->lookup(in_lexicon_codes(context, word).view()) : Lookup::Unsearchable;
}

bool is_word(const RecognizerContext& context, std::u16string_view word) {
    if (!context.profile.traits().checks_words_by_rules) return lookup(context, word) == Lookup::Found;
    if (!context.lexicon) return false;
    // The key is the word alone, so an entry holds good only while the context keeps its lexicon
    // and language.
    if (const auto known = context.checked_words.find(word); known != context.checked_words.end()) return known->second;
    const bool listed = context.lexicon->check_word(in_lexicon_codes(context, word).view());
    context.checked_words.emplace(word, listed);
    return listed;
}

// Inflection is tried only when the form itself is not listed. The verdicts that `is_word`
// remembers cannot serve here, since they may rest on a compound.
bool is_listed_or_inflected(const RecognizerContext& context, std::u16string_view word) {
    if (!context.profile.traits().checks_words_by_rules || !context.lexicon)
        return lookup(context, word) == Lookup::Found;
    const WordBuffer codes = in_lexicon_codes(context, word);
    return context.lexicon->lookup(codes.view()) == Lookup::Found || context.lexicon->strip_inflection(codes.view());
}

bool is_one_letter_word(const RecognizerContext& context, std::u16string_view word) {
    // The size is tested first because an empty word has no front to read.
    return word.size() == 1 &&
           is_one_of(to_lower(context, word.front()), profile_of(context.language).one_letter_words);
}

// Where the list alone decides, an Unsearchable word is neither known nor rejected. Under rules
// this is the exact opposite of `is_word`, so without a lexicon every word is rejected.
bool is_rejected(const RecognizerContext& context, std::u16string_view word) {
    return context.profile.traits().checks_words_by_rules ? !is_word(context, word)
                                                          : lookup(context, word) == Lookup::NotFound;
}

int count_digits(std::u16string_view word) {
    return WordLexicon::count_digits(word);
}

char16_t to_lower(const RecognizerContext& context, char16_t character) {
    const CodePage page = code_page_of(context.language);
    return to_unicode(LetterCase::of_recognizer(context.language).to_lower(from_unicode(character, page)), page);
}

char16_t to_upper(const RecognizerContext& context, char16_t character) {
    const CodePage page = code_page_of(context.language);
    return to_unicode(LetterCase::of_recognizer(context.language).to_upper(from_unicode(character, page)), page);
}

bool is_case_alike(Script script, const GlyphClass& cls) {
    return cls.is_any(u"ckopsvwxzCKOPSVWXZ") || cls.is_any(script_traits(script).national_case_alikes);
}

}  // namespace pg::ocr::script
