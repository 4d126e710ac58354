#include "ocr/lexicon/word_form.h"

#include <algorithm>

#include "ocr/lexicon/japanese_base_form.h"
#include "ocr/lexicon/lookup_endings.h"
#include "ocr/lexicon/morphology.h"
#include "ocr/lexicon/print_spellings.h"
#include "ocr/lexicon/stardict_index.h"

namespace pg::ocr {
namespace {

bool is_high_surrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

// The other forms of one word, in the order they are found: each once, and never the word as read or lowered.
class FormList {
public:
    FormList(std::u16string_view word, std::u16string_view lowered) : word_(word), lowered_(lowered) {}

    void add(std::u16string_view form) {
        if (!form.empty() && form != word_ && form != lowered_ && std::ranges::find(forms_, form) == forms_.end())
            forms_.emplace_back(form);
    }
    void add_each(const std::vector<std::u16string>& forms) {
        for (const std::u16string& form : forms) add(form);
    }
    std::vector<std::u16string> take() && { return std::move(forms_); }

private:
    std::u16string_view word_;
    std::u16string_view lowered_;
    std::vector<std::u16string> forms_;
};

// Each candidate that the rules would look up, whether the engine's list holds it or not: a dictionary lists base
// forms that a list of the forms in print may lack, and the other way round.
void add_suffix_rule_candidates(FormList& forms, Language language, std::u16string_view word) {
    if (uses_unicode(language) || is_cjk(language)) return;
    const auto codes = to_language_codes(word, language);
    if (!codes) return;
    const WordTest every_candidate = [&](std::u16string_view candidate, WordCategoryBits) {
        forms.add(from_language_codes(candidate, language));
        return false;
    };
    stemByLanguage(language, RuleSet::Engine, *codes, every_candidate);
}

// A compound's head as it stands, before a base of its last word: Haustüren is Haus and türen, of Haustür;
// Kinderzimmern is Kinder and zimmern, mostly a form of zimmer.
void add_compounds_of_last_word(FormList& forms, const BaseFormTable& table, Language language,
                                std::u16string_view word, std::u16string_view lowered) {
    constexpr std::size_t kShortestPartOfCompound = 4;
    if (!inflects_compounds_at_end(language) || lowered.size() != word.size() ||
        lowered.size() < 2 * kShortestPartOfCompound)
        return;
    for (std::size_t tail = lowered.size() - kShortestPartOfCompound; tail >= kShortestPartOfCompound; --tail)
        for (const auto& bases :
             {table.base_forms_of(lowered.substr(tail)), table.commoner_readings_of(lowered.substr(tail))})
            for (const std::u16string& base : bases) forms.add(std::u16string(word.substr(0, tail)) + base);
}

// A verb's bases before the verb, which may be a noun as well: cómpralo is comprar before compra (purchase).
void add_verbs_before_pronouns(FormList& forms, const BaseFormTable& table, Language language,
                               std::u16string_view lowered) {
    for (const std::u16string& verb : verbs_before_pronouns(language, lowered)) {
        forms.add_each(table.base_forms_of(verb));
        forms.add(verb);
    }
}

// The particles that are written as one kana, which the analyser's tables also list as the stems of verbs (の of
// のる, は of はる), and the kana that begin the endings that inflect such a stem: して, います, でた.
constexpr std::u16string_view kOneKanaParticles = u"のはもがをにでとへやか";
constexpr std::u16string_view kEndingsAfterOneKanaStem = u"たてま";

bool is_hiragana(char16_t unit) {
    return unit >= u'ぁ' && unit <= u'ゟ';
}

// Whether a beginning is a word of its own before it is the stem of another: a stem is followed by the hiragana of
// its ending (食べ before ました), so one followed by anything else is not one (来 before 週 is "next"); and a
// particle of one kana is the particle, unless an ending that inflects a verb's stem follows it (での is で, でた
// is でる).
bool is_word_before(std::u16string_view word, std::size_t length) {
    if (length >= word.size()) return false;
    if (!is_hiragana(word[length])) return true;
    return length == 1 && kOneKanaParticles.find(word[0]) != std::u16string_view::npos &&
           kEndingsAfterOneKanaStem.find(word[1]) == std::u16string_view::npos;
}

// A reading may run past the word at the crosshair into the next: 何国家 begins with 何. In Japanese what begins it
// may be the stem of an inflected verb or adjective, whose base comes first: 食べました begins with 食べ, of 食べる;
// but a beginning that no ending follows is a word (`is_word_before`). The beginnings are tried longest first, and none
// ends inside a surrogate pair.
void add_beginnings(FormList& forms, const BaseFormTable& table, std::u16string_view word) {
    for (std::size_t length = word.size() - 1; length >= 1 && length < word.size(); --length) {
        if (is_high_surrogate(word[length - 1])) continue;
        if (is_word_before(word, length)) forms.add(word.substr(0, length));
        forms.add_each(table.base_forms_of(word.substr(0, length)));
        forms.add(word.substr(0, length));
    }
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
    if (word.size() > kLongestWordWithForms) return {};
    FormList forms(word, lowered);
    // The word as dictionaries spell it is the same word, and comes before any other.
    const std::vector<std::u16string> spellings = other_spellings(language_, word, lowered);
    forms.add_each(spellings);
    for (const std::u16string& spelling : spellings) forms.add_each(base_forms_.base_forms_of(spelling));
    // The spelling dictionary's bases are exact, so they come before the candidates that the rules would only have
    // tried on the engine's list, and where the rules know little but the endings of verbs, before the root form.
    const std::optional<std::u16string> root = rootFormDispatch(word);
    if (root && !bases_come_before_root(language_)) forms.add(*root);
    // Turkish piles endings onto a word past what the spelling dictionary lists; the stem that keeps the most of
    // the word is the likeliest. A word with a Turkish capital I is lowered wrongly in `lowered`, whose endings would
    // only mislead (IŞIK as "işik"); it is looked up again lowered as Turkish does.
    const bool lowered_as_turkish = word.find_first_of(u"Iİ") == std::u16string_view::npos;
    if (language_ == Language::Turkish && lowered_as_turkish)
        forms.add_each(turkish_stems(lowered, base_forms_.base_forms_of(lowered)));
    else
        forms.add_each(base_forms_.base_forms_of(lowered));
    if (root) forms.add(*root);
    forms.add_each(words_inside(language_, word));
    add_suffix_rule_candidates(forms, language_, word);
    if (language_ == Language::Dutch) forms.add_each(dutch_bases(lowered));
    add_compounds_of_last_word(forms, base_forms_, language_, word, lowered);
    add_verbs_before_pronouns(forms, base_forms_, language_, lowered);
    if (is_chinese(language_) || language_ == Language::Japanese) add_beginnings(forms, base_forms_, word);
    return std::move(forms).take();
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
