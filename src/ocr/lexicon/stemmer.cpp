/*
 * Finds the root of an inflected word by taking endings off, and sometimes putting others on,
 * until the caller's word test accepts the result. `stemByLanguage` checks the length, lowers the
 * word and hands both spellings to a `Stemmer`, which runs the rules of one language. Some rules
 * walk tables of endings, others are written out as code. The first form accepted ends the search,
 * so the order of rules, tables and endings decides between several possible roots.
 */
#include <algorithm>
#include <span>

#include "ocr/lexicon/letter_case.h"
#include "ocr/lexicon/morphology.h"
#include "ocr/lexicon/suffix_tables.h"
#include "ocr/lexicon/word_buffer.h"

namespace pg::ocr {
namespace {

bool is_one_of(char16_t letter, std::u16string_view letters) {
    return letters.find(letter) != std::u16string_view::npos;
}

// The first match in table order, not the longest: where one ending is the tail of another, the
// longer is found only if it is listed first.
std::optional<std::u16string_view> first_ending_of(std::u16string_view word, const suffixes::Endings& endings) {
    const auto* found = std::ranges::find_if(endings, [&](auto ending) { return word.ends_with(ending); });
    return found == endings.end() ? std::nullopt : std::optional(*found);
}

// `count` must not exceed the word's length: the difference would wrap and the whole word come
// back uncut.
std::u16string_view without_last(std::u16string_view word, std::size_t count) {
    return word.substr(0, word.size() - count);
}

// One word's way through its language's rules. Each rule answers whether it reached a listed form, which is then
// the root. Endings are tested in lower case; most forms are cut from the word as given, and so keep its capitals.
class Stemmer {
public:
    // Keeps views and a reference, so what they refer to must outlive the object. Endings are
    // measured in `lowered` and mostly cut from `word`, so the two must correspond unit for unit.
    Stemmer(std::u16string_view word, std::u16string_view lowered, RuleSet rules, const WordTest& is_word)
        : word_(word), lowered_(lowered), rules_(rules), is_word_(is_word) {}

    std::optional<std::u16string> run(Language language) {
        if (!reaches_root(language)) return std::nullopt;
        // Every rule that succeeds ends in `is_listed`, so the accepted form is still in `form_`.
        return std::u16string(form_.view());
    }

private:
    bool reaches_root(Language language) {
        using namespace suffixes;
        switch (language) {
            case Language::English: return english();
            case Language::French: return groups(kFrench) || french_elision();
            case Language::German: return german_adjective() || groups(kGermanVerb);
            case Language::Dutch: return dutch();
            case Language::Italian: return italian_first_conjugation() || groups(kItalianOtherConjugations);
            case Language::Spanish: return groups(kSpanish);
            case Language::Swedish: return groups(kSwedish);
            case Language::Portuguese: return groups(kPortugueseParticiples) || portuguese_conjugations();
            case Language::Norwegian: return groups(kNorwegian);
            case Language::Danish: return groups(kDanish);
            case Language::Finnish: return finnish();
            case Language::Hungarian: return replacements(kHungarian);
            case Language::Slovak: return replacements(kSlovak);
            default: return false;
        }
    }

    std::size_t length() const { return word_.size(); }

    bool ends(std::u16string_view ending, std::size_t shortest_word = 0) const {
        return length() >= shortest_word && lowered_.ends_with(ending);
    }

    bool is_listed(std::u16string_view stem, std::u16string_view addition = {}, WordCategoryBits mask = kAnyCategory) {
        form_ = WordBuffer(stem, addition);
        return is_word_(form_.view(), mask);
    }

    bool cut(std::size_t count, WordCategoryBits mask, std::u16string_view addition = {}) {
        return is_listed(without_last(word_, count), addition, mask);
    }

    bool groups(std::span<const suffixes::Group> table) {
        for (const suffixes::Group& group : table) {
            for (const std::u16string_view ending : group.endings) {
                // The minimum is for the whole word: an ending of 3 letters with a shortest stem
                // of 2 needs 5 letters.
                if (!ends(ending, ending.size() + group.shortest_stem)) continue;
                for (const std::u16string_view addition : group.additions) {
                    if (cut(ending.size(), kAnyCategory, addition)) return true;
                }
            }
        }
        return false;
    }

