/*
 * Builds the word list of one language from its speller, texts, word counts and extra lists.
 * make_word_list finds the recipe and runs a WordListMaker, which turns its sources into
 * frequencies, inflects stems in order of use, adds words that spellers lack and, for Russian and
 * Greek, adds English words. The later steps read the frequencies, so counting comes first.
 * Results gather in words_, and in roots_ where the language has a root list; both are written at
 * the end.
 */
#include <algorithm>
#include <stdexcept>
#include <unordered_set>

#include "base/unicode.h"
#include "ocr/core/language_profile.h"
#include "ocr/lexicon/word_list_catalogue.h"
#include "tools/data/lexicon/lists.h"
#include "tools/data/lexicon/recipes.h"
#include "tools/data/lexicon/vocabulary.h"

namespace pg::data {
namespace {

using ocr::Language;

// The keywords of the emoji: a few thousand everyday words, in every language.
std::string everyday_words(Language language) {
    const std::string file =
        read_source("unicode/cldr/common/annotations/" + std::string(ocr::language_info(language)->tag) + ".xml");
    std::string words;
    for (const std::string_view line : lines_of(file)) {
        const std::size_t end = line.find("</annotation>");
        if (end == std::string_view::npos) continue;
        // The text lies between the closing tag and the last '>' before it, so a line ending in
        // ">cat | face</annotation>" gives "cat | face". Without any '>' the sum wraps to 0 and
        // the text starts with the line.
        const std::size_t start = line.rfind('>', end) + 1;
        words.append(line.substr(start, end - start)) += '\n';
    }
    return words;
}

// The words that an analyser accepts, from its transitions printed as "from, to, input, output".
void for_each_accepted_word(std::string_view printed, const std::function<void(WordView)>& visit) {
    // The transitions may form loops that spell ever longer words; this cap ends such paths.
    constexpr std::size_t kLongestWord = 24;
    std::unordered_multimap<int, std::pair<char16_t, int>> transitions;
    std::unordered_set<int> word_ends;
    // Only what follows the last line of "--" is read. Without such a line, substr throws
    // std::out_of_range.
    for (const std::string_view line : lines_of(printed.substr(printed.rfind("\n--\n")))) {
        const auto fields = split(line, "\t");
        if (fields.size() < 4) continue;
        const Word input = to_utf16(fields[2]);
        if (input == u"ε" && fields[3].starts_with('<')) {
            word_ends.insert(number_in(fields[0]));  // The word is read; its grammatical tags follow.
        } else if (is_all_letters(input)) {
            // An empty input is kept as '\0', which changes the state without adding a letter to
            // the word.
            transitions.emplace(number_in(fields[0]),
                                std::pair(input == u"ε" ? u'\0' : input[0], number_in(fields[1])));
        }
    }

    // A depth-first walk from state 0, with its own stack in place of recursion. Each item holds
    // the letters read so far and the state they lead to. A word is visited once for each path
    // that spells it, so the visitor must bear duplicates.
    std::vector<std::pair<Word, int>> pending = {{Word(), 0}};
    while (!pending.empty()) {
        const auto [word, state] = pending.back();
        pending.pop_back();
        if (word_ends.contains(state)) visit(word);
        for (auto [next, end] = transitions.equal_range(state); next != end && word.size() < kLongestWord; ++next) {
            const auto [letter, target] = next->second;
            // Capitals begin names, and Roman numerals without end.
            if (!has_capital({&letter, 1})) pending.emplace_back(letter ? word + letter : word, target);
        }
    }
}

struct Lookalike {
    char16_t latin;
    WordView native;  // What the small or the capital letter may be taken for.
};

constexpr Lookalike kCyrillicLookalikes[] = {
    {u'a', u"а"}, {u'b', u"вь"}, {u'c', u"с"}, {u'd', u"д"}, {u'e', u"е"}, {u'h', u"н"}, {u'k', u"к"}, {u'm', u"мт"},
    {u'n', u"п"}, {u'o', u"о"},  {u'p', u"р"}, {u'r', u"г"}, {u't', u"т"}, {u'u', u"и"}, {u'x', u"х"}, {u'y', u"у"}};
constexpr Lookalike kGreekLookalikes[] = {{u'a', u"αά"}, {u'b', u"β"}, {u'e', u"εέ"},  {u'h', u"η"},  {u'i', u"ιί"},
                                          {u'k', u"κ"},  {u'm', u"μ"}, {u'n', u"ηνπ"}, {u'o', u"οό"}, {u'p', u"ρ"},
                                          {u't', u"τ"},  {u'u', u"υ"}, {u'v', u"ν"},   {u'w', u"ω"},  {u'x', u"χ"},
                                          {u'y', u"γυ"}, {u'z', u"ζ"}};

// Tries each native spelling that a Latin word could be taken for, one letter at a time from the
// given position. The word is passed by value, so each branch replaces letters in its own copy.
// With the Cyrillic table "top" becomes "тор" and counts as native if that was seen in the
// sources, while "dog" fails at once on "g", which has no lookalike.
bool looks_native(Word word, std::size_t from, std::span<const Lookalike> lookalikes, const Frequencies& native_words) {
    if (from == word.size()) return native_words.contains(word);
    const auto lookalike = std::ranges::find(lookalikes, word[from], &Lookalike::latin);
    return lookalike != lookalikes.end() && std::ranges::any_of(lookalike->native, [&](char16_t letter) {
               word[from] = letter;
               return looks_native(word, from + 1, lookalikes, native_words);
           });
}

// "hoà" and "hòa", "thuỷ" and "thủy": the tone of these open syllables is written on either vowel.
Word with_tone_moved(WordView syllable) {
    // Decomposed, "hoà" is h, o, a and the grave. Swapping the last two gives h, o, grave, a,
    // which is "hòa", and the same swap leads back. In "quy" the u belongs to the consonant, so
    // its tone has one place. The answer stays decomposed, and Vocabulary composes it again. A
    // word without a tone, or with one place for it, comes back with its spelling unchanged, which
    // add_if_new then ignores as already known.
    constexpr WordView kTones = u"\u0300\u0301\u0303\u0309\u0323";
    Word letters = decomposed(syllable);
    const std::size_t tone = letters.find_first_of(kTones);
    if (tone == Word::npos) return letters;
    Word bare = letters;
    bare.erase(tone, 1);
    const bool has_two_places =
        bare.ends_with(u"oa") || bare.ends_with(u"oe") || (bare.ends_with(u"uy") && bare != u"quy");
    // The tone must be the last or the last but one of the letters; further forward, a swap would
    // exchange two vowels instead.
    if (has_two_places && tone + 2 >= letters.size()) std::swap(letters.back(), letters[letters.size() - 2]);
    return letters;
}

class WordListMaker {
public:
    // Both the job and the recipe are held by reference and must outlive the maker.
    WordListMaker(const Job& job, const Recipe& recipe)
        : job_(job), recipe_(recipe), words_(job.language), roots_(job.language) {}

