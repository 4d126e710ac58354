/*
 * Spells out the inflected forms of Finnish words and hands each to a callback. For a lemma, the
 * ending selects a noun pattern and a verb pattern; each pattern derives stems, changes their
 * consonants between strong and weak grade where needed, and joins them to lists of endings whose
 * vowels are fitted to the word. A second entry point starts from a word that already has a local
 * case ending and swaps that ending for others. Nothing removes duplicates, so a callback may see
 * the same form more than once. The lemmas themselves are collected separately from two
 * dictionaries.
 */
#include <algorithm>
#include <set>

#include "base/unicode.h"
#include "ocr/lexicon/suffix_tables.h"
#include "tools/data/lexicon/lists.h"

// A word's class is guessed from its ending, so some of the forms made here are not Finnish. They cost only space:
// what matters is that real forms are known, and are not corrected into other words.
namespace pg::data {
namespace {

using ocr::suffixes::Endings;

// Pairs of strong and weak grade. The first match wins, so the longer pairs must come before the
// single letters. Pairs with equal sides shield a cluster from those: "lasku" stays "lasku-"
// because "sk" matches before "k" can vanish.
constexpr std::pair<WordView, WordView> kGradation[] = {{u"kk", u"k"},  {u"pp", u"p"},  {u"tt", u"t"},  {u"nk", u"ng"},
                                                        {u"mp", u"mm"}, {u"nt", u"nn"}, {u"lt", u"ll"}, {u"rt", u"rr"},
                                                        {u"sk", u"sk"}, {u"st", u"st"}, {u"tk", u"tk"}, {u"sp", u"sp"},
                                                        {u"t", u"d"},   {u"p", u"v"},   {u"k", u""}};

bool is_vowel(char16_t letter) {
    return WordView(u"aeiouyäö").find(letter) != WordView::npos;
}

// The count must not exceed the length: the subtraction would wrap and the whole word would come
// back.
Word without_last(WordView word, std::size_t count) {
    return Word(word.substr(0, word.size() - count));
}

// "katu" gives "kadu-", as in "kadulla".
Word weak_grade(const Word& stem) {
    const Word consonants = without_last(stem, 1);
    for (const auto& [strong, weak] : kGradation) {
        if (consonants.ends_with(strong)) return without_last(consonants, strong.size()).append(weak) + stem.back();
    }
    return stem;
}

// "osoite" gives "osoitte-", as in "osoitteen".
Word strong_grade(const Word& stem) {
    const Word consonants = without_last(stem, 1);
    // Only two-letter weak grades are looked up, as in "hamma-" to "hampa-". A lone "v" or a
    // vanished "k" leaves too little to tell that there was a change.
    for (const auto& [strong, weak] : kGradation) {
        if (weak.size() == 2 && consonants.ends_with(weak))
            return without_last(consonants, 2).append(strong) + stem.back();
    }
    if (consonants.ends_with(u'd')) return without_last(consonants, 1) + u't' + stem.back();
    const bool doubles = WordView(u"kpt").find(consonants.back()) != WordView::npos;
    return doubles ? consonants + consonants.back() + stem.back() : stem;
}

class Inflector {
public:
    Inflector(WordView lemma, const std::function<void(WordView)>& visit) : lemma_(lemma), visit_(visit) {
        // The last vowel that is not neutral decides, so a compound follows its final part. "e"
        // and "i" are skipped, and a word with no others, such as "tie", takes front vowels.
        const std::size_t last = lemma.find_last_of(u"aouäöy");
        has_back_vowels_ = last != WordView::npos && WordView(u"aou").find(lemma[last]) != WordView::npos;
    }

    void decline() {
        // The first matching branch wins, so the special endings in "s" must be tested before the
        // plain "s". A lemma that fits no branch gets no noun forms.
        const char16_t last = lemma_.back();
        if (lemma_.ends_with(u"nen")) {
            consonant_stem(cut(3) + u"se", cut(3) + u"s");
        } else if (lemma_.ends_with(u"uus") || lemma_.ends_with(u"yys") || lemma_.ends_with(u"eus") ||
                   lemma_.ends_with(u"eys")) {
            singular(cut(1) + u"te", cut(1) + u"de");
            add(cut(1), u"tta");
            plural(cut(1) + u"ksi", cut(1) + u"ksi", u"a en in");
        } else if (lemma_.ends_with(u"as") || lemma_.ends_with(u"äs")) {
            long_vowel_stem(strong_grade(cut(1)), u"ta");
        } else if (last == u's') {
            consonant_stem(cut(1) + u"kse", lemma_);
        } else if (lemma_.ends_with(u"in")) {
            consonant_stem(cut(1) + u"me", lemma_);
        } else if (last == u'e' && !is_vowel(lemma_[lemma_.size() - 2])) {
            long_vowel_stem(strong_grade(lemma_), u"tta");
        } else if (is_vowel(last) && is_vowel(lemma_[lemma_.size() - 2]) && lemma_[lemma_.size() - 2] != u'i') {
            add(lemma_, u"n t ssa sta lla lta lle ksi na ta a");
        } else if (is_vowel(last)) {
            vowel_stem();
        }
    }

