/*
 * Ties the Thai passes, models and classes together in one profile, and writes the finished line
 * out as records. The order of the passes matters: glyphs are cut and read before they are spaced,
 * placed and mended, and the word passes work on what those leave. When writing, each glyph is
 * spelt and appended to a text, and the records are kept at the same length as that text
 * throughout.
 */
#include "ocr/script/complex/thai/thai_recognizer.h"

#include "ocr/script/complex/thai/stack_reading.h"
#include "ocr/script/complex/thai/stacker.h"
#include "ocr/script/complex/thai/thai_classes.h"
#include "ocr/script/complex/thai/thai_passes.h"
#include "ocr/script/complex/thai/thai_words.h"
#include "ocr/script/word/letter_case/letter_case.h"

namespace pg::ocr::script::thai {
namespace {

// clang-format off
constexpr LinePass kPasses[] = {
    {"segment_stacks", segment_stacks},
    {"classify_stacks", classify_stacks},
    {"insert_phrase_spaces", insert_phrase_spaces},
    {"return_caught_marks", return_caught_marks},
    {"place_glyphs", place_glyphs},
    {"split_wide_stacks", split_wide_stacks},
    {"merge_broken_stacks", merge_broken_stacks},
    {"agree_with_neighbours", agree_with_neighbours},
    {"split_stacks_by_words", split_stacks_by_words},
    {"choose_readings_by_words", choose_readings_by_words},
    {"dictionary_word_pass", dictionary_word_pass},
    {"classes_to_codes", classes_to_codes},
};
// clang-format on

std::u16string spelling(const GlyphNode& glyph) {
    if (glyph.blank) return u" ";
    // Asked before the class, whose sequence holds other marks than the ones to be written.
    if (glyph.details<StackDetails>().has_silenced_vowel) return with_silenced_vowel(glyph.character());
    return std::u16string(thai_classes().sequence(glyph.best_class().id));
}

ScriptLineResult write_records(const RecognizerContext& context) {
    std::u16string text;
    ScriptLineResult records;
    for (const GlyphNode& glyph : context.line) {
        const std::u16string sequence = spelling(glyph);
        append_recomposed(text, sequence);
        ScriptCharRecord record = char_record(context, glyph, sequence[0]);
        // The ring of "ำ" hangs over the consonant, where a point means the consonant.
        if (glyph.reads(u'ำ') && !records.empty())
            record.left = std::clamp(records.back().right + 1, record.left, record.right);
        // The text can end in "แ" after a lone "เ" was appended only if the two have just fused.
        // The record then reaches back over the first stroke, whose record is still the last one
        // and is dropped next.
        if (text.ends_with(u'แ') && sequence == u"เ") record.left = records.back().left;
        // Usually this changes nothing, as the text has grown by the whole sequence. When
        // characters fused, it drops the last old record, so that the new one takes its place:
        // after "เ" twice the text has length 1, and the records go from 1 to 0 and back to 1.
        records.resize(text.size() - sequence.size(), record);
        records.resize(text.size(), record);
    }
    // The characters are filled in last because a later glyph can still change earlier ones:
    // absorbing a ring moves the tone mark after it one place forward.
    for (std::size_t i = 0; i < text.size(); ++i) records[i].code = records[i].character = text[i];
    return records;
}

// The class table is given as a function, so the profile can be a constant while the table is
// built when first asked for.
constexpr ScriptProfile kProfile{.script = Script::Thai,
                                 .classes = thai_classes,
                                 .model = "thai.model",
                                 .second_model = "thai_marks.model",
                                 .passes = kPasses,
                                 .write_records = write_records,
                                 .no_confidence = 0xFFFF};

}  // namespace

const ScriptProfile& thai_profile() {
    return kProfile;
}

}  // namespace pg::ocr::script::thai
