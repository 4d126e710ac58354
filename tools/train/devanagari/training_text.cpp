/*
 * Composes the training text and derives the recipes of the classes from one index: for each
 * class, the words that contain it. The constructor splits every word into syllables, and these
 * into the glyphs a font may draw, to fill that index. Lines then draw words by class, which lifts
 * rare syllables, while the recipes turn the same counts into handicaps and prototype limits.
 */
#include "tools/train/devanagari/training_text.h"

#include <algorithm>
#include <cmath>

#include "ocr/script/complex/devanagari/classes.h"
#include "tools/train/alphabetic/drawing/class_recipes.h"

namespace pg::train {
namespace {

using namespace ocr::script;
using namespace ocr::script::devanagari;

constexpr int kWordsInLine = 6;
// Repetition is weight: the danda fills 3 of 15 places, so it is picked one time in five.
constexpr std::u32string_view kClosingMarks = U"।।।,,,.-;:?!॥’)";
constexpr std::u32string_view kLoneCharacters = U"०१२३४५६७८९०१२३४५६७८९।।॥ॐऽ‘(";

constexpr double kCommonSyllable = 600;  // words of the list that have it
constexpr double kHandicapOfHalving = 30;
constexpr int kLatinHandicap = 150;
constexpr int kDigitHandicap = 150;
// Caps the Latin handicaps. Those of the syllables stay below it by themselves, at 328 for a class
// without words.
constexpr int kLargestHandicap = 500;

bool is_combining(char32_t code) {
    return (code >= U'\u0900' && code <= kAnusvara) || (code >= kSignAa && code <= U'\u0957') || code == kNukta;
}

// The glyphs that a syllable may fall into, depending on which of its consonants a font draws as half forms.
std::vector<std::u16string> possible_glyphs(std::u16string_view syllable) {
    // A reph is set aside because it is drawn on the last part of the syllable: it goes with the
    // rest at every split, not with the half form. A bare reph of two characters is left as it is.
    const std::u16string reph(syllable.starts_with(kReph) && syllable.size() > 2 ? kReph : u"");
    syllable.remove_prefix(reph.size());
    std::vector<std::u16string> glyphs{reph + std::u16string(syllable)};
    for (std::size_t start = 0, end = 1; end < syllable.size(); ++end) {
        // No split before र, which joins the consonant before it instead of leaving that as a half
        // form.
        if (syllable[end - 1] != kVirama || syllable[end] == u'र') continue;
        std::u16string half(syllable.substr(start, end - start));
        std::u16string rest = reph + std::u16string(syllable.substr(end));
        if (devanagari_classes().find(half + kJoiner)) half += kJoiner;
        // The short i sign is written after the consonants but drawn before them, so it moves to
        // the half form. क्ति yields the whole syllable, the half क with the sign, and त alone.
        if (std::erase(rest, kSignI) > 0) half += kSignI;
        glyphs.insert(glyphs.end(), {half, rest});
        start = end;
    }
    return glyphs;
}

}  // namespace

std::size_t syllable_length(std::u32string_view text) {
    std::size_t length = 1;
    // A consonant continues the syllable if a virama stands right before it. In क्तिक the length
    // grows to 4 and stops at the second क, which follows a vowel sign.
    while (length < text.size() && (is_combining(text[length]) ||
                                    (text[length - 1] == kVirama && is_consonant(static_cast<char16_t>(text[length])))))
        ++length;
    return length;
}

bool is_canonical(std::u16string_view codes) {
    constexpr std::u16string_view kForeignSigns = u"ऌऍऎऒॠॡ\u0929\u0931\u0934\u0944\u0946\u094A\u0951\u0952\u0954";
    if (codes.find_first_of(kForeignSigns) != codes.npos || codes.starts_with(u"र्\u200D")) return false;
    if (codes.find(u"\u094Dर्") != codes.npos || codes.find(u"\u0945\u0902") != codes.npos || codes.starts_with(u"ऑं") ||
        codes.find(u"\u0949\u0901") != codes.npos || codes.find(u"\u0949\u0902") != codes.npos)
        return false;
    // A nukta counts as canonical right after one of these seven letters, so the order of codes
    // matters as well as their choice.
    const std::size_t nukta = codes.find(kNukta);
    return nukta == codes.npos || is_one_of(codes[nukta - 1], u"कखगजडढफ");
}

HindiText::HindiText(const WordSource& words) : words_(words), words_with_(devanagari_classes().size()) {
    const ClassTable& classes = devanagari_classes();
    for (const std::u32string& word : words.words()) {
        // A word is entered once for each glyph found in it, so one that has a syllable twice is
        // listed twice, and the sizes count occurrences. The entries are pointers into the word
        // source, which must outlive this object.
        for (std::u32string_view rest = word; !rest.empty(); rest.remove_prefix(syllable_length(rest)))
            for (const std::u16string& glyph :
                 possible_glyphs(std::u16string(rest.begin(), rest.begin() + syllable_length(rest))))
                if (const GlyphClass* cls = classes.find(glyph)) words_with_[index_of(cls->id)].push_back(&word);
    }
    for (const GlyphClass& cls : classes) {
        const std::u16string_view codes = classes.sequence(cls.id);
        // Half forms, classes of other scripts and uncanonical spellings are never put among the
        // unlisted syllables, as they cannot be composed into a word of their own. The canonical
        // ones still count as listed if some word has them.
        if (!is_devanagari_class(cls) || !is_canonical(codes) || codes.find(kJoiner) != codes.npos) {
            if (is_canonical(codes) && !words_with_[index_of(cls.id)].empty()) listed_.push_back(index_of(cls.id));
        } else if (words_with_[index_of(cls.id)].empty()) {
            if (cls.is_sequence) unlisted_.emplace_back(codes.begin(), codes.end());
        } else {
            listed_.push_back(index_of(cls.id));
        }
    }
}

std::u32string HindiText::word(render::Random& random) const {
    const auto any = [&](const auto& choices) { return choices[random.below(choices.size())]; };
    const double kind = random.between(0, 1);
    if (kind < 0.35) return words_.any(random);
    // Picks the class first and then a word with it, so a syllable found in 3 words comes up as
    // often as one found in 3000. The inner list cannot be empty, because listed_ holds only
    // classes with words.
    if (kind < 0.85) return *any(words_with_[any(listed_)]);
    if (kind < 0.94) return any(unlisted_) + any(unlisted_) + any(unlisted_);
    return {any(kLoneCharacters), U' ', any(kLoneCharacters)};
}

std::u32string HindiText::line(const render::Font& font, render::Random& random) const {
    std::u32string text;
    for (int count = 0; count < kWordsInLine; ++count) {
        text += word(random);
        if (random.chance(0.15)) text += kClosingMarks[random.below(kClosingMarks.size())];
        text += U' ';
    }
    // Removes what the font cannot draw, but keeps the spaces. The shortened text is the one
    // returned, so the labels follow what is printed.
    std::erase_if(text, [&](char32_t character) { return character != U' ' && !font.has(character); });
    return text;
}

std::vector<ClassRecipe> HindiText::recipes() const {
    const ClassTable& classes = devanagari_classes();
    std::vector<ClassRecipe> recipes = class_recipes(alphabetic_classes(ocr::Script::English));
    for (const GlyphClass& cls : classes) {
        const int index = index_of(cls.id);
        // The vector starts with the Latin recipes and grows by one for each further class, so its
        // size equals the index whenever a recipe is appended. This needs the Latin classes to
        // come first in the table.
        if (index < std::ssize(recipes)) {
            if (!cls.is_any(u".,-:;?()"))
                recipes[index].handicap = std::min(kLargestHandicap, recipes[index].handicap + kLatinHandicap);
            continue;
        }
        // Halvings below a common syllable; the 0.3 keeps a class without words finite. With 600
        // entries the handicap is 0, with 75 it is 89, with none 328. From 19 entries on a class
        // may have 9 prototypes, from 1 to 18 it gets 4, and with none 2.
        const double rarity = std::log2(kCommonSyllable / (0.3 + static_cast<double>(words_with_[index].size())));
        const int handicap = static_cast<int>(kHandicapOfHalving * std::max(0.0, rarity));
        recipes.push_back({.handicap = cls.is_any(u"।‘’") ? 0
                                       : cls.is_digit()   ? kDigitHandicap
                                                          : handicap,
                           .most_prototypes = rarity < 5   ? 9
                                              : rarity < 9 ? 4
                                                           : 2});
    }
    // The first sign takes over the group of the second. Both curly quotes take that of the
    // straight one, so the three end up in one group.
    for (const std::u16string_view twins : {u"।l", u"०o", u"ऽS", u"‘'", u"’'"})
        recipes[index_of(classes[twins[0]].id)].twin_group = recipes[index_of(classes[twins[1]].id)].twin_group;
    return recipes;
}

}  // namespace pg::train
