#include "ocr/lexicon/lookup_endings.h"

#include <algorithm>

#include "ocr/lexicon/suffix_tables.h"

namespace pg::ocr {
namespace {

using Word = std::u16string;
using View = std::u16string_view;

bool has(View letters, char16_t letter) {
    return letters.find(letter) != View::npos;
}

class Candidates {
public:
    explicit Candidates(View word) : word_(word) {}
    void add(View form) {
        if (form.size() >= 2 && form != word_ && std::ranges::find(forms_, form) == forms_.end())
            forms_.emplace_back(form);
    }
    std::vector<Word> take() && { return std::move(forms_); }

private:
    View word_;
    std::vector<Word> forms_;
};

// ---- Turkish ----

// What an ending is. A noun's ending leaves a word of its own; a verb's leaves the stem of a verb, and comes only
// after another verb's ending or one that ends both (the plural, the copula); a participle's leaves a verb's stem
// too, but may take the endings of a noun after it; a person's of one letter follows only a tense (geldim, geldin,
// geldik), and what it leaves is no stem.
enum class Kind { Noun, Verb, Both, Participle, Person };

// The endings of one kind, each in the forms that vowel harmony gives it. Where one ending is the end of another,
// both are listed; a stem is taken off as many times as endings follow one another. The order of the lists is the
// order in which they are tried.
struct Endings {
    Kind kind;
    suffixes::Endings endings;
};

constexpr Endings kTurkishEndings[] = {
    // plural, possessive, case and the adverbs in -ca
    {Kind::Both, u"lar ler"},
    {Kind::Noun, u"ları leri ım im um üm ın in un ün ı i u ü sı si su sü yı yi yu yü nı ni nu nü mız miz muz müz"},
    {Kind::Noun, u"nız niz nuz nüz nın nin nun nün a e ya ye na ne da de ta te nda nde dan den tan ten ndan nden"},
    {Kind::Noun, u"la le yla yle ca ce ça çe ki daki deki"},
    {Kind::Both, u"dır dir dur dür tır tir tur tür"},
    // the aorist and its negative, the present, the pasts, the future and the mood of need
    {Kind::Verb, u"r ır ir ur ür ar er maz mez yor ıyor iyor uyor üyor dı di du dü tı ti tu tü mış miş muş müş"},
    {Kind::Participle, u"acak ecek yacak yecek"},
    {Kind::Verb, u"malı meli"},
    // the passive, the negative and the ability written between a stem and its ending
    {Kind::Verb, u"ıl il ul ül"},
    {Kind::Participle, u"ma me"},
    {Kind::Verb, u"abil ebil yabil yebil"},
    // participles and verbal nouns
    {Kind::Participle, u"an en yan yen arak erek yarak yerek ması mesi dık dik duk dük"},
    // persons
    {Kind::Verb, u"sın sin sun sün ız iz uz üz"},
    {Kind::Person, u"m n k"},
};

constexpr View kTurkishVowels = u"aeıioöuü";
constexpr View kTurkishBackVowels = u"aıou";
// A stem keeps at least this many letters, one of them a vowel.
constexpr std::size_t kShortestTurkishStem = 2;
constexpr int kMostTurkishEndings = 4;
constexpr std::size_t kMostTurkishStems = 24;

bool has_vowel(View word) {
    return std::ranges::any_of(word, [](char16_t letter) { return has(kTurkishVowels, letter); });
}

// A verb is listed with -mak or -mek, as its last vowel has it.
Word turkish_infinitive(View stem) {
    const auto last_vowel =
        std::ranges::find_if(stem.rbegin(), stem.rend(), [](char16_t letter) { return has(kTurkishVowels, letter); });
    const bool back = last_vowel != stem.rend() && has(kTurkishBackVowels, *last_vowel);
    return Word(stem) + (back ? u"mak" : u"mek");
}

// A stem's last consonant softens before an ending that begins with a vowel: kitabı is kitap, çocuğu çocuk.
char16_t hardened(char16_t letter) {
    switch (letter) {
        case u'b': return u'p';
        case u'c': return u'ç';
        case u'd': return u't';
        case u'ğ': return u'k';
        case u'g': return u'k';
        default: return 0;
    }
}

struct Stem {
    Word text;
    bool of_verb = false;   // a verb's ending was taken off it
    bool of_noun = false;   // a noun's ending was
    bool softened = false;  // an ending that began with a vowel followed it
};

// `after_verb`: the ending taken off last was no noun's; `after_person`: it was a person's, and a tense must come.
void collect_turkish_stems(View word, int depth, bool after_verb, bool after_person, std::vector<Stem>& stems) {
    if (depth == kMostTurkishEndings) return;
    for (const auto& [kind, endings] : kTurkishEndings)
        for (const View ending : endings) {
            if (word.size() < ending.size() + kShortestTurkishStem || !word.ends_with(ending)) continue;
            const bool verbal = kind == Kind::Verb || kind == Kind::Person;
            if ((verbal && !after_verb) || (after_person && kind != Kind::Verb)) continue;
            // A word in -lar or -ler is a plural before it is a verb in -la or -le: dosyalar is files.
            if (ending == u"r" && (word.ends_with(u"lar") || word.ends_with(u"ler"))) continue;
            const View rest = word.substr(0, word.size() - ending.size());
            if (!has_vowel(rest)) continue;
            if (kind == Kind::Person) {
                collect_turkish_stems(rest, depth + 1, true, true, stems);
                continue;
            }
            auto stem = std::ranges::find(stems, rest, &Stem::text);
            const bool is_new = stem == stems.end();
            if (is_new) stem = stems.insert(stems.end(), Stem{.text = Word(rest)});
            const bool of_verb = kind == Kind::Verb || kind == Kind::Participle;
            (of_verb ? stem->of_verb : stem->of_noun) = true;
            stem->softened = stem->softened || has(kTurkishVowels, ending.front());
            if (is_new) collect_turkish_stems(rest, depth + 1, kind != Kind::Noun, false, stems);
        }
}

// How many letters a candidate keeps of the word.
std::size_t kept_of(View word, View candidate) {
    const auto [in_word, in_candidate] = std::ranges::mismatch(word, candidate);
    return static_cast<std::size_t>(in_word - word.begin());
}

// ---- Dutch ----

constexpr View kDutchVowels = u"aeiouy";

bool is_dutch_vowel(char16_t letter) {
    return has(kDutchVowels, letter);
}

// The spellings of one stem before an ending that begins with a vowel, as they may be listed: a long vowel is
// written once in an open syllable (maak maken), a short one doubles the consonant after it (zet zetten), and f and
// s voice (leef leven, reis reizen).
void add_with_ending(Candidates& out, View stem, View ending) {
    if (stem.size() < 2) return;
    const char16_t last = stem.back();
    const char16_t before = stem[stem.size() - 2];
    const Word plain = Word(stem) + Word(ending);
    if (stem.size() >= 3 && !is_dutch_vowel(last) && before == stem[stem.size() - 3] && is_dutch_vowel(before)) {
        const Word open_syllable(stem.substr(0, stem.size() - 2));
        if (last == u'f') out.add(open_syllable + u'v' + Word(ending));  // leef leven
        if (last == u's') out.add(open_syllable + u'z' + Word(ending));  // lees lezen
        out.add(open_syllable + last + Word(ending));
    }
    out.add(plain);
    if (!is_dutch_vowel(last) && is_dutch_vowel(before) && (stem.size() < 3 || !is_dutch_vowel(stem[stem.size() - 3])))
        out.add(Word(stem) + last + Word(ending));
    if (last == u'f') out.add(Word(stem.substr(0, stem.size() - 1)) + u'v' + Word(ending));
    if (last == u's') out.add(Word(stem.substr(0, stem.size() - 1)) + u'z' + Word(ending));
}

// The singular of a plural: -en off, with a doubled consonant made single (katten kat), a voiced one unvoiced
// (brieven brief, huizen huis) and a vowel of an open syllable doubled (bomen boom); -heden is -heid; -s and -'s off.
void add_dutch_singulars(Candidates& out, View word) {
    if (word.ends_with(u"heden")) out.add(Word(word.substr(0, word.size() - 5)) + u"heid");
    if (word.size() >= 5 && word.ends_with(u"en")) {
        const View stem = word.substr(0, word.size() - 2);
        const char16_t last = stem.back();
        const char16_t before = stem[stem.size() - 2];
        if (last == before && !is_dutch_vowel(last)) out.add(stem.substr(0, stem.size() - 1));
        out.add(stem);
        if (last == u'v') out.add(Word(stem.substr(0, stem.size() - 1)) + u'f');
        if (last == u'z') out.add(Word(stem.substr(0, stem.size() - 1)) + u's');
        if (!is_dutch_vowel(last) && is_dutch_vowel(before) && stem.size() >= 3 &&
            !is_dutch_vowel(stem[stem.size() - 3]))
            out.add(Word(stem.substr(0, stem.size() - 1)) + before + last);
    }
    if (word.size() >= 4 && word.ends_with(u"'s")) out.add(word.substr(0, word.size() - 2));
    if (word.size() >= 4 && word.ends_with(u's')) out.add(word.substr(0, word.size() - 1));
}

// How a strong verb's vowel in its participle differs from that of its infinitive: gevonden vinden, geschreven
// schrijven, gekozen kiezen, gebogen buigen, genomen nemen.
struct VowelChange {
    View participle;
    View infinitive;
};
constexpr VowelChange kStrongVowels[] = {
    {u"o", u"i"}, {u"o", u"ie"}, {u"o", u"ui"}, {u"o", u"e"}, {u"e", u"ij"}, {u"e", u"i"}, {u"a", u"e"},
};

// The separable prefixes that stand before the ge of a participle: aangemaakt is aanmaken.
constexpr View kDutchSeparablePrefixes[] = {u"aan", u"af",   u"bij",  u"door", u"in",   u"mee",
                                            u"na",  u"om",   u"op",   u"over", u"toe",  u"terug",
                                            u"uit", u"vast", u"voor", u"weg",  u"samen"};

// The prefixes that take no ge in a participle: bereikt is bereiken, verboden verbieden, ontdekt ontdekken.
constexpr View kDutchUnstressedPrefixes[] = {u"be", u"ver", u"ont", u"her", u"er"};

// The infinitive of a participle without its ge: strong (-en, with its vowel changed) or weak (-d, -t).
void add_dutch_infinitives(Candidates& out, View prefix, View participle) {
    const Word front(prefix);
    if (participle.size() >= 4 && participle.ends_with(u"en")) {
        const View stem = participle.substr(0, participle.size() - 2);
        out.add(front + Word(participle));
        const std::size_t vowel = stem.find_last_of(kDutchVowels);
        if (vowel != View::npos && vowel > 0)
            for (const VowelChange& change : kStrongVowels) {
                if (stem.substr(vowel, change.participle.size()) != change.participle) continue;
                // A vowel written twice is one long vowel: gelopen is lopen, not a change.
                if (is_dutch_vowel(stem[vowel - 1])) continue;
                const Word changed = Word(stem.substr(0, vowel)) + Word(change.infinitive) +
                                     Word(stem.substr(vowel + change.participle.size()));
                add_with_ending(out, front + changed, u"en");
            }
    }
    // A stem that ends in d or t takes no second one: gezet is zetten, geland landen.
    if (participle.size() >= 3 && (participle.ends_with(u'd') || participle.ends_with(u't'))) {
        add_with_ending(out, front + Word(participle.substr(0, participle.size() - 1)), u"en");
        add_with_ending(out, front + Word(participle), u"en");
    }
}

// A participle's ge, with the dieresis that marks a vowel after it: geïnstalleerd.
void add_dutch_participle(Candidates& out, View prefix, View word) {
    if (word.size() < 5 || !word.starts_with(u"ge")) return;
    Word rest(word.substr(2));
    if (rest.front() == u'ï') rest.front() = u'i';
    if (rest.front() == u'ë') rest.front() = u'e';
    add_dutch_infinitives(out, prefix, rest);
}

}  // namespace

std::vector<std::u16string> turkish_stems(std::u16string_view lowered, const std::vector<std::u16string>& bases) {
    std::vector<Stem> stems;
    collect_turkish_stems(lowered, 0, true, false, stems);
    // Longest first, but a plural after its singular, which dictionaries that list both give as the word: insanlara
    // is insan before insanlar.
    const auto rank = [](const Stem& stem) {
        const bool plural = stem.text.size() >= 3 + kShortestTurkishStem &&
                            (stem.text.ends_with(u"lar") || stem.text.ends_with(u"ler"));
        return plural ? 2 * (stem.text.size() - 3) - 1 : 2 * stem.text.size();
    };
    std::ranges::stable_sort(stems, std::greater{}, rank);
    if (stems.size() > kMostTurkishStems) stems.resize(kMostTurkishStems);

    struct Ranked {
        Word form;
        std::size_t kept;
    };
    // The stems keep their order, longest first (dizinin is dizin before diz; aksırmanız aksırma, sneezing, before
    // aksırmak), each as a verb where a verb's ending left it. But a stem that only a verb's ending left is a verb's,
    // and the word that its letters may spell comes after all the others: gösterir is göstermek before gösteri (a
    // show), though "gösteri" keeps more of it.
    std::vector<Ranked> ranked;
    std::vector<Word> verb_stems_as_words;
    for (const Stem& stem : stems) {
        const std::size_t kept = stem.text.size();
        if (stem.of_verb) ranked.push_back({turkish_infinitive(stem.text), kept});
        Word hard = stem.text;
        if (stem.softened && hardened(hard.back())) hard.back() = hardened(hard.back());
        for (const Word& word : {stem.text, hard}) {
            if (stem.of_noun)
                ranked.push_back({word, kept});
            else
                verb_stems_as_words.push_back(word);
        }
    }
    // A base of the spelling dictionary goes after the stems that keep as many of the word's letters.
    for (const Word& base : bases) {
        const std::size_t kept = kept_of(lowered, base);
        const auto after = std::ranges::find_if(ranked, [&](const Ranked& stem) { return stem.kept < kept; });
        ranked.insert(after, {base, kept});
    }
    Candidates out(lowered);
    for (const Ranked& stem : ranked) out.add(stem.form);
    for (const Word& word : verb_stems_as_words) out.add(word);
    return std::move(out).take();
}

std::vector<std::u16string> dutch_bases(std::u16string_view lowered) {
    Candidates out(lowered);
    add_dutch_singulars(out, lowered);
    add_dutch_participle(out, {}, lowered);
    for (const View prefix : kDutchSeparablePrefixes)
        if (lowered.starts_with(prefix)) add_dutch_participle(out, prefix, lowered.substr(prefix.size()));
    for (const View prefix : kDutchUnstressedPrefixes)
        if (lowered.size() >= prefix.size() + 3 && lowered.starts_with(prefix))
            add_dutch_infinitives(out, prefix, lowered.substr(prefix.size()));
    return std::move(out).take();
}

}  // namespace pg::ocr
