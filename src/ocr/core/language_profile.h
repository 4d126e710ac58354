#pragma once

#include <span>
#include <string_view>

#include "ocr/core/code_page.h"
#include "ocr/core/language.h"

namespace pg::ocr {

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
    // bars are not rules (nor is a camera band's rule sought under them), and their marks are many.
    bool joined_letters = false;
    // Marks stacked two high over a letter, and dots loose under it (Vietnamese), which need room above and below a
    // line's bodies; in small print the stacked marks run together.
    bool stacked_marks = false;
    // Marks that stand clear above the tallest letters (Arabic: a hamza or a madda over an alef), which the line's box,
    // drawn round its letters, leaves out where nothing taller stands beside them.
    bool marks_over_tallest_letters = false;
    // Vowels and tone marks that stand apart above and below the row of letters (Thai): the small lines they make
    // join the row's line in rounds of their own, the row's height is that of its letters' bodies, so that rules are
    // sought in lines from 11 pixels high rather than 16, and a wide stroke under such a row may be the rule it sits
    // on.
    bool marks_apart = false;
    // The commonest height of a line may be that of its few small letters (Arabic): a line of three full-height words
    // or more is not a remnant, whatever its commonest height says.
    bool small_letters_may_be_commonest = false;
    // Justified print stretches its word gaps, and its words come in pieces, small print's as low as specks (Arabic):
    // the pieces of a row that stand on one baseline join across gaps of several times their height, where no gutter
    // runs through the rows about them, and a long row of such pieces is text, not specks.
    bool wide_word_gaps = false;
    // Small print's accents and dots over capitals (Polish Ż, Ź, Ó) are no larger than specks of dirt: a speck that
    // stands just over a letter in its columns, or just under it, is kept as the letter's mark.
    bool keeps_specks_over_letters = false;
    // All the text of a page runs one way (Korean): when the direction is left to the layout, the page's characters
    // vote one direction for all, lines of both directions are not sought, and a character's pieces are not joined
    // before they vote.
    bool one_direction_a_page = false;
    // The least width of a rule, in tenths of the text's height, standing by itself and with characters on it.
    int rule_least_width = 15;
    int merged_rule_least_width = 20;

    // A band's line lower than this, in pixels, is read again in the picture doubled; 0 reads every line at its size.
    int band_doubled_below = 0;
    // The same for the line under the crosshair of a point request.
    int point_doubled_below = 0;
    // Such a line doubled may still run teeth together or lose a dot that its own size keeps (Arabic): when the
    // doubled reading is no word that the list holds as written, the line is read at its size too, and a word of as
    // many letters taken that the list holds more surely.
    bool point_own_size_too = false;
    // A page region that gives no lines, or only low ones, is read once more at twice the size; a small page keeps
    // its faint ink while its regions are found, since its thin strokes look faint to a band's rules.
    bool retries_region_doubled = false;
    // A black and white scan is doubled by copying its pixels: smoothed, its ink would join the dots that tell many of
    // its letters apart to their letters.
    bool copies_black_and_white = false;
    bool faint_strokes = false;
    // A word is one piece of ink, which a page's analysis takes for a stray mark when it stands alone: a page in which
    // it finds no region is read as one. A full stop by a word is then a speck beside it, and kept as its dots are.
    bool words_in_one_piece = false;

    // The letters beyond ASCII of a language that shares its script with others: its glyph models know the others'
    // too, and only these are read. Empty where the model is the language's own.
    std::u16string_view own_letters;
    // The words of one letter, in small letters: a word may be parted after one of them.
    std::u16string_view one_letter_words;
    // False where a line holds only the language's own letters, digits and signs, so that a Latin letter read there
    // is a piece of one of its own.
    bool reads_latin_letters = true;

    // Letters of the language that its code page sets outside the run of accented letters, and that a phrase's
    // words may hold all the same.
    std::u16string_view letters_beyond_code_page;
    // A span that starts or ends on a character reaches to the ends of its word (Korean, whose words are runs of
    // syllables between spaces).
    bool span_takes_whole_words = false;
    // The preposition à, glued to the word before or after it, is parted from it where the word list says so
    // (French).
    bool parts_glued_grave_a = false;
    // A function word that a wide gap parts from the word before it is glued to it, whatever the word list says
    // (German).
    bool wide_gap_glues_function_words = false;

    // Where the CJK reading of a line and its Latin reading are merged (the character codes are the code page's):
    // the sign in whose company a number is a house number, which lets weaker letters displace the characters
    // beside it (号 in Japanese, 號 in Traditional Chinese); none where 0.
    Code house_number_sign = 0;
    // An apostrophe before the digits of a shortened year is settled by the readings' scores, and a backslash, the
    // yen sign of the code page, is kept unless poorly read (Japanese).
    bool shortened_years_and_yen = false;
    // Kana, which mark a line as the language's own even where it holds no other double-byte character; こ is
    // never displaced by the letters read across it (Japanese).
    bool writes_kana = false;
    // Syllables built of strokes that read as Latin letters (Korean): letters that spell out a syllable's strokes,
    // or that score worse than 70 over a single-byte character of the CJK reading, do not displace it; a run of
    // letters that overhangs a syllable at all has cut it; a letter stays out of a merged run where a syllable
    // overlaps it by more than a pixel rather than by any; and 一 is judged by its score like any other character
    // rather than always displaced.
    bool syllables_of_strokes = false;

    // What a line of letters is read as, once its glyphs are known:
    // a raised small "a" or "o" is the ordinal sign ª or º, and is sought above the body of the letters (Italian);
    bool raised_letters_mark_ordinals = false;
    // an apostrophe between two letters elides one word into the next, inside the run of a word, and its gap counts
    // half when a joined word is divided (French);
    bool apostrophe_inside_words = false;
    // a capital I before an apostrophe is the article l' (French, Italian);
    bool elided_articles = false;
    // a space is set inside quotation marks and before ; ? and !, and is kept there (French);
    bool spaces_inside_signs = false;
    // "ill", which stands where "in" broke into strokes, is "in" before an article or a possessive (English);
    bool mends_in_read_as_ill = false;
    // a known misreading is mended even where the word list knows the word as read (German);
    bool known_misreadings_first = false;
    // a joined word may be divided after one of these words, the commonest of one letter;
    std::u16string_view commonest_one_letter_words;
    // or after or before "i", if it is four letters or more and not hyphenated (Norwegian);
    bool parts_off_i = false;
    // a word of one letter is a known part of a joined word whatever gap follows it (Italian).
    bool one_letter_parts_at_any_gap = false;

    // Its decimal mark is a comma, and its thousands are grouped with points or spaces ("1.234,5"); English writes
    // a decimal point and groups thousands with commas ("1,234.5").
    bool decimal_comma = false;
};

// All 31, in the order of their codes.
std::span<const LanguageProfile> all_languages();

// Null for a code that names no language.
const LanguageProfile* language_info(Language language);
// The row of any code; a code that names no language gets a row of its own (None one, with the CJK options of a
// request without a language, and the others one with the alphabetic options), for which no model loads, so that a
// request in it fails whatever the row says.
const LanguageProfile& profile_of(Language language);

}  // namespace pg::ocr
