/*
 * Leads an inflected Japanese word, one or two kanji and then kana, back to its base form.
 * japaneseBaseForm checks the shape and accepts compound verbs as they are; the rest goes to
 * InflectedWord, where the first matching rule decides. With the form goes a count of leading
 * characters, which grows with the kana that agree with the endings tried.
 */
#include "ocr/lexicon/japanese_base_form.h"

#include <algorithm>

#include "ocr/lexicon/phrase_dictionary.h"
#include "ocr/lexicon/stardict_index.h"
#include "ocr/lexicon/suffix_tables.h"

namespace pg::ocr {
namespace {

constexpr auto kNowhere = std::u16string_view::npos;

// The rows of the syllabary, column under column; "・" fills an empty cell.
constexpr std::u16string_view kRowA = u"あかさたなはまやらわ";
// Each column keeps its index in all five rows, so a kana found in one row gives its counterpart
// in another. A filler must stay wherever a cell is empty.
constexpr std::u16string_view kRowI = u"いきしちにひみ・り・";
constexpr std::u16string_view kRowU = u"うくすつぬふむゆるん";
constexpr std::u16string_view kRowE = u"えけせてねへめ・れ・";
constexpr std::u16string_view kRowO = u"おこそとのほもよろを";
constexpr std::u16string_view kVoicedI = u"ぎじぢびぴ";
constexpr std::u16string_view kVoicedE = u"げぜでべぺ";
constexpr std::u16string_view kVoicedU = u"ぐずづぶぷ";

struct FiveRowInflection {
    std::u16string_view row;
    suffixes::Endings endings;
};

constexpr FiveRowInflection kFiveRowInflections[] = {
    {kRowA, u"ない せる れる される"},
    {kRowI, u"ます たい"},
    {kRowE, u"ば る"},
    {kRowO, u"う"},
};
constexpr suffixes::Endings kAdjectiveEndings = u"かろ かっ けれ くなる くない しい い く な";
constexpr suffixes::Endings kCopulas = u"である だった ではない でした です たち";
constexpr suffixes::Endings kOneRowEndings = u"ます たい ない させる られる させられる れば ろ て";

bool is_in(char16_t kana, std::u16string_view row) {
    // The hiragana test keeps the filler "・" from matching a cell.
    return is_hiragana(kana) && row.find(kana) != kNowhere;
}

// The kana in which the first verb of a compound can end.
bool is_continuative(char16_t kana) {
    return (is_in(kana, kRowI) && kana != u'に') || is_in(kana, kRowE) || is_in(kana, kVoicedI) ||
           is_in(kana, kVoicedE);
}

bool looks_like_verb(std::u16string_view word) {
    return is_kanji(word.front()) ? is_in(word.back(), kRowU) || is_in(word.back(), kVoicedU) : word.back() == u'る';
}

// Holds views into the caller's word, which must outlive it.
class InflectedWord {
public:
    InflectedWord(std::u16string_view word, std::size_t kanji_count, std::size_t hopeless_prefix)
        : word_(word),
          kanji_(word.substr(0, kanji_count)),
          kana_(word.substr(kanji_count)),
          hopeless_prefix_(hopeless_prefix) {}

    JapaneseBaseForm base_form() {
        // The rules must run before the result is built, because they raise hopeless_prefix_ as
        // they go.
        auto form = apply_rules();
        return {std::move(form), hopeless_prefix_};
    }

private:
    std::optional<std::u16string> apply_rules() {
        const std::u16string kanji(kanji_);
        for (const auto& [row, endings] : kFiveRowInflections) {
            for (const std::u16string_view ending : endings) {
                // 書かない has か at index 1 of kRowA, and index 1 of kRowU is く, which gives 書く.
                // kana_[0] is read only after has_ending has proved that there are kana.
                if (has_ending(ending, 1) && is_in(kana_[0], row)) return kanji + kRowU[row.find(kana_[0])];
            }
        }
        for (const std::u16string_view ending : kAdjectiveEndings) {
            if (has_ending(ending, 0)) return kanji + (ending == u"な" ? u'な' : u'い');
        }
        // The five-row rules have already taken words such as 書ける, which becomes 書く. べ is in none
        // of their rows, so 食べる arrives here and is its own base form.
        if (has_ending(u"る", 0) || has_ending(u"る", 1)) return std::u16string(word_);
        for (const std::u16string_view ending : kCopulas) {
            if (has_ending(ending, 0)) return std::u16string(word_);
        }
        for (const std::u16string_view ending : kOneRowEndings) {
            if (has_ending(ending, 0)) return kanji + u'る';
            // The kana before the ending belongs to the stem: 食べます gives 食べる.
            if (has_ending(ending, 1)) return kanji + kana_[0] + u'る';
        }
        return std::nullopt;
    }

    // Whether the ending first occurs after `skipped` kana and ends the word. Notes how far the kana agree with it.
    bool has_ending(std::u16string_view ending, std::size_t skipped) {
        const auto shared = static_cast<std::size_t>(std::ranges::mismatch(kana_, ending).in1 - kana_.begin());
        // Counts the kanji, the agreeing kana and one character more. One kanji followed by な and
        // then a kana other than い gives 1 + 1 + 1 = 3 against ない.
        hopeless_prefix_ = std::max(hopeless_prefix_, kanji_.size() + 1 + shared);
        // The ending must not occur any earlier: the kana るる do not count as る after one skipped
        // kana.
        return kana_.size() == skipped + ending.size() && kana_.find(ending) == skipped;
    }

    std::u16string_view word_;
    std::u16string_view kanji_;
    std::u16string_view kana_;
    std::size_t hopeless_prefix_;
};

}  // namespace

JapaneseBaseForm japaneseBaseForm(std::u16string_view word, const PhraseDictionary& phrases,
                                  const StarDictIndex* headwords) {
    const auto has_root_form = [&](std::u16string_view verb) {
        // When there is an index, its answer is final, and neither the phrases nor the rules are
        // asked.
        if (headwords) return headwords->lookup(verb).has_value();
        // The recursion ends because the second verb lacks at least the first kanji and the kana
        // after it.
        return phrases.findPhrase(verb) || japaneseBaseForm(verb, phrases, nullptr).form.has_value();
    };

    if (word.size() < 2 || word.size() > 8) return {};
    if (!is_kanji(word[0])) return {std::nullopt, 1};
    const std::size_t kanji_count = is_kanji(word[1]) ? 2 : 1;
    const std::u16string_view kana = word.substr(kanji_count);
    // This refuses a third kanji, among others, and counts the character that broke the pattern.
    if (!kana.empty() && !is_hiragana(kana[0])) return {std::nullopt, kanji_count + 1};

    std::size_t hopeless_prefix = 1;
    // 飛び込む passes here: び can end a first verb, and 込む is then looked up as the second. Despite
    // its name, `kana` may contain kanji from its second character on.
    if (kana.size() >= 3 && is_continuative(kana[0])) {
        const std::u16string_view second_verb = kana.substr(1);
        if (looks_like_verb(second_verb) && has_root_form(second_verb)) return {std::u16string(word)};
        hopeless_prefix = kanji_count + 2;
    }
    return InflectedWord(word, kanji_count, hopeless_prefix).base_form();
}

}  // namespace pg::ocr
