/*
 * Holds the table of what the engine's rules ask of each language and answers the questions about
 * a language from it. The rows of kLanguages are indexed by code into kByCode while compiling,
 * with two fallback rows filling the codes that name no language. A query then goes through
 * profile_of, which finds a row for any code, or through language_info, which turns the fallback
 * rows into null. The small predicates read one field of that row, so a language's behaviour is
 * changed in its row and not in them. A field that a row leaves out takes its default from
 * LanguageProfile.
 */
#include "ocr/core/language_profile.h"

#include <array>

#include "ocr/core/cjk_literals.h"
#include "ocr/core/mode_mask.h"

namespace pg::ocr {
namespace {

using enum CameraLineRule;
using enum WordLetters;

// The East European languages share one list of the letters beyond their code page's run of accented ones.
constexpr std::u16string_view kEastEuropeanLetters = u"ŠŚŤŽŹšśťžźŁĄŞŻłµąşĽľż";

// Malay and Indonesian share their script and their words' letters, but their camera lines are picked by different
// rules: so it is today, and their rows, not their codes, say so.
constexpr LanguageProfile kLanguages[] = {
    {.language = Language::ChineseTraditional,
     .name = "ChineseTraditional",
     .tag = "zh-Hant",
     .script = Script::Chinese,
     .code_page = CodePage::Big5,
     .vertical_text = true,
     .cjk_options = true,
     .takes_japanese_mark = true,
     .takes_han_characters = true,
     .spaces_between_lines = false,
     .phrase_from_characters = true,
     .camera_line = ByBothEnds,
     .rule_least_width = 25,
     .merged_rule_least_width = 25,
     .house_number_sign = big5(u'號')},
    {.language = Language::ChineseSimplified,
     .name = "ChineseSimplified",
     .tag = "zh-Hans",
     .script = Script::Chinese,
     .code_page = CodePage::Gb2312,
     .vertical_text = true,
     .cjk_options = true,
     .takes_japanese_mark = true,
     .spaces_between_lines = false,
     .phrase_from_characters = true,
     .camera_line = ByBothEnds,
     .rule_least_width = 25,
     .merged_rule_least_width = 25},
    {.language = Language::Japanese,
     .name = "Japanese",
     .tag = "ja",
     .script = Script::Japanese,
     .code_page = CodePage::ShiftJis,
     .vertical_text = true,
     .cjk_options = true,
     .takes_japanese_mark = true,
     .spaces_between_lines = false,
     .phrase_from_characters = true,
     .camera_line = ByBothEnds,
     .rule_least_width = 25,
     .merged_rule_least_width = 25,
     .house_number_sign = sjis(u'号'),
     .shortened_years_and_yen = true,
     .writes_kana = true},
    {.language = Language::Korean,
     .name = "Korean",
     .tag = "ko",
     .script = Script::Korean,
     .code_page = CodePage::KsX1001,
     .cjk_options = true,
     .takes_han_characters = true,
     .phrase_from_characters = true,
     .camera_line = ByBothEnds,
     .one_direction_a_page = true,
     .rule_least_width = 30,
     .merged_rule_least_width = 30,
     .span_takes_whole_words = true,
     .syllables_of_strokes = true},
    {.language = Language::English,
     .name = "English",
     .tag = "en",
     .script = Script::English,
     .mends_in_read_as_ill = true},
    {.language = Language::French,
     .name = "French",
     .tag = "fr",
     .script = Script::WestEuropean,
     .word_letters = European,
     .own_letters = u"ÀÁÂÇÈÉÊËÎÏÔÙÛàâæçèéêëîïôùû",
     .one_letter_words = u"aày",
     .parts_glued_grave_a = true,
     .apostrophe_inside_words = true,
     .elided_articles = true,
     .spaces_inside_signs = true,
     .commonest_one_letter_words = u"à",
     .decimal_comma = true},
    {.language = Language::German,
     .name = "German",
     .tag = "de",
     .script = Script::WestEuropean,
     .word_letters = European,
     .own_letters = u"ÄÖÜßäöü",
     .wide_gap_glues_function_words = true,
     .known_misreadings_first = true,
     .decimal_comma = true},
    {.language = Language::Dutch,
     .name = "Dutch",
     .tag = "nl",
     .script = Script::WestEuropean,
     .word_letters = European,
     .own_letters = u"àáâäèéêëìíîïòóôöùúûü",
     .decimal_comma = true},
    {.language = Language::Italian,
     .name = "Italian",
     .tag = "it",
     .script = Script::WestEuropean,
     .word_letters = European,
     .own_letters = u"ÀÈÉÌÍÎÒÓÙÚàèéìíîòóùú",
     .one_letter_words = u"aeioè",
     .raised_letters_mark_ordinals = true,
     .elided_articles = true,
     .commonest_one_letter_words = u"èei",
     .one_letter_parts_at_any_gap = true,
     .decimal_comma = true},
    {.language = Language::Spanish,
     .name = "Spanish",
     .tag = "es",
     .script = Script::WestEuropean,
     .word_letters = European,
     .own_letters = u"ÁÉÍÑÓÚÜáéíñóúü",
     .one_letter_words = u"aeoy",
     .commonest_one_letter_words = u"y",
     .decimal_comma = true},
    {.language = Language::Swedish,
     .name = "Swedish",
     .tag = "sv",
     .script = Script::WestEuropean,
     .word_letters = European,
     .own_letters = u"ÄÅÉÖäåéö",
     .one_letter_words = u"i",
     .decimal_comma = true},
    {.language = Language::Portuguese,
     .name = "Portuguese",
     .tag = "pt",
     .script = Script::WestEuropean,
     .word_letters = European,
     .own_letters = u"ÀÁÂÃÇÉÊÍÒÓÔÕÚÜàáâãçéêíòóôõúü",
     .one_letter_words = u"aeoàé",
     .decimal_comma = true},
    {.language = Language::Norwegian,
     .name = "Norwegian",
     .tag = "no",
     .script = Script::WestEuropean,
     .word_letters = European,
     .own_letters = u"ÁÄÅÆÈÉÓØáäåæèéóø",
     .one_letter_words = u"i",
     .parts_off_i = true,
     .decimal_comma = true},
    {.language = Language::Danish,
     .name = "Danish",
     .tag = "da",
     .script = Script::WestEuropean,
     .word_letters = European,
     .own_letters = u"ÅÆÈÉØåæèéø",
     .one_letter_words = u"i",
     .decimal_comma = true},
    {.language = Language::Finnish,
     .name = "Finnish",
     .tag = "fi",
     .script = Script::WestEuropean,
     .word_letters = European,
     .camera_line = ByBothEnds,
     .own_letters = u"ÄÅÉÖäåéö",
     .decimal_comma = true},
    {.language = Language::Turkish,
     .name = "Turkish",
     .tag = "tr",
     .script = Script::Turkish,
     .code_page = CodePage::Windows1254,
     .word_letters = European,
     .camera_line = ByBothEnds,
     .decimal_comma = true},
    {.language = Language::Russian,
     .name = "Russian",
     .tag = "ru",
     .script = Script::Russian,
     .code_page = CodePage::Windows1251,
     .word_letters = European,
     .camera_line = ByBothEnds,
     .one_letter_words = u"авикосуя",
     .letters_beyond_code_page = u"Ёё",
     .decimal_comma = true},
    {.language = Language::Polish,
     .name = "Polish",
     .tag = "pl",
     .script = Script::EastEuropean,
     .code_page = CodePage::Windows1250,
     .word_letters = European,
     .camera_line = ByBothEnds,
     .keeps_specks_over_letters = true,
     .own_letters = u"ŚŹśźŁĄŻłążĆĘŃÓćęńó",
     .one_letter_words = u"aiouwz",
     .letters_beyond_code_page = kEastEuropeanLetters,
     .commonest_one_letter_words = u"i",
     .decimal_comma = true},
    {.language = Language::Hungarian,
     .name = "Hungarian",
     .tag = "hu",
     .script = Script::EastEuropean,
     .code_page = CodePage::Windows1250,
     .word_letters = European,
     .camera_line = ByBothEnds,
     .own_letters = u"ÁÉÍÓŐÖÚŰÜáéíóőöúűü",
     .one_letter_words = u"a",
     .letters_beyond_code_page = kEastEuropeanLetters,
     .decimal_comma = true},
    {.language = Language::Slovenian,
     .name = "Slovenian",
     .tag = "sl",
     .script = Script::EastEuropean,
     .code_page = CodePage::Windows1250,
     .word_letters = European,
     .camera_line = ByBothEnds,
     .own_letters = u"ŠŽšžČč",
     .one_letter_words = u"ahkosvz",
     .letters_beyond_code_page = kEastEuropeanLetters,
     .decimal_comma = true},
    {.language = Language::Romanian,
     .name = "Romanian",
     .tag = "ro",
     .script = Script::EastEuropean,
     .code_page = CodePage::Windows1250,
     .word_letters = European,
     .own_letters = u"ŞşÂĂÎŢâăîţ",
     .one_letter_words = u"ao",
     .letters_beyond_code_page = kEastEuropeanLetters,
     .decimal_comma = true},
    {.language = Language::Czech,
     .name = "Czech",
     .tag = "cs",
     .script = Script::EastEuropean,
     .code_page = CodePage::Windows1250,
     .word_letters = European,
     .own_letters = u"ŠŤŽšťžÁČÉĚÍĎŇÓŘŮÚÝáčéěíďňóřůúý",
     .one_letter_words = u"aikosuvz",
     .letters_beyond_code_page = kEastEuropeanLetters,
     .decimal_comma = true},
    {.language = Language::Slovak,
     .name = "Slovak",
     .tag = "sk",
     .script = Script::EastEuropean,
     .code_page = CodePage::Windows1250,
     .word_letters = European,
     .own_letters = u"ŠŤŽšťžĽľŔÁÄĹČÉÍĎŇÓÔÚÝŕáäĺčéíďňóôúý",
     .one_letter_words = u"aikosuvz",
     .letters_beyond_code_page = kEastEuropeanLetters,
     .decimal_comma = true},
    {.language = Language::Croatian,
     .name = "Croatian",
     .tag = "hr",
     .script = Script::EastEuropean,
     .code_page = CodePage::Windows1250,
     .word_letters = European,
     .own_letters = u"ŠŽšžĆČĐćčđ",
     .one_letter_words = u"aikosu",
     .letters_beyond_code_page = kEastEuropeanLetters,
     .decimal_comma = true},
    {.language = Language::Greek,
     .name = "Greek",
     .tag = "el",
     .script = Script::Greek,
     .code_page = CodePage::Windows1253,
     .word_letters = European,
     .letters_beyond_code_page = u"ΆΈΉΊΌΎΏ",
     .decimal_comma = true},
    {.language = Language::Indonesian,
     .name = "Indonesian",
     .tag = "id",
     .script = Script::English,
     .decimal_comma = true},
    {.language = Language::Arabic,
     .name = "Arabic",
     .tag = "ar",
     .script = Script::Arabic,
     .code_page = CodePage::Unicode,
     .direction = WritingDirection::RightToLeft,
     .word_letters = Arabic,
     .joined_letters = true,
     .marks_over_tallest_letters = true,
     .small_letters_may_be_commonest = true,
     .wide_word_gaps = true,
     .band_doubled_below = 72,
     .point_doubled_below = 72,
     .point_own_size_too = true,
     .copies_black_and_white = true},
    {.language = Language::Vietnamese,
     .name = "Vietnamese",
     .tag = "vi",
     .script = Script::Vietnamese,
     .code_page = CodePage::Unicode,
     .word_letters = Vietnamese,
     .stacked_marks = true,
     .decimal_comma = true},
    {.language = Language::Malay, .name = "Malay", .tag = "ms", .script = Script::English, .camera_line = ByBothEnds},
    {.language = Language::Thai,
     .name = "Thai",
     .tag = "th",
     .script = Script::Thai,
     .code_page = CodePage::Unicode,
     .phrase_from_characters = true,
     .camera_line = ByBothEnds,
     .marks_apart = true},
    {.language = Language::Hindi,
     .name = "Hindi",
     .tag = "hi",
     .script = Script::Devanagari,
     .code_page = CodePage::Unicode,
     .word_letters = Devanagari,
     .camera_line = ByBothEnds,
     .joined_letters = true,
     .point_doubled_below = 46,
     .retries_region_doubled = true,
     .faint_strokes = true,
     .words_in_one_piece = true,
     .reads_latin_letters = false},
};

// The row of a code that names no language: that of None.
constexpr LanguageProfile kNoLanguage{.name = "None",
                                      .vertical_text = true,
                                      .cjk_options = true,
                                      .takes_japanese_mark = true,
                                      .spaces_between_lines = false,
                                      .camera_line = ByBothEnds};

// Any other code that names no language (26, 29, and those above Hindi) is None's but for the options of its mode
// word, which for every code past Korean are those of the alphabetic recognisers.
constexpr LanguageProfile unnamed_code() {
    // A copy of None's row, so whatever is changed there carries over here: vertical text, the
    // Japanese mark, no spaces between lines and the camera rule. The copied language field stays
    // None, so the row found for code 26 does not tell that the code was 26.
    LanguageProfile row = kNoLanguage;
    row.cjk_options = false;
    return row;
}
// An object of its own rather than a second use of kNoLanguage, since the two differ in
// cjk_options and language_info knows each of them by its address.
constexpr LanguageProfile kUnnamedCode = unnamed_code();

// One slot for each value from 0 up to kLanguageBits. It has to exceed the highest code in
// kLanguages, 33 for Hindi; a row beyond it would index outside the array in by_code, which stops
// the build, as that runs while compiling.
constexpr std::size_t kCodes = ModeMask::kLanguageBits + 1;

// Builds the index in three passes that overwrite each other: the fallback everywhere, then None,
// then the named languages. The order matters, since a fill done later would wipe out the rows set
// before it.
constexpr std::array<const LanguageProfile*, kCodes> by_code() {
    std::array<const LanguageProfile*, kCodes> rows{};
    // Leaves no slot null, which lets profile_of dereference without a test. The gaps in the
    // numbering, 26 and 29, keep this pointer, as do the slots above 33.
    rows.fill(&kUnnamedCode);
    rows[static_cast<std::size_t>(Language::None)] = &kNoLanguage;
    // The row must be taken by reference: its address is stored, and that has to be the element of
    // kLanguages, which lives as long as the program, not a copy that ends with the loop. The slot
    // comes from the row's own code, not from its place in the table, so Arabic, the 27th row,
    // lands in slot 28. Were two rows to share a code, the later one would hold the slot.
    for (const LanguageProfile& row : kLanguages) rows[static_cast<std::size_t>(row.language)] = &row;
    return rows;
}

// Being constexpr, the index is complete before any code runs, so other static initialisers may
// look languages up too.
constexpr std::array<const LanguageProfile*, kCodes> kByCode = by_code();

}  // namespace

// A view of the table itself, valid for the whole run. The two fallback rows lie outside it, so a
// loop over it meets only languages with a name and a tag.
std::span<const LanguageProfile> all_languages() {
    return kLanguages;
}

// Tells a real language from a fallback row, for callers that must treat a code without a language
// apart.
const LanguageProfile* language_info(Language language) {
    const LanguageProfile& row = profile_of(language);
    // Compares addresses, not the language field: both fallback rows carry None there, and
    // profile_of hands out references to these very objects. Code 5 gives English's row; codes 0
    // and 26 give null.
    return &row == &kNoLanguage || &row == &kUnnamedCode ? nullptr : &row;
}

// Total over the codes: whatever value was cast to Language, a row comes back, so the predicates
// below need no null test.
const LanguageProfile& profile_of(Language language) {
    const auto code = static_cast<std::size_t>(language);
    // Language is stored in a byte and can hold values up to 255, more than the index need cover.
    // The range test comes before the access and sends those beyond it to the same row as the gaps
    // inside it.
    return code < kCodes ? *kByCode[code] : kUnnamedCode;
}

// Searches the rows in order for the whole tag, with case counting: "zh-Hant" is found, while
// "zh", "zh-hant" and "en-US" are not. An empty tag finds nothing, as no row in the table has one.
// A caller with a regional tag has to reduce it to one of the table's forms first.
std::optional<Language> language_from_tag(std::string_view tag) {
    for (const LanguageProfile& info : kLanguages)
        if (info.tag == tag) return info.language;
    return std::nullopt;
}

// Goes through language_info so that the answer for a code without a language is settled here, and
// does not hang on what the fallback rows say. English, French and the others that name no code
// page in their rows get Latin1 as well, from the field's default.
CodePage code_page_of(Language language) {
    const LanguageProfile* info = language_info(language);
    return info ? info->code_page : CodePage::Latin1;
}

// True for both Traditional and Simplified, which share a script but differ in code page.
bool is_chinese(Language language) {
    return profile_of(language).script == Script::Chinese;
}
// Asks about the script, which is not the same as the cjk_options field. None has those options,
// but its script is the default, English, so it is no CJK language here.
bool is_cjk(Language language) {
    const Script script = profile_of(language).script;
    return script == Script::Chinese || script == Script::Japanese || script == Script::Korean;
}
// Covers the rows from French to Finnish. English, Indonesian and Malay use the English script and
// Turkish one of its own, so all four answer false.
bool is_west_european(Language language) {
    return profile_of(language).script == Script::WestEuropean;
}
// Covers the rows from Polish to Croatian, the ones set to Windows1250. Russian and Greek have
// scripts of their own and answer false.
bool is_east_european(Language language) {
    return profile_of(language).script == Script::EastEuropean;
}
// Goes by the code page, not the script: Arabic, Vietnamese, Thai and Hindi are the rows set to
// Unicode. The CJK languages answer false, since their rows name double-byte code pages.
bool uses_unicode(Language language) {
    return profile_of(language).code_page == CodePage::Unicode;
}
// Only Arabic's row sets this direction; the others, and the fallback rows, keep the default of
// left to right.
bool is_right_to_left(Language language) {
    return profile_of(language).direction == WritingDirection::RightToLeft;
}

}  // namespace pg::ocr
