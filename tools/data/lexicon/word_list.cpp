#include <algorithm>
#include <stdexcept>
#include <unordered_set>

#include "base/unicode.h"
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
        const std::size_t start = line.rfind('>', end) + 1;
        words.append(line.substr(start, end - start)) += '\n';
    }
    return words;
}

// The words that an analyser accepts, from its transitions printed as "from, to, input, output".
void for_each_accepted_word(std::string_view printed, const std::function<void(WordView)>& visit) {
    constexpr std::size_t kLongestWord = 24;
    std::unordered_multimap<int, std::pair<char16_t, int>> transitions;
    std::unordered_set<int> word_ends;
    for (const std::string_view line : lines_of(printed.substr(printed.rfind("\n--\n")))) {
        const auto fields = split(line, "\t");
        if (fields.size() < 4) continue;
        const Word input = to_utf16(fields[2]);
        if (input == u"ε" && fields[3].starts_with('<')) {
            word_ends.insert(number_in(fields[0]));  // The word is read; its grammatical tags follow.
        } else if (is_all_letters(input)) {
            transitions.emplace(number_in(fields[0]),
                                std::pair(input == u"ε" ? u'\0' : input[0], number_in(fields[1])));
        }
    }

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
    constexpr WordView kTones = u"\u0300\u0301\u0303\u0309\u0323";
    Word letters = decomposed(syllable);
    const std::size_t tone = letters.find_first_of(kTones);
    if (tone == Word::npos) return letters;
    Word bare = letters;
    bare.erase(tone, 1);
    const bool has_two_places =
        bare.ends_with(u"oa") || bare.ends_with(u"oe") || (bare.ends_with(u"uy") && bare != u"quy");
    if (has_two_places && tone + 2 >= letters.size()) std::swap(letters.back(), letters[letters.size() - 2]);
    return letters;
}

class WordListMaker {
public:
    WordListMaker(const Job& job, const Recipe& recipe)
        : job_(job), recipe_(recipe), words_(job.language), roots_(job.language) {}

    void run() {
        count_words();
        if (job_.language == Language::Finnish) {
            inflect_finnish_headwords();
        } else {
            expand(Speller(recipe_.speller, job_.language));
        }
        add_word_lists();
        add_names_and_elisions();
        if (job_.language == Language::Russian) add_english_words(kCyrillicLookalikes);
        if (job_.language == Language::Greek) add_english_words(kGreekLookalikes);

        words_.write_word_list(job_.directory);
        if (!ocr::word_list_info(job_.language).root_file_name.empty()) roots_.write_root_list(job_.directory);
    }

private:
    Word fold(WordView word) const { return folded(word, job_.language); }

    double frequency(WordView word) const {
        const auto found = frequencies_.find(Word(word));
        return found == frequencies_.end() ? 0 : found->second;
    }

    void count_words() {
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

    // Spellers are full of short abbreviations and names, each of which would hide a misread common word.
    bool is_doubtful(const Speller::Stem& stem) const {
        const bool has_good_counts = !recipe_.models.empty() && job_.language != Language::Norwegian;
        const std::size_t shortest_trusted = stem.has_capital ? 4 : has_good_counts ? 3 : 2;
        return stem.word.size() < shortest_trusted && frequency(stem.word) == 0;
    }

    void add(WordView form, WordView lemma) {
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

    // Takes every lemma and every form seen in use, and then all forms of the commonest stems.
    void expand(const Speller& speller) {
        struct RankedStem {
            const Speller::Stem* stem;
            double use;
        };
        std::vector<RankedStem> ranking;
        std::unordered_map<const Speller::Affix*, int> suffix_uses;
        for (const Speller::Stem& stem : speller.stems()) {
            if (recipe_.most_forms == 0) {
                words_.add_headword(stem.word);
                continue;
            }
            const bool doubtful = is_doubtful(stem);
            double use = 0;
            speller.for_each_form(stem, recipe_.expansion, [&](const Speller::Form& form) {
                const double form_use = frequency(form.word);
                if (form_use > 0 || (form.word == stem.word && !doubtful)) add(form.word, form.lemma);
                if (form_use > 0) ++suffix_uses[form.suffix];
                use += form_use;
            });
            if (!doubtful || (use > 0 && !stem.has_capital)) ranking.push_back({&stem, use});
        }

        // Among stems never seen in use, words come before names and short ones before long ones.
        std::ranges::stable_sort(ranking, {}, [](const RankedStem& ranked) {
            return std::tuple(-ranked.use, ranked.stem->has_capital, ranked.stem->word.size());
        });
        for (const auto& [stem, use] : ranking) {
            if (words_.size() >= recipe_.most_forms) break;
            speller.for_each_form(*stem, recipe_.expansion, [&, stem_use = use](const Speller::Form& form) {
                if (form.word.size() <= 2 && !recipe_.models.empty()) return;
                if (form.suffix && suffix_uses[form.suffix] < recipe_.fewest_suffix_uses) return;
                add(form.word, form.lemma);
                add_root(form.word, stem_use);
            });
        }
    }

    void inflect_finnish_headwords() {
        std::vector<Word> lemmas;
        const std::string index = read_source("dictd/freedict-fin-eng.index");
        for (const std::string_view line : lines_of(index)) lemmas.push_back(to_utf16(line.substr(0, line.find('\t'))));
        std::ranges::stable_sort(lemmas, {},
                                 [&](const Word& lemma) { return std::pair(-frequency(lemma), lemma.size()); });

        for (const Word& lemma : lemmas) {
            words_.add_headword(lemma);
            add_root(lemma, frequency(lemma));
            if (words_.size() >= recipe_.most_forms) continue;
            for_each_finnish_form(lemma, [&](WordView form) {
                words_.add_form(form, lemma);
                if (lemma.size() <= 8) add_root(form, frequency(lemma));
            });
        }
    }

    void add_word_lists() {
        const auto add_word = [&](WordView word) {
            const bool is_abbreviation = word.size() <= 3 && has_capital(word.substr(1));
            if (!is_abbreviation && (word.size() > 2 || recipe_.models.empty())) words_.add_if_new(fold(word));
        };
        for (const std::string_view path : split(recipe_.word_lists, " ")) for_each_word(read_source(path), add_word);
        for_each_word(everyday_words(job_.language), [&](WordView word) {
            if (word.size() > 3 && job_.language != Language::Arabic && job_.language != Language::Thai) add_word(word);
        });
        for (const char* path : job_.converted_sources) {
            const std::string source = read_source(path);
            job_.language == Language::Malay ? for_each_accepted_word(source, add_word)
                                             : for_each_word(source, add_word);
        }
    }

    // A word ends at its apostrophe when it is read, so "qu" and "dell" must not look like misreadings.
    void add_names_and_elisions() {
        if (job_.language == Language::Norwegian) return;  // Its model is the Danish one.
        for (const std::string_view model : split(recipe_.models, " ")) {
            for_each_counted_word(model, [&](WordView word, int) {
                if (word.find(u'\'') != WordView::npos) {
                    for_each_word(to_utf8(word), [&](WordView piece) { words_.add_if_new(fold(piece)); });
                } else if (word.size() > 3 && has_capital(word)) {
                    words_.add_if_new(fold(word));
                }
            });
        }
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