    void conjugate() {
        const auto ends = [&](const Endings& endings) {
            return std::ranges::any_of(endings, [&](WordView ending) { return lemma_.ends_with(ending); });
        };
        if (ends(u"aa ää ua yä oa öä ea eä ia iä")) {
            const Word stem = cut(1);
            verb(stem, weak_grade(stem), stem + u"n");
            // The past tense "i" replaces these vowels but follows others: "lukea" gives "luki"
            // and, from the weak stem "lue-", "luin", while "sanoa" gives "sanoi".
            const bool loses_vowel = WordView(u"aäei").find(stem.back()) != WordView::npos;
            add((loses_vowel ? cut(2) : stem) + u"i", u"- vat si");
            add(loses_vowel ? without_last(weak_grade(stem), 1) : weak_grade(stem), u"in it imme");
            const bool takes_e = stem.back() == u'a' || stem.back() == u'ä';
            passive((takes_e ? without_last(weak_grade(stem), 1) + u'e' : weak_grade(stem)) + u't', u"t");
        } else if (ends(u"oida öidä")) {
            verb(cut(2), cut(2), cut(2) + u"n");
            passive(cut(1), u"");
        } else if (ends(u"lla llä sta stä")) {
            // Longer verbs in "-ella" return to the strong grade: "ajatella" gives "ajattele-",
            // while "tulla" gives just "tule-". The participle doubles the consonant instead, as
            // in "ajatellut".
            const Word stem = (ends(u"ella ellä") && lemma_.size() > 6 ? strong_grade(cut(3)) + u'l' : cut(2)) + u'e';
            verb(stem, stem, cut(2) + lemma_[lemma_.size() - 3]);
            add(without_last(stem, 1), u"i in ivat isi");
            add(cut(2), u"tiin tu tava");
            add(lemma_, u"an");
        } else if (ends(u"ata ätä ota ötä uta ytä")) {
            // "hypätä" has the strong stem "hyppä-" in "hyppään", but keeps the weak one in
            // "hypännyt" and "hypätään".
            const Word stem = strong_grade(cut(2));
            add(stem, u"a an at amme avat ava amaan aminen amisen si sin sivat aisi");
            add(cut(2), u"nnut nneet");
            passive(cut(1), u"t");
        }
    }

    // Every ending tested here has three letters, which is why the vowel before it is at size - 4
    // and cut(3) removes it. The word itself is among the results.
    void exchange_local_case() {
        const auto has_ending = [&](WordView ending) {
            return lemma_.ends_with(ending) && is_vowel(lemma_[lemma_.size() - 4]);
        };
        if (std::ranges::any_of(Endings(u"ssa ssä sta stä lla llä lta ltä lle ksi"), has_ending)) {
            add(cut(3), u"n ssa sta lla lta lle ksi");
        }
    }

private:
    Word cut(std::size_t count) const { return without_last(lemma_, count); }

    // Endings are written with back vowels.
    void add(const Word& stem, const Endings& endings) {
        for (const WordView ending : endings) {
            Word form = stem;
            for (const char16_t letter : ending) {
                // Positions in "aou" match those in "äöy": for "kylä", the "a" of "ssa" is at 0
                // and becomes "ä", giving "kylässä".
                const std::size_t back = has_back_vowels_ ? WordView::npos : WordView(u"aou").find(letter);
                form += back == WordView::npos ? letter : u"äöy"[back];
            }
            visit_(form);
        }
    }

    // With "katu" and "kadu" this gives "kadun" and "kadussa", but "katuna", and "katuun" with its
    // last vowel doubled.
    void singular(const Word& strong, const Word& weak) {
        add(weak, u"n t ssa sta lla lta lle ksi");
        add(strong, u"na ni nsa");
        add(strong + strong.back(), u"n");
    }

