// Each script's recogniser is its class table, its model and its passes, in the order in which they run: one base
// list of passes, and each script's edits of it.

#include "ocr/script/recognizer/script_profiles.h"

#include "ocr/script/recognizer/pass_list.h"

#include "ocr/script/complex/arabic/arabic_recognizer.h"
#include "ocr/script/complex/devanagari/devanagari_recognizer.h"
#include "ocr/script/complex/thai/thai_recognizer.h"
#include "ocr/script/repair/merge/merge_passes.h"
#include "ocr/script/repair/split/glyph_splitter.h"
#include "ocr/script/repair/split/ligatures.h"
#include "ocr/script/segment/line_measures.h"
#include "ocr/script/segment/line_segmenter.h"
#include "ocr/script/segment/line_trimming.h"
#include "ocr/script/segment/number_gaps.h"
#include "ocr/script/segment/word_gaps.h"
#include "ocr/script/word/context/context_rules.h"
#include "ocr/script/word/context/web_address.h"
#include "ocr/script/word/correction/correction_pass.h"
#include "ocr/script/word/letter_case/letter_case.h"
#include "ocr/script/word/lookalikes/lookalikes.h"
#include "ocr/script/word/number_lookalikes.h"
#include "ocr/script/word/old_print.h"
#include "ocr/script/word/punctuation_number_rules.h"
#include "ocr/script/word/reclassification.h"
#include "ocr/script/word/substitution.h"
#include "ocr/script/word/two_letter_mends.h"
#include "ocr/script/word/vietnamese/tone_marks.h"
#include "ocr/script/word/word_ends.h"
#include "ocr/script/word/word_splitting.h"

