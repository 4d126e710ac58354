/*
 * Turns the settings of one language into lines of the form "group.field = value". The language's
 * row comes first and names its script; the script's row follows, and last the parts of its
 * recogniser, if it has one. All three parts append to one vector, so the order of the statements
 * is the order of the listing. The LIST macro makes a line from a field, and the overloads of
 * text() choose by the field's type how its value is written. Nothing finds the fields by itself:
 * a field added to a row is missing from the listing until it gets a LIST statement here.
 */
#include "tools/probe/profile_listing.h"

#include <QString>
#include <array>
#include <cstdio>
#include <type_traits>

#include "ocr/core/language_profile.h"
#include "ocr/script/classify/script_traits.h"
#include "ocr/script/recognizer/script_profiles.h"

namespace pg {
namespace {

using namespace ocr;
using namespace ocr::script;

// The names of each enumeration's values, in their order.
template <typename Enum>
constexpr std::array<std::string_view, 0> kNames{};
// A name is found by the value's number: 0 gives "Chinese", 3 "English" and 12 "Devanagari". The
// order must therefore follow the enumeration; a value put in the middle of it shifts the names
// after it, and the compiler does not notice.
template <>
constexpr std::array<std::string_view, 13> kNames<Script> = {
    "Chinese",      "Japanese", "Korean", "English",    "WestEuropean", "Turkish",   "Russian",
    "EastEuropean", "Greek",    "Arabic", "Vietnamese", "Thai",         "Devanagari"};
// The count stands in the type. One name more than it says does not compile, but one fewer does,
// and leaves an empty name at the end that would be listed as nothing, so count and names have to
// change together.
template <>
constexpr std::array<std::string_view, 10> kNames<CodePage> = {
    "Latin1",  "Windows1250", "Windows1251", "Windows1253", "Windows1254",
    "Unicode", "Big5",        "Gb2312",      "ShiftJis",    "KsX1001"};
template <>
constexpr std::array<std::string_view, 2> kNames<WritingDirection> = {"LeftToRight", "RightToLeft"};
template <>
constexpr std::array<std::string_view, 2> kNames<CameraLineRule> = {"ByBothEnds", "ByAnchor"};
template <>
constexpr std::array<std::string_view, 5> kNames<WordLetters> = {"Latin", "European", "Arabic", "Devanagari",
                                                                 "Vietnamese"};
template <>
constexpr std::array<std::string_view, 4> kNames<WordBreaks> = {"AtNonAsciiLetters", "AtListed", "AtNonLetterClasses",
                                                                "AtNonWestEuropeanLetters"};
// These are listed several at a time, through the overload of text() for a span, which looks up
// each way's name here.
template <>
constexpr std::array<std::string_view, 10> kNames<WordSplit> = {
    "AfterIfOrOf",      "BeforeFinalI",     "AfterCommonestWord", "EnglishPair", "AfterOneLetterWord",
    "EastEuropeanPair", "BeforeNorwegianI", "WestEuropeanPair",   "RussianPair", "Chain"};
// "None" holds place 0, so a field left at zero is listed as a word and not as a blank.
template <>
constexpr std::array<std::string_view, 5> kNames<NeighbourSettling> = {"None", "EuropeanCapital", "TurkishLetter",
                                                                       "VietnameseCapital", "ThaiLongVowel"};
template <>
constexpr std::array<std::string_view, 5> kNames<MergeFamily> = {"None", "English", "Western", "Russian", "Greek"};
template <>
constexpr std::array<std::string_view, 3> kNames<CapitalC> = {"Ignored", "JudgedInstead", "PromotedInstead"};
template <>
constexpr std::array<std::string_view, 4> kNames<OwnPairRules> = {"None", "Greek", "Devanagari", "Thai"};
template <>
constexpr std::array<std::string_view, 2> kNames<LatinLookalikes> = {"Cyrillic", "Greek"};

// By its name; a value beyond the names by its number.
template <typename Enum>
requires std::is_enum_v<Enum> std::string text(Enum value) {
    // The comparison guards the index. An enumeration without a list of its own falls back on the
    // empty array, where no place is in range, so its values come out as numbers. With the 13
    // names of Script, 3 gives "English" and 13 would give "13".
    const auto place = static_cast<std::size_t>(value);
    return place < kNames<Enum>.size() ? std::string(kNames<Enum>[place]) : std::to_string(place);
}

// Needed beside the overload for int, which a bool would otherwise be promoted to and be listed as
// 1 or 0. A plain const char* would also land here, since a pointer turns into bool before it
// turns into a string view, so text fields have to be of a string type.
std::string text(bool value) {
    return value ? "true" : "false";
}
std::string text(int value) {
    return std::to_string(value);
}
// Without this overload a character would be promoted to int and listed in decimal. At least four
// digits are written and a char16_t needs no more, so U+00E9 gives 0x00E9; with the closing zero
// that takes 7 of the 8 bytes.
std::string text(char16_t code) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%04X", static_cast<unsigned>(code));
    return hex;
}
// In quotes, with a quote or a backslash inside it escaped by a backslash.
std::string text(std::string_view value) {
    // The quotes make an empty string visible and show blanks at either end. The value a"b is
    // listed as "a\"b", so a quote inside cannot be taken for the closing one.
    std::string quoted = "\"";
    for (char character : value) {
        if (character == '"' || character == '\\') quoted += '\\';
        quoted += character;
    }
    return quoted + '"';
}
// Converted to UTF-8 and passed to the overload above, so both kinds of string are quoted and
// escaped alike.
std::string text(std::u16string_view value) {
    return text(QString::fromStdU16String(std::u16string(value)).toStdString());
}
// Not covered by the overload for int: a size converts equally well to int, bool and char16_t, and
// the call would be ambiguous.
std::string text(std::size_t value) {
    return std::to_string(value);
}
// Preferred to the template because it is no template itself. The language is listed as its
// number; its name has a line of its own.
std::string text(Language value) {
    return std::to_string(static_cast<int>(value));
}
// Keeps the order of the row. One way gives [Chain], two give [EnglishPair, Chain], and an empty
// list gives [], so the line is there in each case.
std::string text(std::span<const WordSplit> ways) {
    std::string joined;
    for (WordSplit way : ways) joined += (joined.empty() ? "" : ", ") + text(way);
    return '[' + joined + ']';
}

// The field's name is its name in the code, so that the listing and the rows cannot come to differ.
#define LIST(prefix, row, field) lines.push_back(prefix #field " = " + text(row.field))

// LIST writes to a variable called `lines`, so the parameter must keep that name here and in the
// two functions below. A field of a type that text() does not know fails to compile.
void list_language(const LanguageProfile& row, std::vector<std::string>& lines) {
    LIST("language.", row, language);
    LIST("language.", row, name);
    LIST("language.", row, tag);
    LIST("language.", row, script);
    LIST("language.", row, code_page);
    LIST("language.", row, direction);
    LIST("language.", row, vertical_text);
    LIST("language.", row, cjk_options);
    LIST("language.", row, takes_japanese_mark);
    LIST("language.", row, takes_han_characters);
    LIST("language.", row, spaces_between_lines);
    LIST("language.", row, word_letters);
    LIST("language.", row, phrase_from_characters);
    LIST("language.", row, camera_line);
    LIST("language.", row, joined_letters);
    LIST("language.", row, stacked_marks);
    LIST("language.", row, marks_over_tallest_letters);
    LIST("language.", row, marks_apart);
    LIST("language.", row, small_letters_may_be_commonest);
    LIST("language.", row, wide_word_gaps);
    LIST("language.", row, keeps_specks_over_letters);
    LIST("language.", row, one_direction_a_page);
    LIST("language.", row, rule_least_width);
    LIST("language.", row, merged_rule_least_width);
    LIST("language.", row, band_doubled_below);
    LIST("language.", row, point_doubled_below);
    LIST("language.", row, retries_region_doubled);
    LIST("language.", row, copies_black_and_white);
    LIST("language.", row, faint_strokes);
    LIST("language.", row, words_in_one_piece);
    LIST("language.", row, own_letters);
    LIST("language.", row, one_letter_words);
    LIST("language.", row, reads_latin_letters);
    LIST("language.", row, letters_beyond_code_page);
    LIST("language.", row, span_takes_whole_words);
    LIST("language.", row, parts_glued_grave_a);
    LIST("language.", row, wide_gap_glues_function_words);
    LIST("language.", row, house_number_sign);
    LIST("language.", row, shortened_years_and_yen);
    LIST("language.", row, writes_kana);
    LIST("language.", row, syllables_of_strokes);
    LIST("language.", row, raised_letters_mark_ordinals);
    LIST("language.", row, apostrophe_inside_words);
    LIST("language.", row, elided_articles);
    LIST("language.", row, spaces_inside_signs);
    LIST("language.", row, mends_in_read_as_ill);
    LIST("language.", row, known_misreadings_first);
    LIST("language.", row, commonest_one_letter_words);
    LIST("language.", row, parts_off_i);
    LIST("language.", row, one_letter_parts_at_any_gap);
    LIST("language.", row, decimal_comma);
}

// A nested field is named with its whole path, because the macro turns the argument into text as
// it stands: pairs.own gives "script.pairs.own". The members of one group therefore stay apart
// from fields of the same name elsewhere in the row.
void list_script(const ScriptTraits& row, std::vector<std::string>& lines) {
    // Listed although "language.script" has told it already: this value comes from the script's
    // own row, so the two lines can be compared.
    LIST("script.", row, script);
    LIST("script.", row, pairs.a_may_be_h);
    LIST("script.", row, pairs.h_may_be_r);
    LIST("script.", row, pairs.r_top_may_just_reach);
    LIST("script.", row, pairs.c_upper_weight);
    LIST("script.", row, pairs.c_lower_weight);
    LIST("script.", row, pairs.resolves_pairs);
    LIST("script.", row, pairs.e_is_strict_on_rematch);
    LIST("script.", row, pairs.own);
    LIST("script.", row, offers_narrow_tall_j);
    LIST("script.", row, prunes_matches);
    LIST("script.", row, drops_specks);
    LIST("script.", row, many_pieces_hopeless);
    LIST("script.", row, merging.wide_marks_lie_close);
    LIST("script.", row, merging.spares_dust_below);
    LIST("script.", row, merging.tail_width_tenths);
    LIST("script.", row, merging.joins_three_bars);
    LIST("script.", row, merging.capitals_bear_no_marks);
    LIST("script.", row, merging.stacks_two_marks);
    LIST("script.", row, gaps.spreads_few_gaps);
    LIST("script.", row, gaps.ignores_huge_gaps);
    LIST("script.", row, gaps.any_italic_is_tight);
    LIST("script.", row, gaps.is_english);
    LIST("script.", row, gaps.large_print_has_near_gaps);
    LIST("script.", row, gaps.last_glyph_may_be_word);
    LIST("script.", row, gaps.looks_past_specks);
    LIST("script.", row, shape_mask.spares_double_quote);
    LIST("script.", row, shape_mask.distrusts_far_candidates);
    LIST("script.", row, shape_mask.capital_c);
    LIST("script.", row, small_mark_allowance);
    LIST("script.", row, has_raised_strokes);
    LIST("script.", row, narrow_space_before_any_sign_is_dropped);
    LIST("script.", row, reliable_slant_distance);
    LIST("script.", row, may_read_italic);
    LIST("script.", row, finds_wide_lines);
    LIST("script.", row, drops_off_height_glyphs);
    LIST("script.", row, spares_underscores_and_dots_of_i);
    LIST("script.", row, spares_dots_below);
    LIST("script.", row, tone_marks_hide_case);
    LIST("script.", row, longest_checked_word);
    LIST("script.", row, longest_collected_word);
    LIST("script.", row, longest_corrected_word);
    LIST("script.", row, longest_merged_word);
    LIST("script.", row, most_substitutions);
    LIST("script.", row, checks_words_by_rules);
    LIST("script.", row, national_case_alikes);
    LIST("script.", row, trusted_case_distance);
    LIST("script.", row, word_breaks);
    LIST("script.", row, word_breakers);
    LIST("script.", row, splits);
    LIST("script.", row, longest_chain_piece);
    LIST("script.", row, settling);
    LIST("script.", row, context.punctuation);
    LIST("script.", row, context.symbols);
    LIST("script.", row, context.ambiguous);
    LIST("script.", row, context.shape_confusable);
    LIST("script.", row, context.extra_consonants);
    LIST("script.", row, widens_promotion_when_well_matched);
    LIST("script.", row, spares_cut_words);
    LIST("script.", row, mixes_latin_letters);
    LIST("script.", row, stem_and_colon_may_be_f);
    LIST("script.", row, touching_merge_distance);
    LIST("script.", row, double_quote_may_be_letter);
    LIST("script.", row, slash_between_digits_may_be_seven);
    LIST("script.", row, mail_sign_anywhere);
    LIST("script.", row, lookalikes);
    LIST("script.", row, reads_zero_and_tall_one_as_letters);
    LIST("script.", row, keeps_mixed_case_of_gmbh);
    LIST("script.", row, lowers_any_national_capital);
    LIST("script.", row, guillemets_stay_in_words);
    LIST("script.", row, signs_may_yield_to_misplaced_rivals);
    LIST("script.", row, spares_short_words_at_line_ends);
    LIST("script.", row, longest_spared_line_start);
    LIST("script.", row, known_latin_words_stand);
    LIST("script.", row, added_glyphs_are_fair);
    LIST("script.", row, odd_case_keeps_brackets);
    LIST("script.", row, mends_west_european_words);
    LIST("script.", row, parts_capital_if_and_pronoun_i);
    LIST("script.", row, compounds_part_at_any_gap);
    LIST("script.", row, reads_capital_i_as_pronoun);
    LIST("script.", row, bar_may_be_marked_i);
    LIST("script.", row, lone_bar_leans_to_one);
    LIST("script.", row, bar_completes_yery);
    LIST("script.", row, bar_may_be_dotless_i);
    LIST("script.", row, raised_mark_is_apostrophe);
    LIST("script.", row, bar_shaped_as_one_is_one);
    LIST("script.", row, double_quote_reaching_low_is_letter);
    LIST("script.", row, wide_margins_stay_when_widened);
    LIST("script.", row, any_slash_is_believable);
    LIST("script.", row, double_quote_may_be_broken_n);
    LIST("script.", row, bars_doubt_slashes);
    LIST("script.", row, anchored_classes_are_small);
    LIST("script.", row, upright_slash_is_no_small_letter);
    LIST("script.", row, lowers_o_and_u_families);
    LIST("script.", row, tall_narrow_mark_may_be_iota);
    LIST("script.", row, low_apostrophe_is_comma);
    LIST("script.", row, short_unplaced_apostrophe_is_comma);
    LIST("script.", row, low_apostrophe_before_letter_is_r);
    LIST("script.", row, slash_may_be_l);
    LIST("script.", row, slash_ending_te_is_l);
    LIST("script.", row, cuts_at_sharp_outlines);
    LIST("script.", row, cuts_wide_letter_at_one_neck);
    LIST("script.", row, mail_sign_needs_neighbours);
    LIST("script.", row, measures_strokes);
    LIST("script.", row, doubts_eastern_splits);
    LIST("script.", row, doubt_allowance);
    LIST("script.", row, parts_hyphens_in_numbers);
    LIST("script.", row, retest.two_part_when_narrow);
    LIST("script.", row, retest.never_retested);
    LIST("script.", row, retest.accented);
    LIST("script.", row, retest.trims_columns);
    LIST("script.", row, retest.keeps_italic_i_and_j);
    LIST("script.", row, retest.hands_over_dialytika);
    LIST("script.", row, merges);
    LIST("script.", row, halves_include_back_slants);
    LIST("script.", row, judges_pieces_as_classified);
    LIST("script.", row, refuses_crumb_cuts);
    LIST("script.", row, unlikely_split_pieces);
    LIST("script.", row, r_after_own_letter_is_unlikely);
    LIST("script.", row, drops_last_split_column);
    LIST("script.", row, doubts_m_split_into_n);
    LIST("script.", row, doubts_turkish_splits);
    LIST("script.", row, keeps_good_wide_m_and_w);
    LIST("script.", row, keeps_double_quotes_whole);
    LIST("script.", row, doubts_by_greek_thresholds);
    LIST("script.", row, stroke_run_beyond_edge);
    LIST("script.", row, rejects_spoiling_cuts);
    LIST("script.", row, v_may_be_half_a_w);
    LIST("script.", row, fragment_classes);
    LIST("script.", row, right_fragment_classes);
}

// The recogniser's own parts, for a script that has a recogniser of its own.
void list_recogniser(const ScriptProfile& row, std::vector<std::string>& lines) {
    // These lines carry the same prefix as those of list_script and read on from them as one
    // group, so a field here must not share its name with one listed there.
    LIST("script.", row, model);
    LIST("script.", row, second_model);
    LIST("script.", row, most_records);
    LIST("script.", row, no_confidence);
    LIST("script.", row, retries_doubled);
    // A pass is no type that text() takes, so the list is put together by hand. A repeat is marked
    // as in the probe's trace, which lets the planned passes be laid beside those that ran: [A, B,
    // A (again)].
    std::string names;
    for (const LinePass& pass : row.passes)
        names += (names.empty() ? "" : ", ") + std::string(pass.name()) + (pass.is_repeat() ? " (again)" : "");
    // The brackets are written here, so a recogniser without passes gives [] and still has its
    // line.
    lines.push_back("script.passes = [" + names + ']');
}

#undef LIST

}  // namespace

// Expects a language that has a row, which print_profile makes sure of before calling. The order
// is fixed, so the listings of two languages can be compared line by line.
std::vector<std::string> profile_listing(Language language) {
    const LanguageProfile& profile = profile_of(language);
    std::vector<std::string> lines;
    list_language(profile, lines);
    // The script is taken from the language's row, so languages that share a script get the same
    // lines from here on.
    list_script(script_traits(profile.script), lines);
    // A null pointer means that the script has no recogniser of its own. The listing then ends
    // with the script's traits, without a line to say so.
    if (const ScriptProfile* recogniser = script_profile(profile.script)) list_recogniser(*recogniser, lines);
    return lines;
}

}  // namespace pg
