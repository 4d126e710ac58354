// Each script's recogniser is its class table, its model and its passes, in the order in which they run.

#include "ocr/script/recognizer/script_profiles.h"

#include "ocr/script/complex/arabic/arabic_recognizer.h"
#include "ocr/script/complex/devanagari/devanagari_recognizer.h"
#include "ocr/script/complex/thai/thai_recognizer.h"
#include "ocr/script/repair/merge/merge_passes.h"
#include "ocr/script/repair/split/glyph_splitter.h"
#include "ocr/script/segment/line_measures.h"
#include "ocr/script/segment/line_segmenter.h"
#include "ocr/script/segment/line_trimming.h"
#include "ocr/script/segment/word_gaps.h"
#include "ocr/script/word/context/context_rules.h"
#include "ocr/script/word/context/web_address.h"
#include "ocr/script/word/correction/correction_pass.h"
#include "ocr/script/word/letter_case/letter_case.h"
#include "ocr/script/word/lookalikes/lookalikes.h"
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

void split_then_join_strokes(RecognizerContext& context) {
    const bool has_split = GlyphSplitter(context).lexicon_split_pass();
    merge_split_pass2(context);
    if (has_split) refresh_line_metrics(context);
}

// clang-format off
constexpr LinePass kEnglishPasses[] = {
    segment_line,
    classify_line,
    insert_spaces,
    measure_line_metrics,
    split_wide_glyphs,
    remeasure_glyph_size,
    lexicon_merge_split,
    refresh_line_metrics,
    apply_context_rules,
    merge_split_pass,
    split_then_join_strokes,
    reclassify_line,
    apply_shape_masks,
    retest_poor_glyphs,
    reapply_context_rules,
    reapply_context_rules,
    trim_rejected_glyphs_but_words,
    check_joined_words,
    mend_two_letters_of_long_words,
    dictionary_word_pass,
    fix_web_address,
    classes_to_codes,
    correction_pass_on_codes,
    split_at_case_change,
    split_joined_words,
    punctuation_number_rules,
    mend_old_print,
};

constexpr LinePass kEastEuropeanPasses[] = {
    segment_line,
    classify_line,
    insert_spaces,
    measure_line_metrics,
    split_wide_glyphs,
    remeasure_glyph_size,
    lexicon_merge_split,
    refresh_line_metrics,
    apply_context_rules,
    merge_split_pass,
    lexicon_split_pass,
    retest_poor_glyphs,
    reapply_context_rules,
    reapply_context_rules,
    neighbour_category_rule,
    correction_pass,
    check_joined_words,
    dictionary_word_pass,
    fix_web_address,
    classes_to_codes,
    split_at_case_change,
    split_joined_words,
    mend_old_print,
};

constexpr LinePass kGreekPasses[] = {
    segment_line,
    classify_line,
    insert_spaces,
    measure_line_metrics,
    split_wide_glyphs,
    remeasure_glyph_size,
    lexicon_merge_split,
    refresh_line_metrics,
    apply_context_rules,
    merge_split_pass,
    lexicon_split_pass,
    retest_poor_glyphs,
    reapply_context_rules,
    reapply_context_rules,
    neighbour_category_rule,
    correction_pass,
    choose_greek_or_latin,
    check_joined_words,
    fix_greek_letter_case,
    fix_web_address,
    classes_to_codes,
};

constexpr LinePass kWestEuropeanPasses[] = {
    segment_line,
    classify_line,
    insert_spaces,
    measure_line_metrics,
    split_wide_glyphs,
    split_wide_glyphs_again,
    split_wide_glyphs_again,
    remeasure_glyph_size,
    lexicon_merge_split,
    lexicon_merge_split,
    refresh_line_metrics,
    apply_context_rules,
    merge_split_pass,
    lexicon_split_pass,
    retest_poor_glyphs,
    reapply_context_rules,
    reapply_context_rules,
    neighbour_category_rule,
    check_joined_words,
    dictionary_word_pass,
    fix_web_address,
    classes_to_codes,
    mark_raised_letters,
    correction_pass_on_codes,
    split_at_case_change,
    split_joined_words,
    split_joined_words,
    correction_pass_on_codes,
    punctuation_number_rules,
    split_joined_words,
    mend_old_print,
};

