#include "ocr/lexicon/word_form.h"

#include <algorithm>

#include "ocr/lexicon/japanese_base_form.h"
#include "ocr/lexicon/morphology.h"
#include "ocr/lexicon/stardict_index.h"

namespace pg::ocr {
namespace {

bool is_high_surrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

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

// German capitals have no ß, and Swiss print never uses it; both write ss where dictionaries spell ß: STRASSE,
// Fussball. The word with ß at each such place in turn, then at all of them.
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

// Languages whose compounds the word list does not hold in every form: the compound inflects as its last word,
// whose forms the table knows.
bool inflects_compounds_at_end(Language language) {
    return language == Language::German || language == Language::Swedish || language == Language::Finnish;
}

}  // namespace

Result<WordForm> WordForm::load(const std::filesystem::path& data_directory, Language language,
                                AffixRules affix_rules) {
    auto dictionary = LanguageDictionary::load(data_directory, language);
    if (!dictionary) return fail(dictionary.error());
    auto phrases = PhraseDictionary::load(data_directory, language);
    if (!phrases) return fail(phrases.error());
    auto lexicon = uses_unicode(language) ? WordLexicon::load(data_directory, language) : WordLexicon(language);
    if (!lexicon) return fail(lexicon.error());
    auto base_forms = BaseFormTable::load(data_directory, language);
    if (!base_forms) return fail(base_forms.error());

    WordForm words(language);
    words.dictionary_ = std::move(*dictionary);
    words.phrases_ = std::move(*phrases);
    words.lexicon_ = std::move(*lexicon);
    words.base_forms_ = std::move(*base_forms);
    words.affix_rules_ = std::move(affix_rules);
    return words;
}

std::optional<std::u16string> WordForm::rootFormDispatch(std::u16string_view word,
                                                         const StarDictIndex* headwords) const {
    if (headwords && headwords->lookup(word)) return std::u16string(word);
    if (is_cjk(language_)) return root_form_of_phrase(word, headwords);
    if (uses_unicode(language_)) {
        if (lexicon_.lookup_utf16(word) == Lookup::Found) return std::u16string(word);
        return language_ == Language::Arabic && affix_rules_ ? affix_rules_(lexicon_, word) : std::nullopt;
    }

    const auto codes = to_language_codes(word, language_);
    const auto root = codes ? root_form_of_codes(*codes) : std::nullopt;
    if (!root) return std::nullopt;
    return from_language_codes(*root, language_);
}

std::vector<std::u16string> WordForm::word_forms(std::u16string_view word, std::u16string_view lowered) const {
    std::vector<std::u16string> forms;
    const auto add = [&](std::u16string_view form) {
        if (!form.empty() && form != word && form != lowered && std::ranges::find(forms, form) == forms.end())
            forms.emplace_back(form);
    };
    if (const auto root = rootFormDispatch(word)) add(*root);

    // The spelling dictionary's bases are exact, so they come before the candidates that the rules would only have
    // tried on the engine's list.
    for (const std::u16string& base : base_forms_.base_forms_of(lowered)) add(base);
    // Each candidate that the rules would look up, whether the engine's list holds it or not: a dictionary lists
    // base forms that a list of the forms in print may lack, and the other way round.
    if (!uses_unicode(language_) && !is_cjk(language_)) {
        if (const auto codes = to_language_codes(word, language_)) {
            const WordTest every_candidate = [&](std::u16string_view candidate, WordCategoryBits) {
                add(from_language_codes(candidate, language_));
                return false;
            };
            stemByLanguage(language_, RuleSet::Engine, *codes, every_candidate);
        }
    }

    // A compound's head as it stands, before a base of its last word: Haustüren is Haus and türen, of Haustür;
    // Kinderzimmern is Kinder and zimmern, mostly a form of zimmer.
    constexpr std::size_t kShortestPartOfCompound = 4;
    if (inflects_compounds_at_end(language_) && lowered.size() == word.size() &&
        lowered.size() >= 2 * kShortestPartOfCompound)
        for (std::size_t tail = lowered.size() - kShortestPartOfCompound; tail >= kShortestPartOfCompound; --tail)
            for (const auto& bases : {base_forms_.base_forms_of(lowered.substr(tail)),
                                      base_forms_.commoner_readings_of(lowered.substr(tail))})
                for (const std::u16string& base : bases) add(std::u16string(word.substr(0, tail)) + base);
    if (language_ == Language::German)
        for (const std::u16string& spelling : spellings_with_sharp_s(lowered)) {
            add(spelling);
            for (const std::u16string& base : base_forms_.base_forms_of(spelling)) add(base);
        }
    if (language_ == Language::Hindi)
        for (const std::u16string& spelling : hindi_nukta_spellings(word)) {
            add(spelling);
            for (const std::u16string& base : base_forms_.base_forms_of(spelling)) add(base);
        }
    if (language_ == Language::Arabic)
        for (const std::u16string& inner : arabic_words_inside(word)) add(inner);

    // A reading may run past the word at the crosshair into the next: 何国家 begins with 何. In Japanese what begins
    // it may be the stem of an inflected verb or adjective, whose base comes first: 食べました begins with 食べ, of
    // 食べる.
    if (is_chinese(language_) || language_ == Language::Japanese)
        for (std::size_t length = word.size() - 1; length >= 1 && length < word.size(); --length) {
            if (is_high_surrogate(word[length - 1])) continue;
            for (const std::u16string& base : base_forms_.base_forms_of(word.substr(0, length))) add(base);
            add(word.substr(0, length));
        }
    return forms;
}

std::optional<std::u16string> WordForm::root_form_of_codes(std::u16string_view codes) const {
    const WordTest is_word = [this](std::u16string_view form, WordCategoryBits mask) {
        return dictionary_.lookup(form, mask) == Lookup::Found;
    };
    const WordTest is_root = [this](std::u16string_view tail, WordCategoryBits) {
        return dictionary_.lookupRoot(tail) == Lookup::Found;
    };
    if (is_word(codes, kAnyCategory)) return std::u16string(codes);
    if (auto stem = stemByLanguage(language_, RuleSet::Engine, codes, is_word)) return stem;
    if (compoundByLanguage(language_, RuleSet::Engine, codes, is_word, is_root)) return std::u16string(codes);
    return std::nullopt;
}

std::optional<std::u16string> WordForm::root_form_of_phrase(std::u16string_view word,
                                                            const StarDictIndex* headwords) const {
    if (phrases_.findPhrase(word)) return std::u16string(word);
    if (language_ == Language::Japanese) return japaneseBaseForm(word, phrases_, headwords).form;
    if (language_ == Language::Korean) {
        if (const auto phrase = phrases_.stripKoreanAffix(word)) return std::u16string(*phrase);
        if (phrases_.checkKoreanCompound(word)) return std::u16string(word);
    }
    return std::nullopt;
}

EngineResult<std::optional<std::u16string>> OcrRootForm(const std::filesystem::path& data_directory, Language language,
                                                        std::u16string_view word, const StarDictIndex* headwords,
                                                        AffixRules affix_rules) {
    const auto words = WordForm::load(data_directory, language, std::move(affix_rules));
    if (!words) return failure(EngineError::NoLanguageData);
    return words->rootFormDispatch(word, headwords);
}

EngineResult<CompletionList> OcrPrefixCompletion(const std::filesystem::path& data_directory, Language language,
                                                 std::u16string_view prefix, std::size_t most,
                                                 const StarDictIndex* headwords) {
    const auto words = WordForm::load(data_directory, language);
    if (!words) return failure(EngineError::NoLanguageData);
    auto completions = words->completions(prefix, most, headwords);
    if (!completions) return failure(EngineError::BadArgument);
    return std::move(*completions);
}

}  // namespace pg::ocr
