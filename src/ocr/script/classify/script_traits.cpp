/*
 * Holds the constant table of traits by which the shared passes treat one script differently from
 * another. A row names only what departs from the defaults in `ScriptTraits`, so a changed default
 * reaches every row that does not name the field. Designated initialisers must follow the order in
 * which the fields are declared. Lookup uses the script's enum value as an index, without a
 * search, and a check at compile time ties the order of the rows to the enum. Nothing here changes
 * at run time, so references, spans and string views into the table stay good for the whole run
 * and need no lock.
 */
#include "ocr/script/classify/script_traits.h"

#include "ocr/script/glyph/glyph_candidates.h"

namespace pg::ocr::script {
namespace {

// The quote marks, tilde, backquote and bar that may be misread strokes are left out here and
// stand in `kAmbiguous`, except the double quote, which is a symbol. The Greek and Devanagari rows
// spell out this list again with their own quotation marks added, so a sign added here has to be
// added to those two as well.
constexpr std::u16string_view kSymbols = u"!@#$%^&*()-_=+[{]};:\"<,>.?/\\";
// Characters whose shapes run into one another, such as "l", "I", "1" and the bar, or "o", "O" and
// "0", so that none of them is good evidence about its neighbour. Greek and Devanagari extend the
// list in copies of their own, and Vietnamese has a copy without the "h"; a change here does not
// reach those three.
constexpr std::u16string_view kAmbiguous = u"hloIOZ01`~'|";

// Not for English alone: the Chinese, Japanese, Korean, Arabic and Thai rows use it too, so a
// change made for English print changes the reading of those five. The empty last set means that
// no extra consonants are known.
constexpr ContextClasses kEnglishContext{u"@#&()-_+:',.?/", kSymbols, kAmbiguous, u"bhjloBIJOSZ015|", {}};
// Differs from the English sets in the punctuation only: ";" is in and "?" is out. The "?" is
// still among the symbols, so as a neighbour it goes on saying nothing, but it is no longer
// settled by its own shape.
constexpr ContextClasses kRussianAndTurkishContext{u"@#&()-_+;:',./", kSymbols, kAmbiguous, u"bhjloBIJOSZ015|", {}};

// Up to this distance, a merge of touching pieces reads fairly.
constexpr int kFairMatch = 2100;

// Shared by the Chinese, Japanese, Korean, Arabic, Thai and Devanagari rows. All other gap rules
// stay off for them, so a gap there is not measured past a speck. A script that needs one more
// rule should get its own set, as a change here moves all six.
constexpr GapRules kPlainGaps{.last_glyph_may_be_word = true};

// The order matters, for a run that could be split in two ways goes to the way tried earlier; the
// narrow cases come first and the chain of many pieces last. A row whose list holds `Chain` must
// also set `longest_chain_piece`, because its default of 0 leaves no room for a piece. The English
// row sets 30, so a piece of 31 letters is too long.
constexpr WordSplit kEnglishSplits[] = {WordSplit::AfterIfOrOf, WordSplit::BeforeFinalI, WordSplit::AfterCommonestWord,
                                        WordSplit::EnglishPair, WordSplit::Chain};
// There is no `Chain` here, which is why the East European row leaves `longest_chain_piece` at 0.
// Rows that name no list at all, the Russian one among them, get `kDefaultSplits`.
constexpr WordSplit kEastEuropeanSplits[] = {WordSplit::AfterIfOrOf, WordSplit::AfterOneLetterWord,
                                             WordSplit::EastEuropeanPair};
// The rows keep a span over these arrays and not a copy, so the lists must stay at namespace
// scope, where they live as long as the table. This one ends in `Chain` too, with pieces of up to
// 40 in its row.
constexpr WordSplit kWestEuropeanSplits[] = {WordSplit::AfterOneLetterWord, WordSplit::BeforeNorwegianI,
                                             WordSplit::WestEuropeanPair, WordSplit::Chain};

// One row for each script, in the order of `Script`.
// clang-format off
constexpr ScriptTraits kRows[] = {
    {.script = Script::Chinese,
     .gaps = kPlainGaps,
     .context = kEnglishContext},
    {.script = Script::Japanese,
     .gaps = kPlainGaps,
     .context = kEnglishContext},
    {.script = Script::Korean,
     .gaps = kPlainGaps,
     .context = kEnglishContext},
    {.script = Script::English,
     .pairs = {.a_may_be_h = true, .r_top_may_just_reach = false, .e_is_strict_on_rematch = true},
     .offers_narrow_tall_j = true,
     .drops_specks = true,
     .merging = {.wide_marks_lie_close = false, .capitals_bear_no_marks = true},
     .gaps = {.is_english = true, .looks_past_specks = true},
     .narrow_space_before_any_sign_is_dropped = true,
     .reliable_slant_distance = 1700,
     .finds_wide_lines = true,
     .spares_underscores_and_dots_of_i = true,
     .longest_checked_word = 24,
     .longest_collected_word = 25,
     .longest_corrected_word = 29,
     .longest_merged_word = 24,
     .most_substitutions = 2,
     .checks_words_by_rules = true,
     .trusted_case_distance = 3300,
     .splits = kEnglishSplits,
     .longest_chain_piece = 30,
     .context = kEnglishContext,
     .spares_cut_words = true,
     .stem_and_colon_may_be_f = true,
     .touching_merge_distance = kPoorMatch,
     .double_quote_may_be_letter = true,
     .mail_sign_anywhere = true,
     .parts_hyphens_in_numbers = false,
     .merges = MergeFamily::English},
    {.script = Script::WestEuropean,
     .pairs = {.h_may_be_r = true, .r_top_may_just_reach = false, .c_upper_weight = 9, .c_lower_weight = 2},
     .many_pieces_hopeless = true,
     .merging = {.tail_width_tenths = 28},
     .gaps = {.last_glyph_may_be_word = true, .looks_past_specks = true},
     .shape_mask = {.distrusts_far_candidates = true, .capital_c = CapitalC::PromotedInstead},
     .small_mark_allowance = 1,
     .longest_checked_word = 30,
     .longest_collected_word = 31,
     .longest_corrected_word = 40,
     .longest_merged_word = 30,
     .most_substitutions = 2,
     .checks_words_by_rules = true,
     .national_case_alikes = u"ÇÒÓÔÕÖØÞçòóôõöøþ",
     .trusted_case_distance = kNoMatch,
     .word_breaks = WordBreaks::AtNonWestEuropeanLetters,
     .splits = kWestEuropeanSplits,
     .longest_chain_piece = 40,
     .settling = NeighbourSettling::EuropeanCapital,
     .context = {u"@#&()-_+;:',.?/", kSymbols, kAmbiguous, u"bhjloBIJOSZ015|ÀÁÂÃÄÅÇÈÉÊËÌÍÎÏÒÓÔÕÖØÞßçòóôõöøþ", u"ÇÝßæçýÿ"},
     .widens_promotion_when_well_matched = false,
     .spares_cut_words = true,
     .stem_and_colon_may_be_f = true,
     .touching_merge_distance = kFairMatch,
     .double_quote_may_be_letter = true,
     .slash_between_digits_may_be_seven = true,
     .mail_sign_anywhere = true,
     .measures_strokes = true,
     .retest = {.never_retested = u"ÀÁÂÃÄÅÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜÝàáâãäåèéêëìíîïðñòóôõöùúûüýÿ"},
     .merges = MergeFamily::Western,
     .halves_include_back_slants = true},
    {.script = Script::Turkish,
     .merging = {.spares_dust_below = true},
     .gaps = {.spreads_few_gaps = true, .looks_past_specks = true},
     .shape_mask = {.spares_double_quote = false, .capital_c = CapitalC::JudgedInstead},
     .has_raised_strokes = false,
     .longest_merged_word = 14,
     .national_case_alikes = u"ÇÖŞçöş",
     .settling = NeighbourSettling::TurkishLetter,
     .context = kRussianAndTurkishContext,
     .doubts_eastern_splits = true,
     .retest = {.two_part_when_narrow = u"ij:;", .accented = u"ĞÖÜİğöüı", .trims_columns = true}},
    {.script = Script::Russian,
     .merging = {.spares_dust_below = true},
     .gaps = {.spreads_few_gaps = true, .large_print_has_near_gaps = true, .looks_past_specks = true},
     .shape_mask = {.spares_double_quote = false, .capital_c = CapitalC::JudgedInstead},
     .has_raised_strokes = false,
     .longest_checked_word = 21,
     .longest_collected_word = 22,
     .longest_corrected_word = 30,
     .longest_merged_word = 14,
     .national_case_alikes = u"ВГДЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯвгджзийклмнопрстуфхцчшщъыьэюя",
     .word_breaks = WordBreaks::AtListed,
     .word_breakers = u" ,.:;?-_",
     .context = kRussianAndTurkishContext,
     .mixes_latin_letters = true,
     .doubts_eastern_splits = true,
     .retest = {.accented = u"ЁёЙй", .trims_columns = true},
     .merges = MergeFamily::Russian},
    {.script = Script::EastEuropean,
     .gaps = {.spreads_few_gaps = true, .looks_past_specks = true},
     .shape_mask = {.spares_double_quote = false, .capital_c = CapitalC::JudgedInstead},
     .longest_checked_word = 30,
     .longest_collected_word = 31,
     .longest_merged_word = 30,
     .checks_words_by_rules = true,
     .national_case_alikes = u"ŠŚŽŹšśžźŞŻşżĆÇČÓÔŐÖŮÚŰÜćçčóôőöůúűü",
     .word_breaks = WordBreaks::AtListed,
     .word_breakers = u" ,.:;?-()",
     .splits = kEastEuropeanSplits,
     .settling = NeighbourSettling::EuropeanCapital,
     .context = {u"@#&()-_+;:',.?/", kSymbols, kAmbiguous, u"bhjloBIJOSZ015|µß", {}},
     .retest = {.accented = u"ŠŚŤŽŹšśžźŻżŔÁÂĂÄĹĆČÉĘËĚÍÎĎŃŇÓÔŐÖŘŮÚŰÜÝŢŕáâăäĺćčéëěíîńňóôőöřůúűüýţ", .trims_columns = true}},
    {.script = Script::Greek,
     .pairs = {.own = OwnPairRules::Greek},
     .merging = {.spares_dust_below = true, .joins_three_bars = true},
     .gaps = {.spreads_few_gaps = true, .large_print_has_near_gaps = true, .looks_past_specks = true},
     .shape_mask = {.spares_double_quote = false, .capital_c = CapitalC::JudgedInstead},
     .has_raised_strokes = false,
     .longest_merged_word = 14,
     .national_case_alikes = u"ΘΙΚΟΠΡΤΦΧΨΪθικοπρτφχψϊ",
     .word_breaks = WordBreaks::AtListed,
     .word_breakers = u" ,.:;?-",
     .context = {u"@#&()-_+;:',./«»", u"!@#$%^&*()-_=+[{]};:\"<,>.?/\\«»", u"hloIOZ01`~'|ΙΟιο", u"bhjloBIJOSZ015|ΒΖΙΟιο", {}},
     .mixes_latin_letters = true,
     .doubts_eastern_splits = true,
     .parts_hyphens_in_numbers = false,
     .retest = {.two_part_when_narrow = u"ij:;", .never_retested = u"ΆΈΉΊΌΎΏΐΪΫάέήίΰϊϋόύώ", .trims_columns = true},
     .merges = MergeFamily::Greek},
    {.script = Script::Arabic,
     .pairs = {.resolves_pairs = false},
     .offers_narrow_tall_j = true,
     .drops_specks = true,
     .gaps = kPlainGaps,
     .context = kEnglishContext},
    {.script = Script::Vietnamese,
     .pairs = {.h_may_be_r = true, .r_top_may_just_reach = false, .c_upper_weight = 9, .c_lower_weight = 2},
     .many_pieces_hopeless = true,
     .merging = {.tail_width_tenths = 28, .stacks_two_marks = true},
     .gaps = {.ignores_huge_gaps = true, .any_italic_is_tight = true, .last_glyph_may_be_word = true},
     .shape_mask = {.distrusts_far_candidates = true, .capital_c = CapitalC::PromotedInstead},
     .small_mark_allowance = 1,
     .may_read_italic = false,
     .drops_off_height_glyphs = true,
     .spares_dots_below = true,
     .tone_marks_hide_case = true,
     .longest_corrected_word = 20,
     .most_substitutions = 2,
     .word_breaks = WordBreaks::AtNonLetterClasses,
     .settling = NeighbourSettling::VietnameseCapital,
     .context = {u"@#&()-_+;:',.?/", kSymbols, u"loIOZ01`~'|", u"bhjloBIJOSZ015|ÒÓÔÕƠỌỎỐỒỔỖỘỚỜỞỠỢÙÚŨƯỤỦỨỪỬỮỰòóôõơọỏốồổỗộớờởỡợùúũưụủứừửữự", {}},
     .widens_promotion_when_well_matched = false,
     .spares_cut_words = true,
     .touching_merge_distance = kFairMatch,
     .double_quote_may_be_letter = true,
     .slash_between_digits_may_be_seven = true,
     .measures_strokes = true,
     .doubt_allowance = 100,
     .merges = MergeFamily::Western},
    {.script = Script::Thai,
     .pairs = {.h_may_be_r = true, .r_top_may_just_reach = false, .c_upper_weight = 9, .c_lower_weight = 2, .own = OwnPairRules::Thai},
     .many_pieces_hopeless = true,
     .gaps = kPlainGaps,
     .longest_collected_word = 20,
     .settling = NeighbourSettling::ThaiLongVowel,
     .context = kEnglishContext,
     .measures_strokes = true,
     .doubt_allowance = 100},
    {.script = Script::Devanagari,
     .pairs = {.a_may_be_h = true, .r_top_may_just_reach = false, .own = OwnPairRules::Devanagari},
     .offers_narrow_tall_j = true,
     .prunes_matches = true,
     .drops_specks = true,
     .gaps = kPlainGaps,
     .context = {u"!@#&()-_+;:'\",.?/‘’", u"!@#$%^&*()-_=+[{]};:\"<,>.?/\\‘’", u"hloIOZ01`~'|ऽ०", u"bhjloBIJOSZ015|ऽ०", {}},
     .slash_between_digits_may_be_seven = true},
};
// clang-format on

constexpr bool rows_in_order() {
    // Compares each row's own script with its place. If the Japanese and Korean rows were swapped,
    // place 1 would hold script 2 and the answer would be false. A row that forgets to name its
    // script is caught as well: it defaults to English, whose value 3 fits place 3 alone.
    for (std::size_t place = 0; place < std::size(kRows); ++place)
        if (static_cast<std::size_t>(kRows[place].script) != place) return false;
    // The loop cannot notice rows missing at the end, so the length is tested too: Devanagari is
    // 12, which calls for 13 rows. This takes Devanagari for the last script; when one is added
    // after it, the new one must be named here.
    return std::size(kRows) == static_cast<std::size_t>(Script::Devanagari) + 1;
}
// A misplaced or missing row stops the build, where otherwise a script would quietly be read by
// another's traits.
static_assert(rows_in_order(), "one row for each script, in the order of the scripts");

}  // namespace

// The enum value is the place in the table, so Greek, with value 8, gets the ninth row. The range
// is not tested, so `script` must be one of the enumerators and not a number cast from elsewhere.
const ScriptTraits& script_traits(Script script) {
    return kRows[static_cast<std::size_t>(script)];
}

// Place i of the span is the row of the script with value i. The length comes from the array
// itself, so callers that loop over it take in a new row without a change.
std::span<const ScriptTraits> all_script_traits() {
    return kRows;
}

}  // namespace pg::ocr::script
