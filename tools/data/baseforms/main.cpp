// make-baseforms table TAG OUTPUT DICTIONARY FORMS   writes the base forms of a language's inflected words
// make-baseforms sample TAG OUTPUT DICTIONARY FORMS  writes a yardstick of inflected forms for the lookup probe
//
// A table line is "form TAB base [TAB base...]": a form that the dictionary lacks, and the headwords that the
// spelling dictionary's affix rules make it from, commonest first. Where the spelling dictionary has no affix rules,
// Snowball's vocabulary pairs a form with the headwords that have its stem, and Japanese has the stems that the
// morphological analyser's dictionary lists; a British spelling has the American one that the word lists pair it
// with; FORMS, a table of the forms of the commonest irregular words, comes before all. The sample is "IDENTIFIER TAB
// form TAB base [TAB other...]" lines, from the affix rules only, and never a form that is a headword itself, whose own
// entry comes first. A headword whose other reading is far commoner has the line "headword TAB = TAB base", and one
// whose reading in small letters is another word's, "headword TAB _ TAB base".

#include <algorithm>
#include <iostream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

#include "base/unicode.h"
#include "ocr/core/language_profile.h"
#include "tools/data/baseforms/headwords.h"
#include "tools/data/lexicon/recipes.h"

namespace pg::data {
namespace {

using ocr::Language;
using Bases = std::map<Word, std::vector<Word>>;  // by form

constexpr std::size_t kSampleSize = 1000;
// How many times more often the forms of another reading must be used than those of a headword's own.
constexpr double kCommonerReading = 4;

// The spelling dictionary of a language whose word list is made another way.
std::string_view speller_of(Language language) {
    if (language == Language::English) return "en_US";
    const Recipe* recipe = recipe_for(language);
    return recipe ? recipe->speller : std::string_view();
}

std::string_view snowball_of(Language language) {
    switch (language) {
        case Language::Finnish: return "finnish";
        case Language::Greek: return "greek";
        case Language::Hindi: return "hindi";
        default: return {};
    }
}

Frequencies counts_of(Language language) {
    Frequencies counts;
    const Recipe* recipe = recipe_for(language);
    const std::string_view models = language == Language::English ? "en_US" : recipe ? recipe->models : "";
    for (const std::string_view model : split(models, " "))
        for_each_counted_word(model, [&](WordView word, int count) { counts[lowered(word)] += count; });
    return counts;
}

void add(Bases& bases, const Word& form, const Word& base) {
    auto& known = bases[form];
    if (std::ranges::find(known, base) == known.end()) known.push_back(base);
}

// Where affixes pile up beyond listing, the forms that the language's texts have.
std::optional<std::unordered_set<Word>> forms_in_use(const Recipe* recipe) {
    if (!recipe || !recipe->derives_stems) return std::nullopt;
    std::unordered_set<Word> seen;
    for (const std::string_view sources : {recipe->texts, recipe->word_lists})
        for (const std::string_view source : split(sources, " "))
            for_each_word(read_source(source), [&](WordView word) { seen.insert(lowered(word)); });
    return seen;
}

// An ending of a letter or two, not a derived word: "einen" of "ein", but not "autismo" of "auto".
bool is_inflection(const Word& form, const Word& base) {
    const std::size_t kept = std::max<std::size_t>(base.size(), 3) - 2;
    return form.size() <= base.size() + 2 && form.compare(0, kept, base, 0, kept) == 0;
}

// The Russian verb that a word which the dictionary lacks is a form of: a reflexive verb is found under the verb
// without "-ся" ("использоваться" under "использовать"), a participle or a gerund under its infinitive
// ("используемый", "прочитанный", "участвовав"), a present tense of a verb in "-овать" under it ("планируется").
// Each ending gives the infinitives that it may come from; only one of them may be a headword, so that "стоящий", of
// "стоять" or of "стоить", finds neither.
Word russian_verb_of(const Word& lemma, const std::unordered_set<Word>& headwords) {
    struct Ending {
        std::u16string_view ending;
        std::u16string_view infinitives[3];
    };
    static constexpr Ending kEndings[] = {
        {u"ующий", {u"овать"}},
        {u"юющий", {u"евать"}},
        {u"ающий", {u"ать"}},
        {u"яющий", {u"ять"}},
        {u"еющий", {u"еть"}},
        {u"ящий", {u"ить", u"ять", u"еть"}},
        {u"ащий", {u"ать", u"ить", u"еть"}},
        {u"вший", {u"ть"}},
        {u"уемый", {u"овать"}},
        {u"аемый", {u"ать"}},
        {u"яемый", {u"ять"}},
        {u"имый", {u"ить", u"еть"}},
        {u"анный", {u"ать"}},
        {u"янный", {u"ять"}},
        {u"енный", {u"ить", u"еть"}},
        {u"ённый", {u"ить", u"еть"}},
        {u"тый", {u"ть"}},
        {u"вши", {u"ть"}},
        {u"ав", {u"ать"}},
        {u"ив", {u"ить"}},
        {u"ев", {u"еть"}},
        {u"яв", {u"ять"}},
        {u"ыв", {u"ыть"}},
        // The spelling dictionary lists some present tenses as words of their own: "планируется".
        {u"ует", {u"овать"}},
        {u"уют", {u"овать"}},
    };
    std::vector<Word> found;
    const auto consider = [&](const Word& infinitive) {
        // A reflexive infinitive that the dictionary lacks is read as the plain verb.
        for (const Word& verb : {infinitive, infinitive.ends_with(u"ся") || infinitive.ends_with(u"сь")
                                                 ? infinitive.substr(0, infinitive.size() - 2)
                                                 : Word()})
            if (verb.size() >= 3 && verb != lemma && headwords.contains(verb)) {
                if (std::ranges::find(found, verb) == found.end()) found.push_back(verb);
                return;
            }
    };
    const bool reflexive = lemma.ends_with(u"ся") || lemma.ends_with(u"сь");
    const Word plain = reflexive ? lemma.substr(0, lemma.size() - 2) : lemma;
    if (reflexive && (plain.ends_with(u"ть") || plain.ends_with(u"ти") || plain.ends_with(u"чь"))) consider(lemma);
    for (const Ending& rule : kEndings) {
        if (!plain.ends_with(rule.ending) || plain.size() < rule.ending.size() + 2) continue;
        const Word stem = plain.substr(0, plain.size() - rule.ending.size());
        for (const std::u16string_view infinitive : rule.infinitives)
            if (!infinitive.empty()) consider(stem + Word(infinitive) + (reflexive ? u"ся" : u""));
        break;
    }
    return found.size() == 1 ? found.front() : Word();
}

// What the affix rules make of the headwords: the bases of each form, and the forms of each base. A word that the
// dictionary lists under one of its forms rather than under its base has that form in `siblings` for its others:
// "kein" is under "keine".
struct Expansion {
    Bases bases;
    Bases siblings;
    Bases verbs;  // the forms of Russian participles and reflexive verbs, under the verb that the dictionary has
    std::unordered_map<Word, std::unordered_set<Word>> forms_of;
    std::unordered_set<Word> small;  // the stems that the spelling dictionary writes in small letters
};

Expansion from_affix_rules(Language language, const std::unordered_set<Word>& headwords) {
    Expansion expansion;
    const std::string_view name = speller_of(language);
    if (name.empty()) return expansion;
    const Speller speller(name, language);
    const Recipe* recipe = recipe_for(language);
    const auto in_use = forms_in_use(recipe);
    std::vector<Word> unlisted;  // the forms of one stem whose base the dictionary lacks
    for (const Speller::Stem& stem : speller.stems()) {
        if (!stem.has_capital) expansion.small.insert(lowered(stem.word));
        Word unlisted_base;
        unlisted.clear();
        speller.for_each_form(stem, recipe ? recipe->expansion : Speller::Expansion{}, [&](const Speller::Form& found) {
            const Word form = lowered(found.word);
            const Word base = lowered(found.lemma);
            if (in_use && !in_use->contains(form)) return;
            if (!headwords.contains(base) && language == Language::Russian) {
                if (const Word verb = russian_verb_of(base, headwords); !verb.empty()) add(expansion.verbs, form, verb);
            }
            if (!headwords.contains(base)) {
                if (is_inflection(form, base) && (unlisted_base.empty() || unlisted_base == base)) {
                    unlisted_base = base;
                    unlisted.push_back(form);
                }
                return;
            }
            expansion.forms_of[base].insert(form);
            if (form != base) add(expansion.bases, form, base);
        });
        // The shortest listed form stands for the word.
        const Word* listed = nullptr;
        for (const Word& form : unlisted)
            if (headwords.contains(form) && (!listed || form.size() < listed->size())) listed = &form;
        if (!listed) continue;
        const Word entry = *listed;
        for (const Word& form : unlisted)
            if (!headwords.contains(form)) add(expansion.siblings, form, entry);
        if (!in_use || in_use->contains(unlisted_base)) add(expansion.siblings, unlisted_base, entry);
    }
    return expansion;
}

// A headword that is also a form of another, whose own forms are used more than four times as often as those of the
// headword's own reading: "einen" of "ein" rather than "einen" (to unite), "faulen" of "faul" (lazy) rather than
// "faulen" (to rot). The forms that both share count for neither.
Bases commoner_readings(const Expansion& expansion, const std::unordered_set<Word>& headwords,
                        const Frequencies& counts) {
    const auto own_forms = [&](const Word& reading, const Word& other) {
        std::vector<Word> forms;
        const auto all = expansion.forms_of.find(reading);
        const auto others = expansion.forms_of.find(other);
        if (all == expansion.forms_of.end()) return forms;
        for (const Word& form : all->second)
            if (others == expansion.forms_of.end() || !others->second.contains(form)) forms.push_back(form);
        return forms;
    };
    const auto uses = [&](const std::vector<Word>& forms) {
        double total = 0;
        for (const Word& form : forms)
            if (const auto count = counts.find(form); count != counts.end()) total += count->second;
        return total;
    };
    Bases readings;
    if (counts.empty()) return readings;
    for (const auto& [form, bases] : expansion.bases) {
        if (!headwords.contains(form)) continue;
        for (const Word& base : bases) {
            // A reading whose every form the other shares cannot be told apart from it by counting.
            const std::vector<Word> own = own_forms(form, base);
            const double base_uses = uses(own_forms(base, form));
            // The headword is seen far more often than the rest of its own forms would have it: the other reading
            // is what most of its uses are.
            const double own_uses = uses(own);
            const bool form_is_mostly_other = uses({form}) >= kCommonerReading * own_uses;
            const bool base_is_commoner = uses({base}) > uses({form}) && base_uses > kCommonerReading * own_uses;
            if (!own.empty() && is_inflection(form, base) && base_is_commoner && form_is_mostly_other)
                add(readings, form, base);
        }
    }
    return readings;
}

// A present-tense form of a German verb in "-en": "mache", "machst", "macht", "machet" of "machen".
bool is_german_verb_form(const Word& form, const Word& base) {
    if (base.size() < 4 || !base.ends_with(u"en")) return false;
    const std::u16string_view stem = std::u16string_view(base).substr(0, base.size() - 2);
    if (!form.starts_with(stem)) return false;
    const std::u16string_view ending = std::u16string_view(form).substr(stem.size());
    return ending == u"e" || ending == u"st" || ending == u"t" || ending == u"et" || ending == u"est";
}

// German writes its nouns with a capital, so a headword that the spelling dictionary has not as a word of its own in
// small letters is, printed so, a form of a verb: "mache" is of "machen" (make), and only "Mache" is the noun
// (sham). Only a verb's forms: the spelling dictionary also makes small words of other words by their endings ("das"
// of "da", "wenn" of "wen", "seine" of "sein"), and those are words of their own.
Bases small_letter_readings(const Expansion& expansion, const std::unordered_set<Word>& headwords) {
    Bases readings;
    for (const auto& [form, bases] : expansion.bases) {
        if (!headwords.contains(form) || expansion.small.contains(form)) continue;
        for (const Word& base : bases)
            if (expansion.small.contains(base) && is_german_verb_form(form, base)) add(readings, form, base);
    }
    return readings;
}

// Empty lines too, so that the two files stay line for line.
std::vector<std::string_view> every_line(std::string_view text) {
    std::vector<std::string_view> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

Bases from_stems(Language language, const std::unordered_set<Word>& headwords) {
    Bases bases;
    const std::string_view name = snowball_of(language);
    if (name.empty()) return bases;
    const std::string folder = "snowball/data/" + std::string(name);
    const std::string words_text = read_source(folder + "/voc.txt");
    const std::string stems_text = read_source(folder + "/output.txt");
    const auto words = every_line(words_text);
    const auto stems = every_line(stems_text);
    if (words.size() != stems.size()) throw std::runtime_error(folder + ": the vocabulary and its stems differ");

    std::map<std::string_view, std::vector<Word>> headwords_of_stem;
    for (std::size_t i = 0; i < words.size(); ++i)
        if (const Word word = lowered(to_utf16(words[i])); headwords.contains(word))
            headwords_of_stem[stems[i]].push_back(word);
    for (std::size_t i = 0; i < words.size(); ++i) {
        const Word form = lowered(to_utf16(words[i]));
        const auto found = headwords_of_stem.find(stems[i]);
        if (found == headwords_of_stem.end() || headwords.contains(form)) continue;
        for (const Word& base : found->second) add(bases, form, base);
    }
    return bases;
}

// German puts "zu" between a separable prefix and its verb: "mitzuteilen" is "mitteilen", "wiederherzustellen"
// "wiederherstellen". A headword whose start is one or two such prefixes and whose rest is a verb of its own has that
// form.
Bases zu_infinitives(Language language, const std::unordered_set<Word>& headwords) {
    Bases bases;
    if (language != Language::German) return bases;
    static constexpr std::u16string_view prefixes[] = {
        u"ab",      u"an",       u"auf",      u"aus",      u"bei",    u"da",    u"dar",    u"durch",  u"ein",
        u"empor",   u"entgegen", u"fest",     u"fort",     u"frei",   u"her",   u"heran",  u"herauf", u"heraus",
        u"herbei",  u"herein",   u"herum",    u"herunter", u"hervor", u"hin",   u"hinauf", u"hinaus", u"hinein",
        u"hinzu",   u"los",      u"mit",      u"nach",     u"nieder", u"statt", u"teil",   u"um",     u"unter",
        u"vor",     u"voran",    u"voraus",   u"vorbei",   u"vorweg", u"weg",   u"weiter", u"wieder", u"zu",
        u"zurecht", u"zurück",   u"zusammen", u"über"};
    const auto is_verb = [&](const Word& word) {
        return word.size() >= 4 && headwords.contains(word) &&
               (word.ends_with(u"en") || word.ends_with(u"ern") || word.ends_with(u"eln"));
    };
    for (const Word& verb : headwords) {
        if (!is_verb(verb)) continue;
        for (const std::u16string_view first : prefixes) {
            if (!verb.starts_with(first)) continue;
            const auto add_split = [&](std::size_t at) {
                if (const Word rest = verb.substr(at); is_verb(rest))
                    add(bases, verb.substr(0, at) + u"zu" + rest, verb);
            };
            add_split(first.size());
            for (const std::u16string_view second : prefixes)
                if (verb.compare(first.size(), second.size(), second) == 0) add_split(first.size() + second.size());
        }
    }
    return bases;
}

// Japanese writes a verb's or an adjective's stem before the endings that inflect it, which the morphological
// analyser's dictionary lists as words of their own: 食べました is 食べ and then まし, た. Each stem of a verb or an
// adjective whose base form is a headword has that base, likeliest first (cheapest to the analyser).
Bases from_analyser(Language language, const std::unordered_set<Word>& headwords) {
    Bases bases;
    if (language != Language::Japanese) return bases;
    // The columns of a line of the analyser's tables: the written form, its cost, and the base form it inflects.
    constexpr std::size_t kFormField = 0, kCostField = 3, kBaseField = 10;
    std::map<Word, std::vector<std::pair<int, Word>>> stems;  // by form: the analyser's cost, and the base
    for (const char* part : {"Verb", "Adj"}) {
        const std::string table = recode(read_source(std::string("mecab/dic/ipadic/") + part + ".csv"), "EUC-JP");
        for (const std::string_view line : every_line(table)) {
            const std::vector<std::string_view> fields = split(line, ",");
            if (fields.size() <= kBaseField) continue;
            const Word form = to_utf16(fields[kFormField]);
            const Word base = to_utf16(fields[kBaseField]);
            if (form != base && headwords.contains(base))
                stems[form].emplace_back(std::stoi(std::string(fields[kCostField])), base);
        }
    }
    for (auto& [form, known] : stems) {
        std::ranges::stable_sort(known, {}, &std::pair<int, Word>::first);
        for (const auto& [cost, base] : known) add(bases, form, base);
    }
    return bases;
}

// British spellings lead to the American ones that the English dictionaries list: "colour" to "color", "organised"
// to "organized" and so to "organize". Each word of the word lists that hold only British spellings is changed by the
// rules of the two spellings, one change or two, and a change counts only where the lists of only American spellings
// hold what it makes, or else the lists of the words that both spell alike ("programme" is "program"): "colour" is
// "color", but "four" is no British spelling, and "flour" is in neither list.
Bases american_spellings(Language language, const std::unordered_set<Word>& headwords, const Bases& bases) {
    Bases found;
    if (language != Language::English) return found;
    constexpr std::string_view kLevels[] = {"10", "20", "35", "40", "50", "55", "60", "70"};
    // British, then American: the commonest first, as a word that two rules change tries each in this order.
    constexpr std::pair<std::u16string_view, std::u16string_view> kRules[] = {
        {u"our", u"or"},  {u"ise", u"ize"}, {u"isi", u"izi"},    {u"isa", u"iza"},   {u"yse", u"yze"},
        {u"ysi", u"yzi"}, {u"tre", u"ter"}, {u"tred", u"tered"}, {u"ll", u"l"},      {u"l", u"ll"},
        {u"ogue", u"og"}, {u"ae", u"e"},    {u"oe", u"e"},       {u"ence", u"ense"}, {u"mme", u"m"},
        {u"ou", u"o"},    {u"que", u"ck"},  {u"yre", u"ire"},    {u"eable", u"able"}};
    const auto words_of = [&](std::string_view side) {
        std::unordered_set<Word> words;
        for (const std::string_view level : kLevels) {
            const std::string text = read_source("dict/scowl/" + std::string(side) + "-words." + std::string(level));
            for (const std::string_view line : every_line(text))
                if (!line.empty() && line.find('\'') == std::string_view::npos) words.insert(to_utf16(line));
        }
        return words;
    };
    const std::unordered_set<Word> british = words_of("british");
    const std::unordered_set<Word> american = words_of("american");
    const std::unordered_set<Word> shared = words_of("english");
    const auto changes_of = [&](const Word& word) {
        std::vector<Word> changed;
        for (const auto& [from, to] : kRules)
            for (std::size_t at = word.find(from); at != Word::npos; at = word.find(from, at + 1))
                changed.push_back(word.substr(0, at) + Word(to) + word.substr(at + from.size()));
        return changed;
    };
    for (const Word& word : british) {
        if (headwords.contains(word)) continue;
        std::optional<Word> spelling;
        for (const std::unordered_set<Word>* spellings : {&american, &shared}) {
            for (const Word& once : changes_of(word)) {
                if (!spelling && spellings->contains(once)) spelling = once;
                for (const Word& twice : spelling ? std::vector<Word>() : changes_of(once))
                    if (!spelling && spellings->contains(twice)) spelling = twice;
            }
            if (spelling) break;
        }
        if (!spelling) continue;
        if (headwords.contains(*spelling)) add(found, word, *spelling);
        if (const auto known = bases.find(*spelling); known != bases.end())
            for (const Word& base : known->second) add(found, word, base);
    }
    return found;
}

// The forms of the commonest words that no affix rule makes, from the lines "TAG BASE FORM..." of the forms table, in
// its order: the base of each of the language's forms.
std::vector<std::pair<Word, Word>> listed_forms(const std::filesystem::path& table, Language language) {
    std::vector<std::pair<Word, Word>> pairs;
    const std::string text = read_source(table);
    for (const std::string_view line : split(text, "\n")) {
        if (line.empty() || line.front() == '#') continue;
        const std::vector<std::string_view> fields = split(line, " ");
        if (fields.size() < 3 || pg::ocr::language_from_tag(std::string(fields[0])) != language) continue;
        const Word base = to_utf16(fields[1]);
        for (std::size_t i = 2; i < fields.size(); ++i) pairs.emplace_back(to_utf16(fields[i]), base);
    }
    return pairs;
}

// The words of our table of the commonest words (WORD TAB SENSES lines) are read as the table has them: none is
// taken for its commoner reading ("spiel" is the noun's, "liegt" "lies"), and one that the table writes in small
// letters is no verb's form when printed so, as a noun that it writes with a capital still is ("rolle" of "rollen").
void keep_own_readings(const std::filesystem::path& table, Bases& readings, Bases& small_letter_readings) {
    const std::string text = read_source(table);
    for (const std::string_view line : split(text, "\n")) {
        if (line.empty() || line.front() == '#') continue;
        const Word word = to_utf16(line.substr(0, line.find('\t')));
        readings.erase(lowered(word));
        if (word == lowered(word)) small_letter_readings.erase(word);
    }
}

// Commonest base first; the rules' order among those that no count knows.
void rank(Bases& bases, const Frequencies& counts) {
    const auto count_of = [&](const Word& word) {
        const auto found = counts.find(word);
        return found == counts.end() ? 0.0 : found->second;
    };
    for (auto& [form, known] : bases)
        std::ranges::stable_sort(known, [&](const Word& a, const Word& b) { return count_of(a) > count_of(b); });
}

// A headword's line has "=" in place of its first base; its bases are its commoner readings. A form that is a
// headword keeps its bases too, for the dictionaries that lack it and for the last word of a compound (Haustüren
// of Haustür, where "türen" is a headword), but in the bundled dictionary its own entry comes first. In Japanese
// a stem is looked up when more kana follow it, and so as a stem: 来た is 来る, though 来 is "next".
// A line with "_" in place of its first base has the readings of the word in small letters.
void write_table(const std::filesystem::path& output, const Bases& bases, const Bases& readings,
                 const Bases& small_letter_readings) {
    std::vector<std::string> lines;  // sorted by their bytes, as the program searches them
    const auto add_line = [&](const Word& form, const std::vector<Word>& known, const char* mark) {
        std::string line = to_utf8(form) + mark;
        for (const Word& base : known) line += '\t' + to_utf8(base);
        lines.push_back(line + '\n');
    };
    for (const auto& [form, known] : bases)
        if (!readings.contains(form) && !small_letter_readings.contains(form)) add_line(form, known, "");
    for (const auto& [form, known] : readings) add_line(form, known, "\t=");
    for (const auto& [form, known] : small_letter_readings)
        if (!readings.contains(form)) add_line(form, known, "\t_");
    std::ranges::sort(lines);
    std::string text;
    for (const std::string& line : lines) text += line;
    write_output(output, pg::bytes_of(text), lines.size());
}

// A form's line lists after its base the other forms of the same word that the dictionary has: the entry of Dutch
// "aanvaarden" is the entry of "aanvaardde" as well as that of "aanvaard". The forms of the table are left out, its
// bases being the ones that print means rather than the ones that the rules give (Portuguese "podemos" is "poder",
// not "podar").
void write_sample(const std::filesystem::path& output, Language language, const Expansion& expansion,
                  const std::unordered_set<Word>& headwords, const std::filesystem::path& table) {
    std::unordered_set<Word> listed;
    for (const auto& [form, base] : listed_forms(table, language)) listed.insert(form);
    std::vector<std::pair<Word, Word>> pairs;
    for (const auto& [form, known] : expansion.bases)
        if (!headwords.contains(form) && known.size() == 1 && !listed.contains(form))
            pairs.emplace_back(form, known.front());
    const std::string identifier = "MLS_" + std::string(ocr::language_info(language)->name);
    const std::size_t step = std::max<std::size_t>(1, pairs.size() / kSampleSize);
    std::string text;
    std::size_t lines = 0;
    for (std::size_t i = 0; i < pairs.size(); i += step, ++lines) {
        const auto& [form, base] = pairs[i];
        text += identifier + '\t' + to_utf8(form) + '\t' + to_utf8(base);
        std::vector<Word> others;
        if (const auto forms = expansion.forms_of.find(base); forms != expansion.forms_of.end())
            for (const Word& other : forms->second)
                if (other != base && headwords.contains(other) && is_inflection(other, base)) others.push_back(other);
        std::ranges::sort(others);
        for (const Word& other : others) text += '\t' + to_utf8(other);
        text += '\n';
    }
    write_output(output, pg::bytes_of(text), lines);
}

}  // namespace
}  // namespace pg::data

int main(int argc, char** argv) {
    using namespace pg::data;
    const std::string command = argc > 1 ? argv[1] : "";
    const bool usable = (command == "table" && (argc == 6 || argc == 7)) || (command == "sample" && argc == 6);
    const auto language = usable ? pg::ocr::language_from_tag(argv[2]) : std::nullopt;
    if (!language) {
        std::cerr << "usage: make-baseforms table TAG OUTPUT DICTIONARY FORMS [COMMONEST]\n"
                     "       make-baseforms sample TAG OUTPUT DICTIONARY FORMS\n";
        return 2;
    }
    try {
        const auto headwords = read_headwords(argv[4]);
        Expansion expansion = from_affix_rules(*language, headwords);
        if (command == "sample") {
            write_sample(argv[3], *language, expansion, headwords, argv[5]);
            return 0;
        }
        Bases bases = std::move(expansion.bases);
        for (auto& [form, known] : from_stems(*language, headwords))
            for (const Word& base : known) add(bases, form, base);
        for (auto& [form, known] : zu_infinitives(*language, headwords))
            for (const Word& base : known) add(bases, form, base);
        for (auto& [form, known] : from_analyser(*language, headwords))
            for (const Word& base : known) add(bases, form, base);
        const Frequencies counts = counts_of(*language);
        rank(bases, counts);
        // A listed form of the word stands after every base that the word is a form of, and the verb of a
        // participle after both: "вселенной" is "вселенная" before it is "вселённой" of "вселить".
        for (const Bases* after : {&expansion.siblings, &expansion.verbs})
            for (const auto& [form, known] : *after)
                for (const Word& entry : known) add(bases, form, entry);
        for (auto& [form, known] : american_spellings(*language, headwords, bases))
            for (const Word& base : known) add(bases, form, base);
        // The table's bases come before the rules' ones, in the table's order.
        std::map<Word, std::size_t> listed;
        for (const auto& [form, base] : listed_forms(argv[5], *language)) {
            if (!headwords.contains(base)) continue;
            auto& known = bases[form];
            std::erase(known, base);
            known.insert(known.begin() + static_cast<std::ptrdiff_t>(std::min(listed[form]++, known.size())), base);
        }
        expansion.bases = bases;
        // Of the languages tried, only German's lists were mostly right, its verbs and inflected adjectives being
        // the same words so often; elsewhere the derived words of the affix rules mislead (estável of estar).
        const bool german = *language == Language::German;
        Bases readings = german ? commoner_readings(expansion, headwords, counts) : Bases();
        Bases small = german ? small_letter_readings(expansion, headwords) : Bases();
        if (argc == 7) keep_own_readings(argv[6], readings, small);
        write_table(argv[3], bases, readings, small);
    } catch (const std::exception& error) {
        std::cerr << "make-baseforms: " << error.what() << '\n';
        return 1;
    }
}
