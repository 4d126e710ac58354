#include "ocr/script/complex/devanagari/devanagari_recognizer.h"

#include <optional>

#include "ocr/script/complex/devanagari/classes.h"
#include "ocr/script/complex/devanagari/rules/passes.h"
#include "ocr/script/complex/devanagari/segment/segmenter.h"
#include "ocr/script/segment/line_measures.h"

namespace pg::ocr::script::devanagari {
namespace {

bool run(RecognizerContext& context) {
    auto segmented = segment_glyphs(context.image, context.scale);
    if (!segmented) return false;
    context.line = std::move(segmented->glyphs);
    context.typical_size = context.size = typical_glyph_size(context.line);
    context.classifier.classify_all(context.line, context.size);
    context.italic = detect_italic(context.line, Script::Devanagari);
    regroup_poor_glyphs(context, segmented->letter_height);
    if (!give_pieces_to_letters(context, segmented->letter_height)) return false;
    insert_word_spaces(context);
    if (!merge_glyph_pairs(context, segmented->letter_height)) return false;
    resolve_lookalikes(context);
    apply_sequence_alternatives(context);
    apply_half_form_alternatives(context);
    apply_sequence_rules(context);
    word_pass(context);
    word_correction_pass(context);
    return true;
}

// A virama that shows before a consonant needs a non-joiner, or the two would be drawn as a conjunct. The letters
// without a stem are drawn with it anyway.
bool needs_non_joiner(std::u16string_view codes, const GlyphNode* next) {
    constexpr std::u16string_view kStemless = u"ङछटठडढदरह";
    return codes.ends_with(kVirama) && !is_one_of(codes[0], kStemless) && next && is_consonant(next->character());
}

// Where the sign I goes in a syllable that follows the half form that it was drawn before: after the whole
// conjunct, as in स्ट्रिंग, and before a nasal sign; nowhere when the syllable has a vowel sign of its own.
std::optional<std::size_t> place_of_sign_i(std::u16string_view codes) {
    std::size_t end = 0;
    while (end < codes.size() && is_consonant(codes[end])) {
        ++end;
        if (end < codes.size() && codes[end] == kNukta) ++end;
        if (end + 1 < codes.size() && codes[end] == kVirama && is_consonant(codes[end + 1])) ++end;
    }
    const bool only_nasal_after = codes.find_first_not_of(u"\u0901\u0902", end) == codes.npos;
    if (end == 0 || !only_nasal_after) return std::nullopt;
    return end;
}

ScriptLineResult write_records(const RecognizerContext& context) {
    ScriptLineResult records;
    bool owes_sign_i = false;  // it was drawn before a half form, and belongs after the consonants that follow
    std::vector<std::u16string> readings = readings_from(context.line.first());
    auto reading = readings.begin();
    for (const GlyphNode& glyph : context.line) {
        std::u16string codes = std::move(*reading++);
        if (const auto place = owes_sign_i ? place_of_sign_i(codes) : std::nullopt) codes.insert(*place, 1, kSignI);
        owes_sign_i = codes.ends_with(u"\u200D\u093F");
        if (owes_sign_i) codes.pop_back();
        if (needs_non_joiner(codes, glyph.next)) codes += kNonJoiner;
        std::erase(codes, kJoiner);
        if (records.size() + codes.size() > context.profile.most_records) break;
        for (const char16_t code : codes) records.push_back(char_record(context, glyph, code));
    }
    return records;
}

constexpr LinePass kPasses[] = {{"read_devanagari_line", run}};

constexpr ScriptProfile kDevanagari{.script = Script::Devanagari,
                                    .classes = devanagari_classes,
                                    .model = "devanagari.model",
                                    .passes = kPasses,
                                    .write_records = write_records,
                                    .no_confidence = 0xFFFF,
                                    .retries_doubled = true};

}  // namespace

const ScriptProfile& profile() {
    return kDevanagari;
}

}  // namespace pg::ocr::script::devanagari