    bool replacements(std::span<const suffixes::Replacement> table) {
        return std::ranges::any_of(table, [&](const suffixes::Replacement& rule) {
            // Only the first matching ending of a rule is tried; if its form is not listed, the
            // next rule has its turn.
            const auto ending = first_ending_of(lowered_, rule.endings);
            return ending && is_listed(without_last(lowered_, ending->size()), rule.replacement);
        });
    }

    // "stopped", "bigger", "running"
    bool english_doubled_letter(std::size_t ending_length, WordCategoryBits mask) {
        const std::u16string_view stem = without_last(lowered_, ending_length);
        return stem.size() >= 3 && stem.back() == stem[stem.size() - 2] && cut(ending_length + 1, mask);
    }

    // The endings that begin with "e": "tried", "walked", "hoped".
    bool english_e_ending(std::u16string_view ending, WordCategoryBits mask) {
        if (!ends(ending)) return false;
        const std::u16string_view stem = without_last(lowered_, ending.size());
        // Tried becomes try and walked walk; baked fails as bak and then keeps its e as bake. A
        // doubled letter goes first, so called is tried as cal before call.
        return english_doubled_letter(ending.size(), mask) ||
               (stem.size() >= 2 && stem.back() == u'i' && cut(ending.size() + 1, mask, u"y")) ||
               cut(ending.size(), mask) || cut(ending.size() - 1, mask);
    }

    bool english() {
        constexpr WordCategoryBits kNounOrVerb = kNoun | kVerb;
        if (length() < 3) return false;
        const bool is_negated = lowered_.starts_with(u"un");

        if (ends(u"ies", 4) && cut(3, kNounOrVerb, u"y")) return true;
        // A rule that fails falls through to the next: makes is tried as mak here, and as make
        // once only the s is cut.
        if (ends(u"es") && cut(2, kNounOrVerb)) return true;
        if (ends(u"s") && cut(1, kNounOrVerb)) return true;
        // Only adjectives count for -er, so bigger gives big, but teacher is not reduced to the
        // verb teach.
        if (english_e_ending(u"ed", kNounOrVerb) || english_e_ending(u"er", kAdjective)) return true;
        if (ends(u"ly") && cut(2, kAdjective)) return true;
        if (length() >= 5 && english_e_ending(u"est", kAdjective)) return true;
        // Adding e comes before the bare stem: hoping gives hope, though hop is a word as well.
        if (ends(u"ing", 5) &&
            (english_doubled_letter(3, kNounOrVerb) || cut(3, kNounOrVerb, u"e") || cut(3, kNounOrVerb))) {
            return true;
        }
        // Six letters leave at least two before the ending, so that taking off un stays in range.
        if (ends(u"able", 6) &&
            (cut(4, kAdjective) || (is_negated && is_listed(without_last(word_, 4).substr(2), {}, kAdjective)))) {
            return true;
        }
        if ((ends(u"ness", 6) || ends(u"less", 6)) && cut(4, kNounOrVerb | kAdjective)) return true;
        if (length() >= 4 && is_negated && is_listed(word_.substr(2), {}, kAdjective)) return true;
        // Two characters go in both cases: dog's and dogs' each give dog.
        return (ends(u"'s", 5) || ends(u"s'", 5)) && cut(2, kNoun);
    }

    bool french_elision() {
        const std::u16string_view elided = rules_ == RuleSet::Recognizer ? u"djln" : u"dl";
        // The length is tested first, so that both letters can be indexed; l'eau gives eau.
        return length() >= 4 && is_one_of(lowered_[0], elided) && lowered_[1] == u'\'' && is_listed(word_.substr(2));
    }

    bool german_adjective() {
        // The ending is only a test: whatever its length, one letter is cut.
        return length() >= 3 && first_ending_of(lowered_, suffixes::kGermanAdjective) && cut(1, kAnyCategory);
    }

    bool italian_first_conjugation() {
        return rules_ == RuleSet::Recognizer ? groups(suffixes::kItalianFirstConjugationOfRecognizer)
                                             : groups(suffixes::kItalianFirstConjugationOfEngine);
    }