    // The counts must be complete before any word is added, since is_doubtful, the ranking of
    // stems and the lookalike test all read them. The English words come last and rely on the same
    // counts.
    void run() {
        count_words();
        if (job_.language == Language::Finnish) {
            inflect_finnish_headwords();
        } else {
            expand(Speller(recipe_.speller, job_.language));
        }
        add_word_lists();

        if (job_.language == Language::Russian) add_english_words(kCyrillicLookalikes);
        if (job_.language == Language::Greek) add_english_words(kGreekLookalikes);

        words_.write_word_list(job_.directory);
        if (!ocr::word_list_info(job_.language).root_file_name.empty()) roots_.write_root_list(job_.directory);
    }

private:
    Word fold(WordView word) const { return folded(word, job_.language); }

    double frequency(WordView word) const {
        const auto found = frequencies_.find(word);
        return found == frequencies_.end() ? 0 : found->second;
    }

    void count_words() {
        // Each source is scaled to a total of 1 before it is added, so a huge text weighs no more
        // than the short keyword list. A word counted 3 times among 600 adds 0.005. An empty
        // source adds nothing, and its zero total is never used as a divisor.
        const auto add_shares = [&](const Frequencies& counts) {
            double total = 0;
            for (const auto& [word, count] : counts) total += count;
            for (const auto& [word, count] : counts) frequencies_[word] += count / total;
        };
        const auto count_text = [&](std::string_view text) {
            Frequencies counts;
            for_each_word(text, [&](WordView word) { ++counts[fold(word)]; });
            add_shares(counts);
        };
        for (const std::string_view model : split(recipe_.models, " ")) {
            Frequencies counts;
            for_each_counted_word(model, [&](WordView word, int count) { counts[fold(word)] += count; });
            add_shares(counts);
        }
        for (const std::string_view path : split(recipe_.texts, " ")) count_text(read_source(path));
        count_text(everyday_words(job_.language));
    }

