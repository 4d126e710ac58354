/*
 * Gathers the word forms of one language and writes them out as an encoded word list and a list of
 * roots. Each word passes through codes_of, which respells it as a recogniser would and turns it
 * into the language's codes; an empty result means that the word is refused. An entry in words_ is
 * either a headword, listed as it stands, or an inflected form that remembers its lemmas. Writing
 * the word list settles which of those forms the suffix rules already cover, so it belongs after
 * the last addition.
 */
#include "tools/data/lexicon/vocabulary.h"

#include <algorithm>

#include "ocr/lexicon/language_dictionary.h"
#include "ocr/lexicon/morphology.h"

namespace pg::data {

using ocr::Language;

namespace {

// The spelling that a recogniser gives: no ligatures, joiners or Arabic vowel marks.
Word as_recognised(WordView word, Language language) {
    // Letters are split and dropped before the Hindi and Vietnamese normalisation. "cœur" leaves
    // as the five letters of "coeur", and codes_of measures that length.
    Word plain;
    for (const char16_t letter : word) {
        const bool is_joiner = letter == u'\u200C' || letter == u'\u200D';
        const bool is_arabic_mark =
            (letter >= u'\u064B' && letter <= u'\u0652') || letter == u'\u0670' || letter == u'\u0640';
        if (letter == u'œ') {
            plain += u"oe";
        } else if (letter == u'ĳ') {
            plain += u"ij";
        } else if (!is_joiner && !is_arabic_mark) {
            plain += letter;
        }
    }
    if (language == Language::Hindi) return decomposed(plain);
    return language == Language::Vietnamese ? composed(plain) : plain;
}

// The ranges are wider than the letters: A to z also spans the marks between Z and a, so codes_of
// asks is_all_letters first. A language without a case here accepts any script.
bool is_in_script(WordView word, Language language) {
    const auto all_within = [&](char16_t first, char16_t last) {
        return std::ranges::all_of(word, [&](char16_t letter) { return letter >= first && letter <= last; });
    };
    switch (language) {
        case Language::English:
        case Language::Indonesian:
        case Language::Malay: return all_within(u'A', u'z');
        case Language::Arabic: return all_within(u'\u0621', u'\u064A');
        case Language::Thai: return all_within(u'\u0E01', u'\u0E4E');
        case Language::Hindi: return all_within(u'\u0900', u'\u097F');
        default: return true;
    }
}

// In any other language add_form makes every form a headword, and write_word_list lists it without
// asking the rules.
bool has_suffix_rules(Language language) {
    return language == Language::English || ocr::is_west_european(language) || language == Language::Hungarian ||
           language == Language::Slovak;
}

}  // namespace

Word Vocabulary::codes_of(WordView word) const {
    const Word plain = as_recognised(word, language_);
    if (plain.size() < ocr::kShortestListedWord || plain.size() > ocr::word_list_info(language_).longest_searched ||
        !is_all_letters(plain) || !is_in_script(plain, language_)) {
        return {};
    }
    return ocr::to_language_codes(plain, language_).value_or(Word());
}

void Vocabulary::add_headword(WordView word, ocr::WordCategoryBits categories) {
    add_form(word, word, categories);
}

void Vocabulary::add_form(WordView form, WordView lemma, ocr::WordCategoryBits categories) {
    Word codes = codes_of(form);
    if (codes.empty()) return;
    Entry& entry = words_[std::move(codes)];
    entry.categories |= categories;
    // Once a headword, an entry stays one, whatever forms arrive later. Lemmas gathered before
    // that are no longer consulted.
    entry.is_headword |= form == lemma || !has_suffix_rules(language_);
    if (!entry.is_headword) entry.lemmas.push_back(codes_of(lemma));
}

void Vocabulary::add_if_new(WordView word) {
    if (Word codes = codes_of(word); !codes.empty()) {
        // An entry that exists is left untouched: an inflected form does not become a headword
        // here, nor does it lose its lemmas.
        words_.try_emplace(std::move(codes), Entry{true, ocr::kOtherCategory, {}});
    }
}

// The callback accepts a stem that is listed in a category the rule allows. A form is covered when
// both rule sets find a root and the Engine's root is one of the form's lemmas. If the rules stop
// at some other listed word, the form has to be listed itself.
bool Vocabulary::rules_reach_lemma(const Word& form, const Entry& entry, const Categories& listed) const {
    const auto root_of = [&](const Word& word, ocr::RuleSet rules) {
        return ocr::stemByLanguage(language_, rules, word, [&](WordView stem, ocr::WordCategoryBits mask) {
            const auto found = listed.find(Word(stem));
            return stem.size() <= ocr::LanguageDictionary::kLongestWord && found != listed.end() &&
                   (found->second & mask) != 0;
        });
    };
    const auto root = root_of(form, ocr::RuleSet::Engine);
    if (!root || !root_of(form, ocr::RuleSet::Recognizer)) return false;
    return std::ranges::any_of(entry.lemmas, [&](const Word& lemma) {
        // The Dutch speller conjugates the bare stem, where dictionaries list the infinitive.
        return lemma == root || (language_ == Language::Dutch && root_of(lemma + u't', ocr::RuleSet::Engine) == root);
    });
}

void Vocabulary::write_word_list(const std::filesystem::path& directory) const {
    Categories listed;
    listed.reserve(words_.size());
    std::vector<const decltype(words_)::value_type*> forms;
    for (const auto& word : words_) {
        if (word.second.is_headword) {
            listed[word.first] = word.second.categories;
        } else {
            forms.push_back(&word);
        }
    }

    // The rules mostly shorten a word, so a form is judged after those that could stand in its way.
    std::ranges::sort(forms, {}, [](const auto* form) { return std::pair(form->first.size(), WordView(form->first)); });
    // The list grows during this loop, so a short form that had to be listed can stop the rules on
    // the way from a longer form to its lemma. Sorting equal lengths by spelling keeps the result
    // independent of the hash map's order.
    for (const auto* form : forms) {
        if (!rules_reach_lemma(form->first, form->second, listed)) listed[form->first] = form->second.categories;
    }

    std::vector<ocr::ListedWord> words;
    words.reserve(listed.size());
    for (const auto& [codes, categories] : listed) words.push_back({codes, categories});
    const ocr::WordListInfo& info = ocr::word_list_info(language_);
    write_output(directory / info.file_name, ocr::encode_word_list(std::move(words), info.format, info.longest_stored),
                 listed.size());
}

void Vocabulary::write_root_list(const std::filesystem::path& directory) const {
    std::vector<ocr::ListedWord> roots;
    for (const auto& [codes, entry] : words_) {
        if (codes.size() >= ocr::kShortestRootWord && codes.size() <= ocr::kLongestRootWord) roots.push_back({codes});
    }
    // Counted before the move below, because function arguments are evaluated in no fixed order
    // and the list might already be empty.
    const std::size_t count = roots.size();
    const ocr::WordListInfo& info = ocr::word_list_info(language_);
    write_output(directory / info.root_file_name,
                 ocr::encode_word_list(std::move(roots), info.format, info.longest_stored), count);
}

}  // namespace pg::data