    bool portuguese_conjugations() {
        using suffixes::Conjugation;
        for (const Conjugation& conjugation : suffixes::kPortugueseConjugations) {
            for (std::size_t column = 0; column < Conjugation::kColumns; ++column) {
                const bool is_short_column = rules_ == RuleSet::Engine && column == Conjugation::kColumns - 1;
                for (std::size_t row = 0; row < Conjugation::kRows - (is_short_column ? 1 : 0); ++row) {
                    const std::u16string_view ending = conjugation.endings[row][column];
                    if (ends(ending) &&
                        is_listed(without_last(lowered_, ending.size()), conjugation.infinitives[column])) {
                        return true;
                    }
                }
            }
        }
        return false;
    }

    // The stem has at least three letters.
    bool dutch_infinitive(std::u16string_view stem) {
        const auto is_vowel = [](char16_t letter) { return is_one_of(letter, u"aeiou"); };
        const char16_t last = stem.back();
        const char16_t second_last = stem[stem.size() - 2];
        // Each case returns, so just one infinitive is tried for a stem. Skiet comes here as skie
        // and gives skiën.
        if (stem.ends_with(u"ie")) return is_listed(without_last(stem, 1), u"ën");
        if (is_vowel(last)) return is_listed(stem, u"en");
        if (last == second_last) return is_listed(without_last(stem, 1), u"en");
        // The voiced letter returns before the ending: schrijf gives schrijven, and by the next
        // line reis gives reizen.
        if (last == u'f') return is_listed(without_last(stem, 1), u"ven");
        if (last == u's') return is_listed(without_last(stem, 1), u"zen");
        // Of two vowels before the last letter the second is dropped: maak becomes mak, then
        // maken. The temporary buffer lives until `is_listed` has returned.
        if (is_vowel(second_last) && is_vowel(stem[stem.size() - 3])) {
            return is_listed(WordBuffer(without_last(stem, 2), stem.substr(stem.size() - 1)).view(), u"en");
        }
        return is_listed(stem, u"en");
    }

    bool dutch() {
        // The least lengths here and below leave the three letters that `dutch_infinitive`
        // indexes: 4 - 1, 5 - 2, 6 - 3, and 6 - 1 - 2 for participles such as gemaakt, which gives
        // maak and then maken.
        if (ends(u"t", 4) && dutch_infinitive(without_last(lowered_, 1))) return true;
        if ((ends(u"de", 5) || ends(u"te", 5)) && dutch_infinitive(without_last(lowered_, 2))) return true;
        if ((ends(u"den", 6) || ends(u"ten", 6)) && dutch_infinitive(without_last(lowered_, 3))) return true;
        const bool is_participle = lowered_.starts_with(u"ge") && (ends(u"d", 6) || ends(u"t", 6));
        return is_participle && dutch_infinitive(without_last(lowered_, 1).substr(2));
    }

    bool finnish() {
        for (const auto& pass : suffixes::finnish::kPasses) {
            std::u16string_view stem = lowered_;
            for (const suffixes::Endings& endings : pass) {
                // Each table takes off one ending at most, and the next works on what is left, so
                // the tables must come in order from the end of the word inwards.
                if (const auto ending = first_ending_of(stem, endings)) stem.remove_suffix(ending->size());
            }
            // Only the fully stripped stem is tested, and a word that lost nothing is not its own
            // root. The next pass begins again with the whole word.
            if (stem.size() < length() && is_listed(stem)) return true;
        }
        return false;
    }

    std::u16string_view word_;
    std::u16string_view lowered_;
    RuleSet rules_;
    const WordTest& is_word_;
    WordBuffer form_;  // The form tried last.
};

std::size_t longest_stemmed_word(Language language, RuleSet rules) {
    if (rules == RuleSet::Engine) return 29;
    if (language == Language::English) return 30;
    return language == Language::Hungarian || language == Language::Slovak ? 36 : 40;
}

}  // namespace

std::optional<std::u16string> stemByLanguage(Language language, RuleSet rules, std::u16string_view word,
                                             const WordTest& is_word) {
    if (word.size() < 2 || word.size() > longest_stemmed_word(language, rules)) return std::nullopt;
    const LetterCase& letter_case =
        rules == RuleSet::Engine ? LetterCase::of_engine(language) : LetterCase::of_recognizer(language);
    // Kept in a variable because the `Stemmer` views its letters until `run` returns; the root
    // handed back is a string of its own.
    const WordBuffer lowered = WordBuffer::lowered(word, letter_case);
    return Stemmer(word, lowered.view(), rules, is_word).run(language);
}

}  // namespace pg::ocr