    void plural(const Word& strong, const Word& weak, const Endings& strong_endings) {
        add(weak, u"ssa sta lla lle ksi");
        add(strong, strong_endings);
    }

    // For "nainen" the stems are "naise" and "nais": "naisen" comes from the first, "naista" from
    // the second, and the plural "naisia" from "naisi-".
    void consonant_stem(const Word& stem, const Word& bare) {
        singular(stem, stem);
        add(bare, u"ta ten");
        const Word many = without_last(stem, 1) + u'i';
        plural(many, many, u"a en in");
    }

    void long_vowel_stem(const Word& stem, const Endings& partitive) {
        add(stem + stem.back(), u"n t ssa sta lla lta lle ksi na seen");
        // The partitive is built on the unchanged lemma: "osoitetta" beside "osoitteen",
        // "hammasta" beside "hampaan".
        add(lemma_, partitive);
        plural(stem + u'i', stem + u'i', u"ta den siin");
    }

    void vowel_stem() {
        const char16_t last = lemma_.back();
        singular(lemma_, weak_grade(lemma_));
        add(lemma_, u"a");
        const Word weak = without_last(weak_grade(lemma_), 1);
        if (last == u'i') {
            add(cut(1), u"ien eja");
            plural(cut(1) + u"ei", weak + u"ei", u"hin");
        } else if (last == u'a' || last == u'ä') {
            plural(cut(1) + u'i', weak + u'i', u"a en in");
            // The ending does not tell whether a word in "a" has its plural in "i" or "oi", so
            // both are made: "koiria" needs the first, "kaloja" the second.
            if (last == u'a') add(cut(1), u"oja ojen oihin");
            if (last == u'a') add(weak, u"oissa oista oita oiden");
        } else {
            add(lemma_, u"ja jen");
            plural(lemma_ + u'i', weak + last + u'i', u"hin ta den");
        }
    }

    void verb(const Word& strong, const Word& weak, const Word& participle) {
        add(weak, u"- n t mme tte");
        add(strong + strong.back(), u"-");
        add(strong, u"vat va van via maan massa malla minen misen mista");
        add(participle, u"ut eet een");
    }

    // The past passive doubles the "t": "luet-" gives "luetaan" and "luettiin". With an empty
    // doubling, the last letter becomes "t" instead: "void-" gives "voidaan" and "voitiin".
    void passive(const Word& stem, WordView doubling) {
        add(stem, u"aan");
        add(doubling.empty() ? without_last(stem, 1) + u't' : stem + Word(doubling), u"iin u ava essa");
    }

    Word lemma_;
    // Held by reference, so the callback must outlive the inflector.
    const std::function<void(WordView)>& visit_;
    bool has_back_vowels_;
};

}  // namespace

std::vector<Word> finnish_lemmas() {
    std::set<Word> lemmas;
    const std::string index = read_source("dictd/freedict-fin-eng.index");
    for (const std::string_view line : lines_of(index)) lemmas.insert(to_utf16(line.substr(0, line.find('\t'))));

    // In the other direction, the line after an entry's heading holds its translations.
    const std::string entries = read_source("dictd/freedict-eng-fin.dict.dz");
    bool follows_heading = false;
    for (const std::string_view line : lines_of(entries)) {
        if (follows_heading) {
            for (const std::string_view translation : split(line, ",")) {
                const auto words = split(translation, " ");
                if (words.size() == 1) lemmas.insert(folded(to_utf16(words[0]), ocr::Language::Finnish));
            }
        }
        // Set after the line is handled, so that it applies to the next line only.
        follows_heading = line.ends_with('>');
    }
    return {lemmas.begin(), lemmas.end()};
}

void for_each_finnish_case_like(WordView word, const std::function<void(WordView)>& visit) {
    // Six letters leave at least three before the case ending.
    if (word.size() >= 6) Inflector(word, visit).exchange_local_case();
}

void for_each_finnish_form(WordView lemma, const std::function<void(WordView)>& visit) {
    // The patterns look back from the end of the lemma without checking its length, so shorter
    // ones must stop here; they yield no forms at all.
    if (lemma.size() < 4) return;
    Inflector inflector(lemma, visit);
    // Both run because the part of speech is unknown: the verb "lukea" is also declined like a
    // noun, giving "lukeassa".
    inflector.decline();
    inflector.conjugate();
}

}  // namespace pg::data
