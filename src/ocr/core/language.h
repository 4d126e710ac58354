#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "ocr/core/code_page.h"

namespace pg::ocr {

// The values are the language codes of the mode word.
enum class Language : std::uint8_t {
    None = 0,
    ChineseTraditional = 1,
    ChineseSimplified = 2,
    Japanese = 3,
    Korean = 4,
    English = 5,
    French = 6,
    German = 7,
    Dutch = 8,
    Italian = 9,
    Spanish = 10,
    Swedish = 11,
    Portuguese = 12,
    Norwegian = 13,
    Danish = 14,
    Finnish = 15,
    Turkish = 16,
    Russian = 17,
    Polish = 18,
    Hungarian = 19,
    Slovenian = 20,
    Romanian = 21,
    Czech = 22,
    Slovak = 23,
    Croatian = 24,
    Greek = 25,
    Indonesian = 27,
    Arabic = 28,
    Vietnamese = 30,
    Malay = 31,
    Thai = 32,
    Hindi = 33,
};

// Languages of one script share a recogniser.
enum class Script : std::uint8_t {
    Chinese,
    Japanese,
    Korean,
    English,
    WestEuropean,
    Turkish,
    Russian,
    EastEuropean,
    Greek,
    Arabic,
    Vietnamese,
    Thai,
    Devanagari,
};

// Which way a line's characters follow each other.
enum class WritingDirection : std::uint8_t { LeftToRight, RightToLeft };

// The two sets of rules by which a camera band's line challenges the best line found so far: by how near both its
// ends lie to the band's centre line, or by how near the row of its first proper character lies.
enum class CameraLineRule : std::uint8_t { ByBothEnds, ByAnchor };

// The letters, beyond the 26 Latin ones, that may stand inside a word.
enum class WordLetters : std::uint8_t { Latin, European, Arabic, Devanagari, Vietnamese };

// What the engine's rules ask of a language: one row a language, so that no rule tests a language's code. A field
// says what its rule decides; the values are those the rules gave when they compared codes.
struct LanguageProfile {
    Language language = Language::None;
    std::string_view name;  // "ChineseTraditional", "English"
    std::string_view tag;   // "zh-Hant", "en"
    Script script = Script::English;
    CodePage code_page = CodePage::Latin1;
    WritingDirection direction = WritingDirection::LeftToRight;

    // Characters of one square size, in text that may run down the page: such a language's band may be read turned,
    // and its page's regions are measured in squares.
    bool vertical_text = false;
    // The mode's options are those of the Chinese, Japanese and Korean recogniser, and its page is analysed as theirs.
    // (None has them too, as a request without a language.)
    bool cjk_options = false;
    // A request may ask for the Japanese mark, and for Hong Kong characters or Hanja, only in these languages.
    bool takes_japanese_mark = false;
    bool takes_han_characters = false;
    // When two lines of a page are joined, a space stands between them unless a word runs on across the break.
    bool spaces_between_lines = true;
    WordLetters word_letters = WordLetters::Latin;
    // The phrase at a point is sought among the line's characters, by its word list, rather than among its words.
    bool phrase_from_characters = false;
    CameraLineRule camera_line = CameraLineRule::ByAnchor;

    // Letters that hang from a bar or sit joined on a baseline (Arabic, Hindi): their lines are not cut at gaps, their
    // bars are not rules, and their marks are many.
    bool joined_letters = false;
    // Marks stacked two high over a letter (Vietnamese), which need room above a line's bodies.
    bool stacked_marks = false;

    // A band's line lower than this, in pixels, is read again in the picture doubled; 0 reads every line at its size.
    int band_doubled_below = 0;
    // The same for the line under the crosshair of a point request.
    int point_doubled_below = 0;
    // A page region that gives no lines, or only low ones, is read once more at twice the size; a small page keeps
    // its faint ink while its regions are found, since its thin strokes look faint to a band's rules.
    bool retries_region_doubled = false;
    // A black and white scan is doubled by copying its pixels: smoothed, its ink would join the dots that tell many of
    // its letters apart to their letters.
    bool copies_black_and_white = false;
    bool faint_strokes = false;
    // A word is one piece of ink, which a page's analysis takes for a stray mark when it stands alone: a page in which
    // it finds no region is read as one.
    bool words_in_one_piece = false;

    // The letters beyond ASCII of a language that shares its script with others: its glyph models know the others'
    // too, and only these are read. Empty where the model is the language's own.
    std::u16string_view own_letters;
    // The words of one letter, in small letters: a word may be parted after one of them.
    std::u16string_view one_letter_words;
    // False where a line holds only the language's own letters, digits and signs, so that a Latin letter read there
    // is a piece of one of its own.
    bool reads_latin_letters = true;
};

// All 31, in the order of their codes.
std::span<const LanguageProfile> all_languages();

// Null for a code that names no language.
const LanguageProfile* language_info(Language language);
// The row of any code; a code that names no language gets a row of its own (None one, with the CJK options of a
// request without a language, and the others one with the alphabetic options), for which no model loads, so that a
// request in it fails whatever the row says.
const LanguageProfile& profile_of(Language language);
std::optional<Language> language_from_tag(std::string_view tag);

// Latin-1 for a code that names no language.
CodePage code_page_of(Language language);

inline bool is_chinese(Language language) {
    return profile_of(language).script == Script::Chinese;
}
inline bool is_cjk(Language language) {
    const Script script = profile_of(language).script;
    return script == Script::Chinese || script == Script::Japanese || script == Script::Korean;
}
inline bool is_west_european(Language language) {
    return profile_of(language).script == Script::WestEuropean;
}
inline bool is_east_european(Language language) {
    return profile_of(language).script == Script::EastEuropean;
}
// The recognisers of these languages answer in UTF-16 rather than in a code page.
inline bool uses_unicode(Language language) {
    return profile_of(language).code_page == CodePage::Unicode;
}
inline bool is_right_to_left(Language language) {
    return profile_of(language).direction == WritingDirection::RightToLeft;
}

}  // namespace pg::ocr
