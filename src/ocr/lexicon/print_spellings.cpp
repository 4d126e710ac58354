#include "ocr/lexicon/print_spellings.h"

#include <algorithm>

namespace pg::ocr {
namespace {

// Arabic writes "and" and "so" (و, ف), "with", "as" and "for" (ب, ك, ل) and the article (ال) as one word with the
// word they go with; "for the" (ل and ال) is written لل. What is left when they are taken off, outermost first:
// وبالكتاب gives بالكتاب, الكتاب and كتاب.
std::vector<std::u16string> arabic_words_inside(std::u16string_view word) {
    constexpr std::size_t kShortestWord = 2;
    std::vector<std::u16string> inner;
    const auto take_off = [&](std::size_t letters, std::u16string_view put_back = {}) {
        if (word.size() < letters + kShortestWord) return false;
        word.remove_prefix(letters);
        inner.push_back(std::u16string(put_back) + std::u16string(word));
        return true;
    };
    if (word.starts_with(u'و') || word.starts_with(u'ف')) take_off(1);
    if (word.starts_with(u"لل")) {
        if (take_off(2, u"ال")) inner.emplace_back(word);
        return inner;
    }
    if (word.starts_with(u'ب') || word.starts_with(u'ك') || word.starts_with(u'ل')) take_off(1);
    if (word.starts_with(u"ال")) take_off(2);
    return inner;
}

// Arabic print may mark short vowels and doubled letters, and stretch a word with tatweel; dictionaries list the
// letters alone.
std::u16string arabic_letters_of(std::u16string_view word) {
    constexpr char16_t kTatweel = u'ـ';
    // The marks run from the fathatan to the wavy hamza below, then the small alef above.
    constexpr char16_t kFirstMark = 0x064B, kLastMark = 0x065F, kSmallAlef = 0x0670;
    std::u16string letters;
    for (const char16_t letter : word)
        if (letter != kTatweel && letter != kSmallAlef && (letter < kFirstMark || letter > kLastMark))
            letters += letter;
    return letters;
}

// Print often leaves out the hamza of an alef that begins a word, after the article too: اسلام for إسلام, الاسلام
// for الإسلام. The word with the hamza above, then below.
std::vector<std::u16string> arabic_hamza_spellings(std::u16string_view word) {
    const std::size_t alef = word.starts_with(u"ال") && word.size() > 3 ? 2 : 0;
    if (word.size() < alef + 3 || word[alef] != u'ا') return {};
    std::vector<std::u16string> spellings;
    for (const char16_t with_hamza : {u'أ', u'إ'}) {
        std::u16string spelling(word);
        spelling[alef] = with_hamza;
        spellings.push_back(spelling);
    }
    return spellings;
}

// Each word inside an Arabic word, followed by its spellings with a hamza.
std::vector<std::u16string> arabic_words_with_hamza(std::vector<std::u16string> words) {
    std::vector<std::u16string> spellings;
    for (std::u16string& word : words) {
        std::vector<std::u16string> with_hamza = arabic_hamza_spellings(word);
        spellings.push_back(std::move(word));
        for (std::u16string& spelling : with_hamza) spellings.push_back(std::move(spelling));
    }
    return spellings;
}

// Whether the article stands in the word, after any particles: then they are surely particles, and the words inside
// are the word itself (بالمدرسة is المدرسة, though the rules' root is مدرس).
bool has_article(std::u16string_view letters, const std::vector<std::u16string>& inside) {
    return letters.starts_with(u"ال") ||
           std::ranges::any_of(inside, [](const std::u16string& inner) { return inner.starts_with(u"ال"); });
}

// The letters of the word, then with a hamza on its first alef, and the words inside it where it has the article.
std::vector<std::u16string> arabic_spellings(std::u16string_view word) {
    const std::u16string letters = arabic_letters_of(word);
    std::vector<std::u16string> spellings;
    if (letters != word) spellings.push_back(letters);
    for (std::u16string& spelling : arabic_hamza_spellings(letters)) spellings.push_back(std::move(spelling));
    if (std::vector<std::u16string> inside = arabic_words_inside(letters); has_article(letters, inside))
        for (std::u16string& inner : arabic_words_with_hamza(std::move(inside))) spellings.push_back(std::move(inner));
    return spellings;
}

// German capitals have no ß, and Swiss print never uses it; both write ss where dictionaries spell ß. The word
// with ß at each such place in turn, then at all of them.
std::vector<std::u16string> spellings_with_sharp_s(std::u16string_view lowered) {
    std::vector<std::u16string> spellings;
    std::u16string every(lowered);
    for (std::size_t at = lowered.find(u"ss"); at != std::u16string_view::npos; at = lowered.find(u"ss", at + 2)) {
        spellings.push_back(std::u16string(lowered.substr(0, at)) + u'ß' + std::u16string(lowered.substr(at + 2)));
        every.replace(every.find(u"ss"), 2, u"ß");
    }
    if (spellings.size() > 1) spellings.push_back(every);
    return spellings;
}

// Hindi print often leaves out the nukta, the dot that gives क ख ग ज ड ढ फ the sounds of Persian and English words
// (ज़ for ज), and some text writes those letters as single characters; dictionaries spell them as the letter and the
// sign. The word with the sign as a sign, without any, and with it under each such letter in turn.
std::vector<std::u16string> hindi_nukta_spellings(std::u16string_view word) {
    constexpr char16_t kNukta = u'़';
    constexpr std::u16string_view kTakesNukta = u"कखगजडढफ";
    // The single characters run from क़ to य़ in the order of these letters; they are given by code, as any text
    // editor that normalises would take them apart.
    constexpr char16_t kFirstWithNukta = 0x0958;
    constexpr std::u16string_view kLettersWithNukta = u"कखगजडढफय";
    std::vector<std::u16string> spellings;
    std::u16string spelled;
    for (const char16_t letter : word) {
        const bool is_single = letter >= kFirstWithNukta && letter < kFirstWithNukta + kLettersWithNukta.size();
        if (!is_single) {
            spelled += letter;
            continue;
        }
        spelled += kLettersWithNukta[letter - kFirstWithNukta];
        spelled += kNukta;
    }
    if (spelled != word) spellings.push_back(spelled);
    std::u16string without = spelled;
    std::erase(without, kNukta);
    if (without != spelled) spellings.push_back(without);
    for (std::size_t at = 0; at < without.size(); ++at)
        if (kTakesNukta.find(without[at]) != std::u16string_view::npos)
            if (std::u16string dotted = std::u16string(without).insert(at + 1, 1, kNukta); dotted != spelled)
                spellings.push_back(dotted);
    return spellings;
}

// Hindi writes a nasal before a consonant either as the anusvara (हिंदी, संबंध) or as the nasal of the consonant's
// class with a virama (हिन्दी, सम्बन्ध), and dictionaries mix the two. The word written the other way, at every such
// place.
std::vector<std::u16string> hindi_nasal_spellings(std::u16string_view word) {
    constexpr char16_t kAnusvara = u'ं', kVirama = u'्';
    // Each class of consonants, and its nasal.
    static constexpr std::pair<std::u16string_view, char16_t> kClasses[] = {
        {u"कखगघ", u'ङ'}, {u"चछजझ", u'ञ'}, {u"टठडढ", u'ण'}, {u"तथदध", u'न'}, {u"पफबभ", u'म'}};
    const auto nasal_before = [&](char16_t consonant) -> char16_t {
        for (const auto& [members, nasal] : kClasses)
            if (members.find(consonant) != std::u16string_view::npos || consonant == nasal) return nasal;
        return 0;
    };
    std::u16string with_nasals, with_anusvaras;
    for (std::size_t at = 0; at < word.size(); ++at) {
        const char16_t letter = word[at];
        const char16_t next = at + 1 < word.size() ? word[at + 1] : 0;
        const char16_t after_virama = at + 2 < word.size() ? word[at + 2] : 0;
        if (letter == kAnusvara && nasal_before(next)) {
            with_nasals += nasal_before(next);
            with_nasals += kVirama;
            with_anusvaras += letter;
        } else if (next == kVirama && after_virama && nasal_before(after_virama) == letter) {
            with_nasals += word.substr(at, 2);
            with_anusvaras += kAnusvara;
            ++at;
        } else {
            with_nasals += letter;
            with_anusvaras += letter;
        }
    }
    std::vector<std::u16string> spellings;
    if (with_nasals != word) spellings.push_back(std::move(with_nasals));
    if (with_anusvaras != word) spellings.push_back(std::move(with_anusvaras));
    return spellings;
}

// The word with its nukta spelt as print may spell it, then with its nasals written the other way.
std::vector<std::u16string> hindi_spellings(std::u16string_view word) {
    std::vector<std::u16string> spellings = hindi_nukta_spellings(word);
    for (std::u16string& spelling : hindi_nasal_spellings(word)) spellings.push_back(std::move(spelling));
    return spellings;
}

// Greek set in capitals shows neither the tonos nor the final sigma, so that its small letters are not the listed
// word: ΑΝΘΡΩΠΟΣ is άνθρωπος. The word with its final sigma, then with the tonos on each vowel in turn.
std::vector<std::u16string> greek_spellings_of_capitals(std::u16string_view lowered) {
    constexpr std::u16string_view kVowels = u"αεηιουω", kWithTonos = u"άέήίόύώ";
    if (lowered.empty() || lowered.find_first_of(kWithTonos) != std::u16string_view::npos) return {};
    std::u16string word(lowered);
    if (word.back() == u'σ') word.back() = u'ς';
    std::vector<std::u16string> spellings;
    if (word != lowered) spellings.push_back(word);
    for (std::size_t at = 0; at < word.size(); ++at)
        if (const std::size_t vowel = kVowels.find(word[at]); vowel != std::u16string_view::npos) {
            std::u16string stressed = word;
            stressed[at] = kWithTonos[vowel];
            spellings.push_back(stressed);
        }
    return spellings;
}

// The small vowel of a stressed one, or the letter itself.
char16_t without_accent(char16_t letter) {
    constexpr std::u16string_view kStressed = u"áéíóú", kPlain = u"aeiou";
    const std::size_t at = kStressed.find(letter);
    return at == std::u16string_view::npos ? letter : kPlain[at];
}

struct VerbAndPronoun {
    std::u16string verb;       // empty where the word ends in no pronoun
    bool is_singular = false;  // a pronoun of two letters, as the singular ones are (and os)
};

// The word without the pronoun that it ends in, leaving a verb of two letters at least.
VerbAndPronoun spanish_verb_without_pronoun(std::u16string_view word) {
    // Longest first, so that "los" is not taken for "os".
    static constexpr std::u16string_view kPronouns[] = {u"nos", u"les", u"los", u"las", u"me", u"te",
                                                        u"se",  u"le",  u"lo",  u"la",  u"os"};
    constexpr std::size_t kShortestVerb = 2;
    for (const std::u16string_view pronoun : kPronouns)
        if (word.size() >= pronoun.size() + kShortestVerb && word.ends_with(pronoun))
            return {std::u16string(word.substr(0, word.size() - pronoun.size())), pronoun.size() == 2};
    return {};
}

// Pronouns go onto an infinitive (darle), a gerund (diciéndole) or an imperative, which marks its stress once they are
// on (cómpralo) unless it has one syllable (dame, hazlo). Plural nouns and adjectives end alike (penales, vinos,
// integrante), so a verb must show that it is one.
bool may_take_pronouns(const std::u16string& verb, bool accented, bool singular_pronoun) {
    constexpr std::size_t kLongestImperativeOfOneSyllable = 3;
    const bool infinitive = verb.ends_with(u"ar") || verb.ends_with(u"er") || verb.ends_with(u"ir");
    const bool gerund = verb.ends_with(u"ndo");
    const bool imperative_of_one_syllable = verb.size() <= kLongestImperativeOfOneSyllable && singular_pronoun;
    return infinitive || gerund || accented || imperative_of_one_syllable;
}

// At most two pronouns: "me" and "lo" of dámelo.
std::vector<std::u16string> spanish_verbs_before_pronouns(std::u16string_view lowered) {
    std::vector<std::u16string> verbs;
    std::u16string verb(lowered);
    bool singular = true;
    for (int pronouns = 0; pronouns < 2; ++pronouns) {
        VerbAndPronoun split = spanish_verb_without_pronoun(verb);
        if (split.verb.empty()) break;
        verb = std::move(split.verb);
        singular = singular && split.is_singular;
        std::u16string plain = verb;
        std::ranges::transform(plain, plain.begin(), without_accent);
        if (may_take_pronouns(plain, plain != verb, singular)) verbs.push_back(plain);
    }
    return verbs;
}

// The verb before the hyphen that a pronoun follows: fazê-lo, dei-lhe.
std::vector<std::u16string> portuguese_verbs_before_pronouns(std::u16string_view lowered) {
    static constexpr std::u16string_view kPronouns[] = {u"me",   u"te",  u"se",  u"nos", u"vos", u"lhe",
                                                        u"lhes", u"o",   u"a",   u"os",  u"as",  u"lo",
                                                        u"la",   u"los", u"las", u"no",  u"na",  u"nas"};
    const std::size_t hyphen = lowered.find(u'-');
    if (hyphen == std::u16string_view::npos || hyphen < 2) return {};
    const std::u16string_view after = lowered.substr(hyphen + 1);
    const std::u16string_view pronoun = after.substr(0, after.find(u'-'));
    if (std::ranges::find(kPronouns, pronoun) == std::end(kPronouns)) return {};
    std::vector<std::u16string> verbs;
    const std::u16string verb(lowered.substr(0, hyphen));
    // An infinitive before lo, la, los, las loses its r and marks its stress: fazê-lo, dá-la, pô-lo.
    constexpr std::u16string_view kStressedEnds = u"áêíô", kInfinitiveVowels = u"aeio";
    if (const std::size_t end = kStressedEnds.find(verb.back()); end != std::u16string_view::npos)
        verbs.push_back(verb.substr(0, verb.size() - 1) + kInfinitiveVowels[end] + u'r');
    verbs.push_back(verb);
    return verbs;
}

}  // namespace

std::vector<std::u16string> other_spellings(Language language, std::u16string_view word, std::u16string_view lowered) {
    switch (language) {
        case Language::German: return spellings_with_sharp_s(lowered);
        case Language::Hindi: return hindi_spellings(word);
        case Language::Arabic: return arabic_spellings(word);
        case Language::Greek: return greek_spellings_of_capitals(lowered);
        default: return {};
    }
}

std::vector<std::u16string> words_inside(Language language, std::u16string_view word) {
    if (language != Language::Arabic) return {};
    const std::u16string letters = arabic_letters_of(word);
    std::vector<std::u16string> inside = arabic_words_inside(letters);
    if (has_article(letters, inside)) return {};  // among its spellings already
    return arabic_words_with_hamza(std::move(inside));
}

std::vector<std::u16string> verbs_before_pronouns(Language language, std::u16string_view lowered) {
    switch (language) {
        case Language::Spanish: return spanish_verbs_before_pronouns(lowered);
        case Language::Portuguese: return portuguese_verbs_before_pronouns(lowered);
        default: return {};
    }
}

bool bases_come_before_root(Language language) {
    return language == Language::French || language == Language::Portuguese || language == Language::German;
}

bool inflects_compounds_at_end(Language language) {
    return language == Language::German || language == Language::Swedish || language == Language::Finnish;
}

}  // namespace pg::ocr