namespace pg::ocr::script {
namespace {

// The English list runs this where the other alphabetic lists run lexicon_split_pass. The joins
// follow the cuts, so strokes that a cut leaves can be joined within the same pass.
void split_then_join_strokes(RecognizerContext& context) {
    const bool has_split = GlyphSplitter(context).lexicon_split_pass();
    join_strokes_into_letters(context);
    // Waits until the joins are done, so that the metrics are taken from the joined glyphs. The
    // result of the split has to be kept for this, and without a cut nothing is remeasured here.
    if (has_split) refresh_line_metrics(context);
}

// Each pass by the name of the function that makes it.
constexpr LinePass kSegmentLine{"segment_line", segment_line};
// The quoted names are what the edits below search for. An anchor is matched by this text and not
// by the constant, so a changed name needs the same change in each edit that uses it, or the edit
// finds no pass and compilation stops.
constexpr LinePass kClassifyLine{"classify_line", classify_line};
constexpr LinePass kInsertSpaces{"insert_spaces", insert_spaces};
// Follows the last context sweep in the base list. Vietnamese drops the late sweeps, so there it
// comes straight after lexicon_split_pass.
constexpr LinePass kSpaceNumbersByTheirMarks{"space_numbers_by_their_marks", space_numbers_by_their_marks};
// Only Vietnamese runs this, as the last of the four passes put in after lexicon_merge_split, so
// it works on glyphs that are already joined and reread.
constexpr LinePass kReinsertSpaces{"reinsert_spaces", reinsert_spaces};
constexpr LinePass kMeasureLineMetrics{"measure_line_metrics", measure_line_metrics};
// Extra passes anchored at lexicon_merge_split go in ahead of this one, so a single refresh covers
// all the rounds of merging.
constexpr LinePass kRefreshLineMetrics{"refresh_line_metrics", refresh_line_metrics};
// The extra rounds of wide splitting in West European and Vietnamese are inserted ahead of this
// pass, so it runs once, after the last of them.
constexpr LinePass kRemeasureGlyphSize{"remeasure_glyph_size", remeasure_glyph_size};
constexpr LinePass kApplyShapeMasks{"apply_shape_masks", apply_shape_masks};
constexpr LinePass kSplitWideGlyphs{"split_wide_glyphs", split_wide_glyphs};
// Appears only as a repeat, twice each in West European and Vietnamese, after a first round by
// split_wide_glyphs.
constexpr LinePass kSplitWideGlyphsUnsheared{"split_wide_glyphs_unsheared", split_wide_glyphs_unsheared};
constexpr LinePass kLexiconMergeSplit{"lexicon_merge_split", lexicon_merge_split};
constexpr LinePass kJoinPairsIntoKnownWords{"join_pairs_into_known_words", join_pairs_into_known_words};
constexpr LinePass kJoinPiecesIntoKnownWords{"join_pieces_into_known_words", join_pieces_into_known_words};
constexpr LinePass kJoinPiecesIntoNumbers{"join_pieces_into_numbers", join_pieces_into_numbers};
constexpr LinePass kCutRunsOfTouchingDigits{"cut_runs_of_touching_digits", cut_runs_of_touching_digits};
constexpr LinePass kCutFLigatures{"cut_f_ligatures", cut_f_ligatures};
constexpr LinePass kLexiconSplitPass{"lexicon_split_pass", lexicon_split_pass};
constexpr LinePass kSplitThenJoinStrokes{"split_then_join_strokes", split_then_join_strokes};
constexpr LinePass kJoinToneMarksToCircumflexes{"join_tone_marks_to_circumflexes", join_tone_marks_to_circumflexes};
constexpr LinePass kRereadLopsidedOAsA{"reread_lopsided_o_as_a", reread_lopsided_o_as_a};
// Only the English list holds this, and of the alphabetic profiles only the English one names a
// second model.
constexpr LinePass kReclassifyLine{"reclassify_line", reclassify_line};
constexpr LinePass kRetestPoorGlyphs{"retest_poor_glyphs", retest_poor_glyphs};
// Runs before the late joins and cuts of the base list, while reapply_context_rules runs twice
// after them, three sweeps in all. Vietnamese has two sweeps, both of them here.
constexpr LinePass kApplyContextRules{"apply_context_rules", apply_context_rules};
constexpr LinePass kReapplyContextRules{"reapply_context_rules", reapply_context_rules};
constexpr LinePass kResolveMarks{"resolve_marks", resolve_marks};
constexpr LinePass kFixJoinedPairs{"fix_joined_pairs", fix_joined_pairs};
// English and Vietnamese replace this pass. In the East European, Greek and Russian lists it is
// also the anchor after which the words are corrected, so dropping it from the base list would
// stop those edits from compiling.
constexpr LinePass kNeighbourCategoryRule{"neighbour_category_rule", neighbour_category_rule};
constexpr LinePass kMeanWidthRule{"mean_width_rule", mean_width_rule};
constexpr LinePass kDropNarrowSpacesInNumbers{"drop_narrow_spaces_in_numbers", drop_narrow_spaces_in_numbers};
constexpr LinePass kTrimRejectedGlyphsButWords{"trim_rejected_glyphs_but_words", trim_rejected_glyphs_but_words};
// Belongs before classes_to_codes, since it works on classes; correction_pass_on_codes is its
// counterpart for the time after. Russian runs both, East European and Greek only this one, and
// English, West European and Vietnamese only the other.
constexpr LinePass kCorrectionPass{"correction_pass", correction_pass};
constexpr LinePass kCorrectionPassOnCodes{"correction_pass_on_codes", correction_pass_on_codes};
constexpr LinePass kChooseGreekOrLatin{"choose_greek_or_latin", choose_greek_or_latin};
// Comes after correction_pass and ahead of fix_letter_case, so the alphabet of a word is chosen
// before its case is settled. The Greek list has its own pair of passes in the same order.
constexpr LinePass kChooseCyrillicOrLatin{"choose_cyrillic_or_latin", choose_cyrillic_or_latin};
constexpr LinePass kCheckJoinedWords{"check_joined_words", check_joined_words};
constexpr LinePass kMendTwoLettersOfLongWords{"mend_two_letters_of_long_words", mend_two_letters_of_long_words};
constexpr LinePass kDictionaryWordPass{"dictionary_word_pass", dictionary_word_pass};
// Vietnamese drops dictionary_word_pass from among the class passes and ends its list with this
// one instead, after the syllables have been split.
constexpr LinePass kDictionaryWordPassOnCodes{"dictionary_word_pass_on_codes", dictionary_word_pass_on_codes};
constexpr LinePass kFixLetterCase{"fix_letter_case", fix_letter_case};
constexpr LinePass kFixGreekLetterCase{"fix_greek_letter_case", fix_greek_letter_case};
constexpr LinePass kFixWebAddress{"fix_web_address", fix_web_address};
constexpr LinePass kSettleDigitsAmongDigits{"settle_digits_among_digits", settle_digits_among_digits};
// The dividing line of each list. Passes before it work on the candidates; those after it read and
// change only the code, so a class pass moved behind it would no longer reach the text. Greek and
// Turkish end here.
constexpr LinePass kClassesToCodes{"classes_to_codes", classes_to_codes};
constexpr LinePass kMarkRaisedLetters{"mark_raised_letters", mark_raised_letters};
constexpr LinePass kSplitAtCaseChange{"split_at_case_change", split_at_case_change};
// English, East European and Russian run one round and West European three. Vietnamese uses
// split_joined_syllables in its place.
constexpr LinePass kSplitJoinedWords{"split_joined_words", split_joined_words};
constexpr LinePass kSplitJoinedSyllables{"split_joined_syllables", split_joined_syllables};
// In the West European list another round of split_joined_words must follow, because a letter
// turned into a sign here makes a new word end. English runs this after its only split.
constexpr LinePass kPunctuationNumberRules{"punctuation_number_rules", punctuation_number_rules};
// Closes the three lists that hold it: English, East European and West European.
constexpr LinePass kMendOldPrint{"mend_old_print", mend_old_print};

// Why a pass runs again.
constexpr std::string_view kContextSweepsLeftToRight =
    "one sweep judges each glyph by a right neighbour that it has yet to settle; the next sees it settled";
// For example, a piece 40 wide is about 1.3 typical widths while the typical width is 30, but 2
// once that has fallen to 20.
constexpr std::string_view kCutsNarrowTheYardstick =
    "the last round's cuts narrowed the typical width, so pieces still two letters wide now stand out";
// With pieces a, b and c, the first round may join a and b and go on to c; only the second can try
// ab with c.
constexpr std::string_view kJoinsMakeNewPairs =
    "a round moves on past each join that the word list asks for, so the joined glyph meets its next neighbour only "
    "in the next round";
// A run of three joined words may come out of the first round as one word and a pair, and the next
// round can then split the pair.
constexpr std::string_view kSplitsOnceARun =
    "a round splits each unknown run once, by the first rule that fits it, so a piece it leaves may still be two words";

// What every alphabetic script runs, in this order; each script's edits below add, replace or drop a few passes.
// Turkish runs exactly these.
// clang-format off
constexpr LinePass kBasePasses[] = {
    kSegmentLine,
    kClassifyLine,
    kInsertSpaces,
    kMeasureLineMetrics,
    kSplitWideGlyphs,
    kRemeasureGlyphSize,
    kLexiconMergeSplit,
    kRefreshLineMetrics,
    kApplyContextRules,
    kJoinPairsIntoKnownWords,
    kJoinPiecesIntoKnownWords,
    kJoinPiecesIntoNumbers,
    kCutRunsOfTouchingDigits,
    kCutFLigatures,
    kLexiconSplitPass,
    kRetestPoorGlyphs,
    kReapplyContextRules,
    kReapplyContextRules.again(kContextSweepsLeftToRight),
    kSpaceNumbersByTheirMarks,
    kNeighbourCategoryRule,
    kCheckJoinedWords,
    kDictionaryWordPass,
    kFixWebAddress,
    kSettleDigitsAmongDigits,
    kClassesToCodes,
};

// English also joins bare strokes into letters, asks its second model set, trims the badly read ends of a line in
// place of the spacing rules, and ends with repairs on codes.
constexpr PassEdit kEnglishEdits[] = {
    replace("lexicon_split_pass",
            {kSplitThenJoinStrokes, kReclassifyLine, kApplyShapeMasks}),
    replace("neighbour_category_rule", {kTrimRejectedGlyphsButWords}),
    insert_after("check_joined_words", {kMendTwoLettersOfLongWords}),
    insert_after("classes_to_codes", {kCorrectionPassOnCodes, kSplitAtCaseChange, kSplitJoinedWords,
                                      kPunctuationNumberRules, kMendOldPrint}),
};

// East European corrects its words while they are classes, and splits joined words on codes.
constexpr PassEdit kEastEuropeanEdits[] = {
    insert_after("neighbour_category_rule", {kCorrectionPass}),
    insert_after("classes_to_codes", {kSplitAtCaseChange, kSplitJoinedWords, kMendOldPrint}),
};

// Greek decides of each word whether it is Greek or Latin, and gives words their case by its own rules.
constexpr PassEdit kGreekEdits[] = {
    insert_after("neighbour_category_rule", {kCorrectionPass, kChooseGreekOrLatin}),
    replace("dictionary_word_pass", {kFixGreekLetterCase}),
};

// West European splits and joins in more rounds, and ends with a longer series of repairs on codes.
constexpr PassEdit kWestEuropeanEdits[] = {
    insert_after("split_wide_glyphs", {kSplitWideGlyphsUnsheared.again(kCutsNarrowTheYardstick),
                                       kSplitWideGlyphsUnsheared.again(kCutsNarrowTheYardstick)}),
    insert_after("lexicon_merge_split", {kLexiconMergeSplit.again(kJoinsMakeNewPairs)}),
    insert_after("classes_to_codes", {
        kMarkRaisedLetters,
        kCorrectionPassOnCodes,
        kSplitAtCaseChange,
        kSplitJoinedWords,
        kSplitJoinedWords.again(kSplitsOnceARun),
        kCorrectionPassOnCodes.again("the words that the splits made are corrected as well"),
        kPunctuationNumberRules,
        kSplitJoinedWords.again("a letter that the punctuation rules made a sign ends a word anew"),
        kMendOldPrint,
    }),
};

// Russian decides of each word whether it is Cyrillic or Latin, and gives words their case by its own rules.
constexpr PassEdit kRussianEdits[] = {
    insert_after("neighbour_category_rule", {kCorrectionPass, kChooseCyrillicOrLatin}),
    replace("dictionary_word_pass", {kFixLetterCase}),
    insert_after("classes_to_codes", {kCorrectionPassOnCodes, kSplitJoinedWords}),
};

// Vietnamese settles its tone marks early, and its spaces and hyphens by rules of its own.
constexpr PassEdit kVietnameseEdits[] = {
    insert_after("split_wide_glyphs", {kSplitWideGlyphsUnsheared.again(kCutsNarrowTheYardstick),
                                       kSplitWideGlyphsUnsheared.again(kCutsNarrowTheYardstick)}),
    insert_after("lexicon_merge_split", {kLexiconMergeSplit.again(kJoinsMakeNewPairs), kJoinToneMarksToCircumflexes,
                                         kRereadLopsidedOAsA, kReinsertSpaces}),
    insert_after("apply_context_rules", {kApplyContextRules.again(kContextSweepsLeftToRight), kResolveMarks}),
    drop("retest_poor_glyphs"),
    drop("reapply_context_rules"),
    replace("neighbour_category_rule", {kFixJoinedPairs, kMeanWidthRule, kDropNarrowSpacesInNumbers}),
    drop("dictionary_word_pass"),
    insert_after("classes_to_codes", {kCorrectionPassOnCodes, kSplitJoinedSyllables, kDictionaryWordPassOnCodes}),
};
// clang-format on

constexpr PassList kBase{kBasePasses};
// The base list has 25 passes. English replaces one by three, swaps one for one and adds one and
// then five, which makes 33 of the 40 that a list can hold.
constexpr PassList kEnglishPasses = kBase.edited(kEnglishEdits);
constexpr PassList kEastEuropeanPasses = kBase.edited(kEastEuropeanEdits);
// 27 passes, with none on codes: the added ones all come before classes_to_codes.
constexpr PassList kGreekPasses = kBase.edited(kGreekEdits);
// The longest list: 25 + 2 + 1 + 9 = 37 passes, so three more fit before the list outgrows
// kMostPasses. Its last edit adds nine passes, one short of what a single edit can carry.
constexpr PassList kWestEuropeanPasses = kBase.edited(kWestEuropeanEdits);
constexpr PassList kRussianPasses = kBase.edited(kRussianEdits);
// A reference and not a copy, so an edit of the base list changes Turkish as well as the lists
// derived from it.
constexpr const PassList& kTurkishPasses = kBase;
// Additions and drops nearly balance: 25 + 2 + 4 + 2, less one poor-glyph retest and two late
// context sweeps, two more where one pass becomes three, less the dictionary pass, plus 3 on
// codes, gives 34.
constexpr PassList kVietnamesePasses = kBase.edited(kVietnameseEdits);

// Turns the script into a template argument, so that each profile can hold a function that takes
// no arguments. The class table is then asked for when that function is called and not while the
// profiles are built.
template <Script script>
const ClassTable& classes_of() {
    return alphabetic_classes(script);
}

// Given only to the Vietnamese profile; the other alphabetic ones leave no_confidence at the
// default of ScriptProfile.
constexpr int kNoWideConfidence = 0xFFFF;

// Each passes() is a view into one of the lists above and owns nothing. The lists must therefore
// stay named constants at namespace scope: a view of a temporary list would outlive its passes.
// script_profile searches by script, so the order of the entries does not matter.
constexpr ScriptProfile kAlphabeticProfiles[] = {
    {.script = Script::English,
     .classes = classes_of<Script::English>,
     .model = "english.model",
     .second_model = "english_second.model",
     .passes = kEnglishPasses.passes()},
    {.script = Script::EastEuropean,
     .classes = classes_of<Script::EastEuropean>,
     .model = "east_european.model",
     .passes = kEastEuropeanPasses.passes()},
    {.script = Script::Greek,
     .classes = classes_of<Script::Greek>,
     .model = "greek.model",
     .passes = kGreekPasses.passes()},
    {.script = Script::WestEuropean,
     .classes = classes_of<Script::WestEuropean>,
     .model = "west_european.model",
     .passes = kWestEuropeanPasses.passes()},
    {.script = Script::Russian,
     .classes = classes_of<Script::Russian>,
     .model = "russian.model",
     .passes = kRussianPasses.passes()},
    {.script = Script::Turkish,
     .classes = classes_of<Script::Turkish>,
     .model = "turkish.model",
     .passes = kTurkishPasses.passes()},
    {.script = Script::Vietnamese,
     .classes = classes_of<Script::Vietnamese>,
     .model = "vietnamese.model",
     .passes = kVietnamesePasses.passes(),
     .no_confidence = kNoWideConfidence},
};

}  // namespace

// The three complex scripts bring profiles from their own modules and are answered first; the
// others are looked up in the table. The caller gets a pointer to a shared profile and must not
// delete it.
const ScriptProfile* script_profile(Script script) {
    if (script == Script::Devanagari) return &devanagari::profile();
    if (script == Script::Thai) return &thai::thai_profile();
    if (script == Script::Arabic) return &arabic::profile();
    for (const ScriptProfile& profile : kAlphabeticProfiles)
        if (profile.script == script) return &profile;
    // A script with neither a module nor a table entry ends here, so callers have to test for
    // null. A new alphabetic script needs an entry in kAlphabeticProfiles to be found.
    return nullptr;
}

}  // namespace pg::ocr::script