    // The sources are full of short abbreviations and names, each of which would hide a misread common word.
    bool is_doubtful(WordView word, bool has_capital) const {
        constexpr double kShareOfCommonWord = 5e-6;
        const bool has_good_counts = !recipe_.models.empty() || job_.language == Language::Finnish;
        if (word.size() > 3 || (!has_capital && (word.size() == 3 || !has_good_counts))) return false;
        return frequency(word) < (has_capital && word.size() == 2 ? 10 : 1) * kShareOfCommonWord;
    }

    // The variant spellings go in through add_if_new, after the form itself, so they never disturb
    // an entry that is a word in its own right. "всё" also brings in "все", because print often
    // leaves out the dots.
    void add(WordView form, WordView lemma) {
        if (is_doubtful(form, false)) return;
        words_.add_form(form, lemma);
        if (job_.language == Language::Vietnamese) words_.add_if_new(with_tone_moved(form));
        if (job_.language == Language::Russian && form.find(u'ё') != WordView::npos) {
            Word as_printed(form);
            std::ranges::replace(as_printed, u'ё', u'е');
            words_.add_if_new(as_printed);
        }
    }

    // Compound rules take no ending off, so the last parts of compounds are listed in all their forms.
    void add_root(WordView form, double use) {
        constexpr std::size_t kLongestLastPart = 14;
        const bool has_roots = !ocr::word_list_info(job_.language).root_file_name.empty();
        if (has_roots && use > 0 && form.size() <= kLongestLastPart) roots_.add_headword(form);
    }

    struct RankedStem {
        Speller::Stem stem;
        double use = 0;
    };

    // A prefixed stem is taken only if that very word was seen in use. It is considered even when
    // its plain stem was a doubtful name and left out.
    std::vector<RankedStem> stems_of(const Speller& speller) const {
        std::vector<RankedStem> stems;
        for (const Speller::Stem& stem : speller.stems()) {
            if (!stem.has_capital || !is_doubtful(stem.word, true)) stems.push_back({stem});
            if (!recipe_.derives_stems) continue;
            for (Speller::Stem& prefixed : speller.prefixed_stems(stem)) {
                if (frequency(prefixed.word) > 0) stems.push_back({std::move(prefixed)});
            }
        }
        return stems;
    }

    // Takes every lemma and every form seen in use. Answers the stems that the forms in use give.
    std::vector<RankedStem> weigh(const Speller& speller, std::vector<RankedStem>& stems, Frequencies& suffix_uses) {
        std::vector<RankedStem> derived;
        for (RankedStem& ranked : stems) {
            speller.for_each_form(ranked.stem, recipe_.expansion, [&](const Speller::Form& form) {
                const double use = frequency(form.word);
                if (use > 0 || form.word == ranked.stem.word) add(form.word, form.lemma);
                ranked.use += use;
                if (use == 0 || !form.suffix) return;
                ++suffix_uses[form.suffix->add];
                if (recipe_.derives_stems && !form.suffix->continuation.empty()) {
                    // The form becomes a stem that takes the affixes its suffix allows to follow.
                    // It starts with its own frequency as its use. These stems are returned apart,
                    // because appending them to the list being walked would invalidate the loop.
                    derived.push_back({{Word(form.word), form.suffix->continuation}, use});
                }
            });
        }
        return derived;
    }

