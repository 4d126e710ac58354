#include "ocr/script/complex/arabic/arabic_recognizer.h"

#include "ocr/script/complex/arabic/arabic_classes.h"
#include "ocr/script/complex/arabic/forms/passes.h"
#include "ocr/script/complex/arabic/segment/arabic_segmenter.h"
#include "ocr/script/segment/line_measures.h"

namespace pg::ocr::script::arabic {
namespace {

void classify_all(ArabicLine& line, const RecognizerContext& context) {
    const GlyphSize typical = typical_glyph_size(line.glyphs);
    for (GlyphNode* letter : line.letters()) classify_letter(*letter, typical, context);
}

bool run(RecognizerContext& context) {
    auto line = segment_letters(context.image);
    if (!line) return false;
    classify_all(*line, context);
    read_past_shaddas(*line, context);
    rejoin_split_endings(*line, context);
    rejoin_seen_teeth(*line, context);
    rejoin_loop_halves(*line, context);
    rejoin_sheen_halves(*line, context);
    rejoin_stacked_pieces(*line, context);

    keep_word_spaces(*line);
    rejoin_lam_alef_pieces(*line, context);
    rejoin_lam_alef_fragments(*line, context);
    resolve_script_runs(*line);
    fix_digit_zero(*line);
    choose_lam_alef_forms(*line);
    fix_forms_by_height(*line);
    decide_letters_by_marks(*line);
    post_classify_pass(*line, *context.classifier.model().second_set);
    if (!split_compound_letters(*line)) return false;
    swap_two_code_glyph(*line);
    if (!split_ligatures(*line)) return false;
    classes_to_codes(*line);
    prefer_listed_words(*line, context);

    context.line = std::move(line->glyphs);
    return true;
}

constexpr LinePass kPasses[] = {{"read_arabic_line", run}};

constexpr ScriptProfile kArabic{.script = Script::Arabic,
                                .classes = arabic_classes,
                                .model = "arabic.model",
                                .second_model = "arabic_ligatures.model",
                                .passes = kPasses,
                                .most_records = 256,
                                .no_confidence = 0xFFFF};

}  // namespace

const ScriptProfile& profile() {
    return kArabic;
}

}  // namespace pg::ocr::script::arabic