constexpr LinePass kRussianPasses[] = {
    segment_line,
    classify_line,
    insert_spaces,
    measure_line_metrics,
    split_wide_glyphs,
    remeasure_glyph_size,
    lexicon_merge_split,
    refresh_line_metrics,
    apply_context_rules,
    merge_split_pass,
    lexicon_split_pass,
    retest_poor_glyphs,
    reapply_context_rules,
    reapply_context_rules,
    neighbour_category_rule,
    correction_pass,
    choose_cyrillic_or_latin,
    check_joined_words,
    fix_letter_case,
    fix_web_address,
    classes_to_codes,
    correction_pass_on_codes,
    split_joined_words,
};

constexpr LinePass kTurkishPasses[] = {
    segment_line,
    classify_line,
    insert_spaces,
    measure_line_metrics,
    split_wide_glyphs,
    remeasure_glyph_size,
    lexicon_merge_split,
    refresh_line_metrics,
    apply_context_rules,
    merge_split_pass,
    lexicon_split_pass,
    retest_poor_glyphs,
    reapply_context_rules,
    reapply_context_rules,
    neighbour_category_rule,
    check_joined_words,
    dictionary_word_pass,
    fix_web_address,
    classes_to_codes,
};

constexpr LinePass kVietnamesePasses[] = {
    segment_line,
    classify_line,
    insert_spaces,
    measure_line_metrics,
    split_wide_glyphs,
    split_wide_glyphs_again,
    split_wide_glyphs_again,
    remeasure_glyph_size,
    lexicon_merge_split,
    lexicon_merge_split,
    merge_pass_vn,
    extra_pass_vn,
    reinsert_spaces,
    refresh_line_metrics,
    apply_context_rules,
    apply_context_rules,
    resolve_marks,
    merge_split_pass,
    lexicon_split_pass,
    fix_joined_pairs,
    mean_width_rule,
    neighbour_rule_vn,
    check_joined_words,
    fix_web_address,
    classes_to_codes,
    correction_pass_on_codes,
    split_joined_syllables,
    dictionary_word_pass_on_codes,
};
// clang-format on

template <Script script>
const ClassTable& classes_of() {
    return alphabetic_classes(script);
}

constexpr int kNoWideConfidence = 0xFFFF;

constexpr ScriptProfile kAlphabeticProfiles[] = {
    {.script = Script::English,
     .classes = classes_of<Script::English>,
     .model = "english.model",
     .second_model = "english_second.model",
     .passes = kEnglishPasses},
    {.script = Script::EastEuropean,
     .classes = classes_of<Script::EastEuropean>,
     .model = "east_european.model",
     .passes = kEastEuropeanPasses},
    {.script = Script::Greek, .classes = classes_of<Script::Greek>, .model = "greek.model", .passes = kGreekPasses},
    {.script = Script::WestEuropean,
     .classes = classes_of<Script::WestEuropean>,
     .model = "west_european.model",
     .passes = kWestEuropeanPasses},
    {.script = Script::Russian,
     .classes = classes_of<Script::Russian>,
     .model = "russian.model",
     .passes = kRussianPasses},
    {.script = Script::Turkish,
     .classes = classes_of<Script::Turkish>,
     .model = "turkish.model",
     .passes = kTurkishPasses},
    {.script = Script::Vietnamese,
     .classes = classes_of<Script::Vietnamese>,
     .model = "vietnamese.model",
     .passes = kVietnamesePasses,
     .no_confidence = kNoWideConfidence},
};

}  // namespace

const ScriptProfile* script_profile(Script script) {
    if (script == Script::Devanagari) return &devanagari::profile();
    if (script == Script::Thai) return &thai::thai_profile();
    if (script == Script::Arabic) return &arabic::profile();
    for (const ScriptProfile& profile : kAlphabeticProfiles)
        if (profile.script == script) return &profile;
    return nullptr;
}

}  // namespace pg::ocr::script