    // After the forms in use, all forms of the commonest stems.
    void expand(const Speller& speller) {
        // A limit of zero means no inflection: the speller's stems are listed as headwords, with
        // no test for doubtful ones.
        if (recipe_.most_forms == 0) {
            for (const Speller::Stem& stem : speller.stems()) words_.add_headword(stem.word);
            return;
        }
        std::vector<RankedStem> ranking = stems_of(speller);
        Frequencies suffix_uses;
        std::ranges::move(weigh(speller, ranking, suffix_uses), std::back_inserter(ranking));

        // Among stems never seen in use, words come before names and short ones before long ones.
        std::ranges::stable_sort(ranking, {}, [](const RankedStem& ranked) {
            return std::tuple(-ranked.use, ranked.stem.has_capital, ranked.stem.word.size());
        });
        // The limit is checked between stems, so the last stem may carry the list past it. Forms
        // that the suffix rules will later drop count towards it too.
        for (std::size_t rank = 0; rank < ranking.size() && words_.size() < recipe_.most_forms; ++rank) {
            Speller::Expansion expansion = recipe_.expansion;
            expansion.prefixes &= rank < recipe_.prefixed_stems;
            // The rarer the stem, the better proven an ending must be. With 3 uses to start with
            // and one more per 1000 stems, the stem at rank 2000 takes endings seen in at least 5
            // forms. Forms without a suffix pass regardless.
            const auto fewest_uses =
                static_cast<double>(recipe_.fewest_suffix_uses + rank / recipe_.stems_per_further_use);
            speller.for_each_form(ranking[rank].stem, expansion, [&](const Speller::Form& form) {
                if (form.suffix && suffix_uses[form.suffix->add] < fewest_uses) return;
                add(form.word, form.lemma);
                add_root(form.word, ranking[rank].use);
            });
        }
    }

    void inflect_finnish_headwords() {
        constexpr std::size_t kLemmasThatEndCompounds = 12'000;
        std::vector<Word> lemmas = finnish_lemmas();
        std::ranges::stable_sort(lemmas, {},
                                 [&](const Word& lemma) { return std::pair(-frequency(lemma), lemma.size()); });
        for (std::size_t rank = 0; rank < lemmas.size(); ++rank) {
            const Word& lemma = lemmas[rank];
            add(lemma, lemma);
            add_root(lemma, frequency(lemma));
            // Not a break: past the limit the remaining lemmas are still listed, only without
            // their inflected forms.
            if (words_.size() >= recipe_.most_forms) continue;
            for_each_finnish_form(lemma, [&](WordView form) {
                add(form, lemma);
                if (rank < kLemmasThatEndCompounds) add_root(form, frequency(lemma));
            });
        }
    }

    void add_word(WordView word) {
        // The capital is looked for in the word as given, because folding removes it.
        if (is_doubtful(fold(word), has_capital(word))) return;
        words_.add_if_new(fold(word));
        if (job_.language == Language::Finnish) {
            for_each_finnish_case_like(fold(word), [&](WordView form) { words_.add_if_new(form); });
        }
    }

    // Spellers lack some common words and most names.
    void add_word_lists() {
        const auto add_any = [&](WordView word) { add_word(word); };
        // Running text and keywords are weaker evidence than a word list, so from them only words
        // of four letters or more are taken.
        const auto add_long = [&](WordView word) {
            if (word.size() > 3) add_word(word);
        };
        for (const std::string_view path : split(recipe_.word_lists, " ")) {
            for_each_word(recode(read_source(path), std::string(recipe_.word_list_encoding)), add_any);
        }
        for (const char* path : job_.converted_sources) {
            const std::string source = read_source(path);
            // The Malay source is an analyser's printed transitions, whose words must first be
            // spelled out; the other sources are read as plain text.
            job_.language == Language::Malay ? for_each_accepted_word(source, add_any) : for_each_word(source, add_any);
        }
        for (const std::string_view model : split(recipe_.models, " ")) {
            for_each_counted_word(model, [&](WordView word, int) { add_long(word); });
        }
        // Arabic keywords are not stems, and Thai ones run several words together.
        if (job_.language != Language::Arabic && job_.language != Language::Thai) {
            for_each_word(everyday_words(job_.language), add_long);
        }
        // Elisions skip the test for doubtful words, which the short ones could fail.
        for_each_word(recipe_.elisions, [&](WordView word) { words_.add_if_new(word); });
    }

    // These recognisers decide between a word's Latin and native reading by looking both up.
    void add_english_words(std::span<const Lookalike> lookalikes) {
        for (const Word& word : common_english_words(5000)) {
            if (!looks_native(word, 0, lookalikes, frequencies_)) words_.add_headword(word);
        }
    }

    const Job& job_;
    const Recipe& recipe_;
    Frequencies frequencies_;
    Vocabulary words_;
    Vocabulary roots_;
};

}  // namespace

void make_word_list(const Job& job) {
    const Recipe* recipe = recipe_for(job.language);
    if (!recipe) throw std::runtime_error("this language has no word list");
    WordListMaker(job, *recipe).run();
}

}  // namespace pg::data
