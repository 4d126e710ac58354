/*
 * Builds the English word list by joining WordNet's parts of speech, the speller's stems and
 * suffixed forms, and the spellings that the dictionaries and usage counts let through. The links
 * from forms to lemmas must be complete before the spellings are walked, because each spelling
 * then goes to the vocabulary either as a headword or as a form of the lemmas found for it.
 * Picking the most common words is a separate task that reads nothing but the usage counts.
 */
#include <algorithm>
#include <map>
#include <unordered_set>

#include "base/unicode.h"
#include "tools/data/lexicon/lists.h"
#include "tools/data/lexicon/speller.h"
#include "tools/data/lexicon/vocabulary.h"

namespace pg::data {
namespace {

using ocr::Language;
using ocr::WordCategoryBits;

struct WordNet {
    std::unordered_map<Word, WordCategoryBits> categories;
    std::unordered_multimap<Word, Word> lemmas_of_irregular;

    WordNet() {
        const std::pair<std::string, WordCategoryBits> parts_of_speech[] = {
            {"noun", ocr::kNoun}, {"adj", ocr::kAdjective}, {"verb", ocr::kVerb}, {"adv", ocr::kOtherCategory}};
        for (const auto& [name, category] : parts_of_speech) {
            const std::string index = read_source("wordnet/index." + name);
            for (const std::string_view line : lines_of(index)) {
                const Word word = to_utf16(line.substr(0, line.find(' ')));
                // Its two-letter nouns are symbols and abbreviations, which have no plurals.
                if (word.size() > 2 || category != ocr::kNoun) categories[word] |= category;
            }
            const std::string exceptions = read_source("wordnet/" + name + ".exc");
            for (const std::string_view line : lines_of(exceptions)) {
                const auto words = split(line, " ");
                // The irregular form comes first on the line and its lemma second; further lemmas
                // are ignored. A line with fewer than two fields throws.
                lemmas_of_irregular.emplace(to_utf16(words.at(0)), to_utf16(words.at(1)));
            }
        }
    }
};

// Every spelling by its lower-case form, which is the one kept when it is a word itself.
std::map<Word, Word> read_spellings() {
    std::map<Word, Word> spellings;
    const auto add = [&](WordView word) {
        const auto [place, is_new] = spellings.try_emplace(folded(word, Language::English), word);
        // Small letters sort after capitals, so "polish" replaces "Polish" under the key "polish",
        // whichever of them arrives first.
        if (!is_new && word > place->second) place->second = word;
    };

    std::unordered_set<Word> in_use;
    for_each_counted_word("en_US", [&](WordView word, int count) {
        // A capitalised word needs more uses than a lower-case one to count as common, and a
        // two-letter one needs the most.
        const int fewest_uses = !has_capital(word) ? 1000 : word.size() == 2 ? 20'000 : 3000;
        if (count >= fewest_uses) in_use.emplace(word);
        // A word ends at its apostrophe when it is read: "isn" and "ll" must not look like misreadings.
        if (word.ends_with(u"n't")) add(folded(word.substr(0, word.size() - 2), Language::English));
    });
    for (const WordView ending : {u"ll", u"ve", u"re", u"st", u"nd", u"rd", u"th"}) add(ending);

    for (const std::string name : {"american-english", "british-english", "american-english-large"}) {
        const std::string list = read_source("dict/" + name);
        for (const std::string_view line : lines_of(list)) {
            // A rare short word is far more often a misread common one.
            const std::size_t shortest_rare = name.ends_with("large") ? 6 : 4;
            const Word word = to_utf16(line);
            // Three-letter words without capitals pass from the two smaller lists, where the limit
            // is 4. From the large list, a word of fewer than six letters passes only if it is in
            // use with the same capitals.
            const bool is_plain_triple = word.size() == 3 && shortest_rare == 4 && !has_capital(word);
            if (word.size() >= shortest_rare || is_plain_triple || in_use.contains(word)) add(word);
        }
    }
    return spellings;
}

// The lemmas that an ending would be regular for; a wrong guess is one that the suffix rules never arrive at.
std::vector<Word> guess_lemmas(const Word& word) {
    // "making" gives "make" and "mak"; "tries" gives "trie" and "try". A word with none of these
    // endings gives an empty list.
    std::vector<Word> lemmas;
    for (const auto& [ending, restored] : {std::pair<WordView, WordView>{u"s", u""},
                                           {u"ies", u"y"},
                                           {u"ed", u"e"},
                                           {u"ed", u""},
                                           {u"ing", u"e"},
                                           {u"ing", u""}}) {
        if (word.ends_with(ending)) lemmas.push_back(word.substr(0, word.size() - ending.size()).append(restored));
    }
    return lemmas;
}

}  // namespace

std::vector<Word> common_english_words(std::size_t count) {
    std::vector<std::pair<int, Word>> counted;
    for_each_counted_word("en_US", [&](WordView word, int uses) {
        if (!has_capital(word)) counted.emplace_back(uses, word);
    });
    // Sorts by falling count; equal counts fall back on the word itself, so the order does not
    // depend on how the words were read.
    std::ranges::sort(counted, std::greater());
    std::vector<Word> words;
    for (std::size_t i = 0; i < std::min(count, counted.size()); ++i) words.push_back(counted[i].second);
    return words;
}

void make_english_list(const Job& job) {
    const WordNet wordnet;
    const Speller speller("en_US", Language::English);
    std::unordered_set<Word> stems;
    // A copy, because the speller's regular forms are added to it while the headword test below
    // still needs the irregular ones alone.
    std::unordered_multimap<Word, Word> lemmas_of = wordnet.lemmas_of_irregular;
    for (const Speller::Stem& stem : speller.stems()) {
        if (!stem.has_capital) stems.insert(stem.word);
        speller.for_each_form(stem, {}, [&](const Speller::Form& form) {
            if (form.suffix) lemmas_of.emplace(form.word, form.lemma);
        });
    }

    Vocabulary vocabulary(Language::English);
    for (const auto& [word, spelling] : read_spellings()) {
        const auto known = wordnet.categories.find(word);
        const bool in_wordnet = known != wordnet.categories.end();
        // The word has no lower-case spelling of its own, as when "london" leads only to "London".
        // It becomes a headword without any search for lemmas.
        if (spelling != word) {
            vocabulary.add_headword(spelling, word.size() > 2 ? ocr::kNoun : ocr::kOtherCategory);
            continue;
        }

        // WordNet also lists inflected forms that have a sense of their own, such as "words" and "stopped".
        const bool is_headword = !wordnet.lemmas_of_irregular.contains(word) && !word.ends_with(u"ed") &&
                                 (stems.contains(word) || (in_wordnet && !word.ends_with(u's')));
        // Known lemmas come first and guesses are made only when there are none. A headword drops
        // both and stands for itself, as does a word that no guess fits. A lemma known from both
        // WordNet and the speller is passed on twice.
        std::vector<Word> lemmas;
        for (auto [found, end] = lemmas_of.equal_range(word); found != end; ++found) lemmas.push_back(found->second);
        if (lemmas.empty()) lemmas = guess_lemmas(word);
        if (is_headword || lemmas.empty()) lemmas = {word};
        for (const Word& lemma : lemmas)
            vocabulary.add_form(word, lemma, in_wordnet ? known->second : ocr::kOtherCategory);
    }
    vocabulary.write_word_list(job.directory);
}

}  // namespace pg::data
