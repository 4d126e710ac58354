/*
 * Turns the glyphs of a read line into codes and into character records, taking language, image
 * height and fallback confidence from the context that the passes share.
 */
#include "ocr/script/classify/recognizer_context.h"

namespace pg::ocr::script {
namespace {

constexpr int kHopelessMatch = 4096;
constexpr int kDistancePerConfidence = 32;

}  // namespace

ScriptCharRecord char_record(const RecognizerContext& context, const GlyphNode& glyph, char16_t character) {
    // Glyph rows count from the bottom and record rows from the top: in an image 40 rows high, row
    // 39 becomes 0.
    const int top_row = context.image.height() - 1;
    ScriptCharRecord record{.left = glyph.box.left,
                            .right = glyph.box.right,
                            .top = top_row - glyph.box.top,
                            .bottom = top_row - glyph.box.bottom};
    // A word space keeps the record's defaults, a space with confidence 0, and only its box is
    // filled in.
    if (glyph.blank) return record;
    record.character = character;
    record.code = from_unicode(character, code_page_of(context.language));
    // Distance 4095 gives 127, the worst kept match; 4096 would give 128, so from there on the
    // profile's own value stands in.
    record.confidence =
        glyph.distance() < kHopelessMatch ? glyph.distance() / kDistancePerConfidence : context.profile.no_confidence;
    return record;
}

bool classes_to_codes(RecognizerContext& context) {
    // Blanks are spared, so a line left with nothing but blanks still counts as read.
    context.line.free_if([](const GlyphNode& glyph) { return !glyph.blank && glyph.candidates.empty(); });
    for (GlyphNode& glyph : context.line) glyph.code = glyph.character();
    return !context.line.empty();
}

}  // namespace pg::ocr::script
