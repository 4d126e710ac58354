/*
 * Builds random lines of text for one font to draw. Each word comes from a weighted draw between
 * particles, foreign tokens, rare forms and inflected list words, and may then gain a vowel sign
 * and a stop. All choices use the caller's random source, so adding or moving a single draw
 * changes the text that follows it for the same seed. What the font lacks is removed last, once a
 * word is complete.
 */
#include "tools/train/arabic/training_text.h"

#include <algorithm>

#include "ocr/script/complex/arabic/arabic_classes.h"

namespace pg::train {
namespace {

using render::Random;
using Text = std::u32string;

constexpr int kWordsInLine = 7;

// Repeated entries act as weights: the bare article fills 4 of the 15 places, so about 27% of the
// prefixes drawn are that one.
constexpr std::u32string_view kPrefixes[] = {U"ال", U"ال", U"ال", U"ال", U"وال", U"بال", U"لل", U"و",
                                             U"ب",  U"ل",  U"ي",  U"ت",  U"ف",   U"الإ", U"الأ"};
constexpr std::u32string_view kEndings[] = {U"ة",  U"ة", U"ية", U"ات", U"ين", U"ون",
                                            U"ها", U"ه", U"هم", U"ي",  U"ا",  U"اء"};
constexpr std::u32string_view kParticles[] = {U"في", U"من", U"على", U"إلى", U"أن", U"عن", U"مع",  U"لا",
                                              U"ما", U"أو", U"كل",  U"لم",  U"ثم", U"قد", U"هذه", U"ذلك"};
constexpr std::u32string_view kLetters = U"ءآأؤإئابةتثجحخدذرزسشصضطظعغفقكلمنهوىي";
// These connect to the letter after them, so whatever follows one takes a medial or final form.
constexpr std::u32string_view kJoiningLetters = U"بتثجحخسشصضطعغفقكلمنهي";
constexpr std::u32string_view kLatinLetters = U"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::u32string_view kSigns = U"`~!@#$%^&*()-_=+[{]};:'\"<,>.?/\\|«»٪";
constexpr std::u32string_view kStops = U"...،،،؛؟:!";

auto any_of(const auto& choices, Random& random) {
    return choices[random.below(std::size(choices))];
}

Text run_of(std::u32string_view characters, int length, Random& random) {
    Text text;
    for (int i = 0; i < length; ++i) text += any_of(characters, random);
    return text;
}

Text foreign_word(Random& random) {
    const double kind = random.between(0, 1);
    if (kind < 0.4) return run_of(kLatinLetters, 6, random);
    if (kind < 0.55) return run_of(U"0123456789", 4, random);
    if (kind < 0.7) return run_of(U"٠١٢٣٤٥٦٧٨٩", 4, random);
    return {any_of(kSigns, random), U' ', any_of(kSigns, random), U' ', any_of(kSigns, random)};
}

}  // namespace

Text ArabicText::inflected_word(Random& random) const {
    Text word = words_.any(random);
    if (random.chance(0.45)) word.insert(0, any_of(kPrefixes, random));
    // These two letters stand only at the end of a word, so no ending may follow them.
    const bool is_closed = word.back() == U'ة' || word.back() == U'ى';
    if (!is_closed && random.chance(0.3)) word += any_of(kEndings, random);
    return word;
}

// Forms and ligatures that listed words hardly ever show.
Text ArabicText::rare_word(const render::Font& font, Random& random) const {
    using ocr::script::arabic::Position;
    // With a joining letter in front, the lam-alef or single letter below takes its final form,
    // without one its isolated form.
    const Text before = random.chance(0.5) ? run_of(kJoiningLetters, 1, random) : Text();
    const double kind = random.between(0, 1);
    if (kind < 0.1) return before + U'ل' + any_of(std::u32string_view(U"آأإا"), random) + words_.any(random);
    if (kind < 0.45) return before + run_of(kLetters, 1, random) + U' ' + run_of(kLetters, 3, random);

    const auto ligature = any_of(ocr::script::arabic::ligatures(), random);
    // Many fonts have a glyph for a ligature that they never form by themselves. The one of three letters with jeem
    // has no code of its own.
    const bool by_code = font.has(ligature.code) && ligature.letters.size() == 2 && random.chance(0.6);
    const Text letters = by_code ? Text{ligature.code} : Text(ligature.letters.begin(), ligature.letters.end());
    // A ligature written as its own code does not connect by itself; the joiner makes the
    // neighbouring letters take their connecting forms.
    const Text joiner(by_code ? 1 : 0, kJoiner);
    if (ligature.position == Position::Initial) return letters + joiner + words_.any(random).substr(0, 3);
    if (ligature.position == Position::Final) return run_of(kJoiningLetters, 2, random) + joiner + letters;
    // Alef never connects to the next letter, so the ligature after it stays isolated.
    return words_.any(random).substr(0, 2) + U'ا' + letters;
}

Text ArabicText::line(const render::Font& font, Random& random) const {
    Text text;
    for (int i = 0; i < kWordsInLine; ++i) {
        const double kind = random.between(0, 1);
        Text word = kind < 0.1    ? Text(any_of(kParticles, random))
                    : kind < 0.22 ? foreign_word(random)
                    : kind < 0.55 ? rare_word(font, random)
                                  : inflected_word(random);
        // This must come before the stop is added, while the alef is still the last character.
        if (word.back() == U'ا' && word.size() > 3 && random.chance(0.5)) word += kFathatan;
        if (random.chance(0.1)) word += any_of(kStops, random);
        // The joiner is kept even if the font has no glyph for it, since it only steers the
        // shaping. A word may end up empty and leave just its space.
        std::erase_if(word, [&](char32_t character) { return character != kJoiner && !font.has(character); });
        text += word + U' ';
    }
    return text;
}

}  // namespace pg::train
