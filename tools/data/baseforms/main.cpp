// make-baseforms table TAG OUTPUT DICTIONARY   writes the base forms of a language's inflected words
// make-baseforms sample TAG OUTPUT DICTIONARY  writes a yardstick of inflected forms for the lookup probe
//
// A table line is "form TAB base [TAB base...]": a form that the dictionary lacks, and the headwords that the
// spelling dictionary's affix rules make it from, commonest first. Where the spelling dictionary has no affix rules,
// Snowball's vocabulary pairs a form with the headwords that have its stem. The sample is "IDENTIFIER TAB form TAB
// base" lines, from the affix rules only, and never a form that is a headword itself, whose own entry comes first.
// A headword whose other reading is far commoner has the line "headword TAB = TAB base".

#include <algorithm>
#include <iostream>
#include <map>
#include <stdexcept>
#include <string>

#include "base/unicode.h"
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

// What the affix rules make of the headwords: the bases of each form, and the forms of each base.
struct Expansion {
    Bases bases;
    std::unordered_map<Word, std::unordered_set<Word>> forms_of;
};

Expansion from_affix_rules(Language language, const std::unordered_set<Word>& headwords) {
    Expansion expansion;
    const std::string_view name = speller_of(language);
    if (name.empty()) return expansion;
    const Speller speller(name, language);
    const Recipe* recipe = recipe_for(language);
    const auto in_use = forms_in_use(recipe);
    for (const Speller::Stem& stem : speller.stems()) {
        speller.for_each_form(stem, recipe ? recipe->expansion : Speller::Expansion{}, [&](const Speller::Form& found) {
            const Word form = lowered(found.word);
            const Word base = lowered(found.lemma);
            if (!headwords.contains(base) || (in_use && !in_use->contains(form))) return;
            expansion.forms_of[base].insert(form);
            if (form != base) add(expansion.bases, form, base);
        });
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
    // An ending of a letter or two, not a derived word: "einen" of "ein", but not "autismo" of "auto".
    const auto is_inflection = [](const Word& form, const Word& base) {
        const std::size_t kept = std::max<std::size_t>(base.size(), 3) - 2;
        return form.size() <= base.size() + 2 && form.compare(0, kept, base, 0, kept) == 0;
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

// Forms of the commonest words that no affix rule makes. A preposition that print writes as one word with the article
// after it leads to the preposition: Italian "della" is "di" and "la", German "im" "in" and "dem"; a word that print
// elides before a vowel leads to its full form: French "l'" is "le".
std::vector<std::pair<std::u16string_view, std::u16string_view>> contractions(Language language) {
    switch (language) {
        case Language::Italian: {
            static const auto pairs = [] {
                std::vector<std::pair<std::u16string_view, std::u16string_view>> all;
                static const std::u16string forms[5][7] = {
                    {u"del", u"dello", u"della", u"dei", u"degli", u"delle", u"dell"},
                    {u"al", u"allo", u"alla", u"ai", u"agli", u"alle", u"all"},
                    {u"dal", u"dallo", u"dalla", u"dai", u"dagli", u"dalle", u"dall"},
                    {u"nel", u"nello", u"nella", u"nei", u"negli", u"nelle", u"nell"},
                    {u"sul", u"sullo", u"sulla", u"sui", u"sugli", u"sulle", u"sull"},
                };
                static const std::u16string_view prepositions[5] = {u"di", u"a", u"da", u"in", u"su"};
                for (int p = 0; p < 5; ++p)
                    for (const std::u16string& form : forms[p]) all.emplace_back(form, prepositions[p]);
                for (const std::u16string_view form : {u"è", u"era", u"erano", u"sei", u"siamo", u"siete", u"fu",
                                                       u"furono", u"sarà", u"stato", u"stata"})
                    all.emplace_back(form, u"essere");
                for (const std::u16string_view form :
                     {u"ha", u"hanno", u"ho", u"hai", u"abbiamo", u"avete", u"aveva", u"avevano", u"ebbe"})
                    all.emplace_back(form, u"avere");
                all.emplace_back(u"l", u"lo");  // elided before a vowel, as in l'anno
                all.emplace_back(u"d", u"di");
                return all;
            }();
            return pairs;
        }
        case Language::Portuguese:
            return {{u"do", u"de"},    {u"da", u"de"},     {u"dos", u"de"},   {u"das", u"de"}, {u"no", u"em"},
                    {u"na", u"em"},    {u"nos", u"em"},    {u"nas", u"em"},   {u"num", u"em"}, {u"numa", u"em"},
                    {u"ao", u"a"},     {u"aos", u"a"},     {u"à", u"a"},      {u"às", u"a"},   {u"pelo", u"por"},
                    {u"pela", u"por"}, {u"pelos", u"por"}, {u"pelas", u"por"}};
        case Language::Spanish: return {{u"del", u"de"}, {u"al", u"a"}};
        case Language::French:
            return {{u"du", u"de"}, {u"des", u"de"}, {u"au", u"à"}, {u"aux", u"à"},  {u"l", u"le"},
                    {u"d", u"de"},  {u"qu", u"que"}, {u"j", u"je"}, {u"n", u"ne"},   {u"s", u"se"},
                    {u"c", u"ce"},  {u"m", u"me"},   {u"t", u"te"}, {u"cet", u"ce"}, {u"cette", u"ce"}};
        case Language::German:
            return {{u"im", u"in"},       {u"ins", u"in"},       {u"am", u"an"},         {u"ans", u"an"},
                    {u"zum", u"zu"},      {u"zur", u"zu"},       {u"vom", u"von"},       {u"beim", u"bei"},
                    {u"hatte", u"haben"}, {u"hatten", u"haben"}, {u"hattest", u"haben"}, {u"hattet", u"haben"},
                    {u"hätte", u"haben"}, {u"hätten", u"haben"}, {u"dir", u"du"},        {u"dich", u"du"}};
        case Language::Russian: {
            // The pronouns decline beyond any ending rule: "меня" is "я", "этой" "этот".
            static const auto pairs = [] {
                std::vector<std::pair<std::u16string_view, std::u16string_view>> all;
                static const std::pair<std::u16string_view, std::vector<std::u16string_view>> paradigms[] = {
                    {u"я", {u"меня", u"мне", u"мной", u"мною"}},
                    {u"ты", {u"тебя", u"тебе", u"тобой", u"тобою"}},
                    {u"он", {u"его", u"него", u"ему", u"нему", u"им", u"ним", u"нём", u"нем"}},
                    {u"она", {u"её", u"ее", u"неё", u"нее", u"ей", u"ней", u"ею", u"нею"}},
                    {u"мы", {u"нас", u"нам", u"нами"}},
                    {u"вы", {u"вас", u"вам", u"вами"}},
                    {u"они", {u"их", u"них", u"ими", u"ними"}},
                    {u"этот",
                     {u"этого", u"этому", u"этим", u"этом", u"эта", u"эту", u"этой", u"это", u"эти", u"этих",
                      u"этими"}},
                    {u"тот", {u"того", u"тому", u"тем", u"том", u"та", u"ту", u"той", u"то", u"те", u"тех", u"теми"}},
                    {u"весь",
                     {u"всего", u"всему", u"всем", u"всём", u"вся", u"всю", u"всей", u"все", u"всё", u"всех",
                      u"всеми"}},
                };
                for (const auto& [base, forms] : paradigms)
                    for (const std::u16string_view form : forms) all.emplace_back(form, base);
                return all;
            }();
            return pairs;
        }
        default: return {};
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

// A headword's line has "=" in place of its first base; its bases are its commoner readings.
void write_table(const std::filesystem::path& output, const Bases& bases, const Bases& readings,
                 const std::unordered_set<Word>& headwords) {
    std::vector<std::string> lines;  // sorted by their bytes, as the program searches them
    const auto add_line = [&](const Word& form, const std::vector<Word>& known, const char* mark) {
        std::string line = to_utf8(form) + mark;
        for (const Word& base : known) line += '\t' + to_utf8(base);
        lines.push_back(line + '\n');
    };
    for (const auto& [form, known] : bases)
        if (!headwords.contains(form)) add_line(form, known, "");
    for (const auto& [form, known] : readings) add_line(form, known, "\t=");
    std::ranges::sort(lines);
    std::string text;
    for (const std::string& line : lines) text += line;
    write_output(output, pg::bytes_of(text), lines.size());
}

void write_sample(const std::filesystem::path& output, Language language, const Bases& bases,
                  const std::unordered_set<Word>& headwords) {
    std::vector<std::pair<Word, Word>> pairs;
    for (const auto& [form, known] : bases)
        if (!headwords.contains(form) && known.size() == 1) pairs.emplace_back(form, known.front());
    const std::string identifier = "MLS_" + std::string(ocr::language_info(language)->name);
    const std::size_t step = std::max<std::size_t>(1, pairs.size() / kSampleSize);
    std::string text;
    std::size_t lines = 0;
    for (std::size_t i = 0; i < pairs.size(); i += step, ++lines)
        text += identifier + '\t' + to_utf8(pairs[i].first) + '\t' + to_utf8(pairs[i].second) + '\n';
    write_output(output, pg::bytes_of(text), lines);
}

}  // namespace
}  // namespace pg::data

int main(int argc, char** argv) {
    using namespace pg::data;
    const std::string command = argc == 5 ? argv[1] : "";
    const auto language = argc == 5 ? pg::ocr::language_from_tag(argv[2]) : std::nullopt;
    if (!language || (command != "table" && command != "sample")) {
        std::cerr << "usage: make-baseforms table|sample TAG OUTPUT DICTIONARY\n";
        return 2;
    }
    try {
        const auto headwords = read_headwords(argv[4]);
        Expansion expansion = from_affix_rules(*language, headwords);
        if (command == "sample") {
            write_sample(argv[3], *language, expansion.bases, headwords);
            return 0;
        }
        Bases bases = std::move(expansion.bases);
        for (auto& [form, known] : from_stems(*language, headwords))
            for (const Word& base : known) add(bases, form, base);
        const Frequencies counts = counts_of(*language);
        rank(bases, counts);
        for (const auto& [form, preposition] : contractions(*language)) {
            if (!headwords.contains(Word(preposition))) continue;
            auto& known = bases[Word(form)];
            std::erase(known, Word(preposition));
            known.insert(known.begin(), Word(preposition));
        }
        expansion.bases = bases;
        // Of the languages tried, only German's lists were mostly right, its verbs and inflected adjectives being
        // the same words so often; elsewhere the derived words of the affix rules mislead (estável of estar).
        const Bases readings =
            *language == Language::German ? commoner_readings(expansion, headwords, counts) : Bases();
        write_table(argv[3], bases, readings, headwords);
    } catch (const std::exception& error) {
        std::cerr << "make-baseforms: " << error.what() << '\n';
        return 1;
    }
}
