/*
 * Turns a line image into classified glyphs. Segmentation works on component boxes and the label
 * image, and cuts bitmaps last, when merging and filtering have settled which glyphs remain.
 * Classification needs those bitmaps, and the test for italics needs the readings, so the order is
 * fixed.
 */
#include "ocr/script/segment/line_segmenter.h"

#include "ocr/script/classify/script_traits.h"
#include "ocr/script/segment/component_merging.h"
#include "ocr/script/segment/glyph_filters.h"
#include "ocr/script/segment/line_measures.h"

namespace pg::ocr::script {

bool segment_line(RecognizerContext& context) {
    auto labels = find_components(context);
    if (!labels) return false;
    GlyphLine& line = context.line;
    const Script script = context.script();
    const int component_count = line.size();
    drop_small_when_crowded(line);
    const int first_height = typical_glyph_size(line).height;
    // For a typical height of 32 the gap must exceed 8 rows above the text and 4 below. The later
    // call, with marks already joined to their letters, can afford limits of 2 and 1.
    drop_off_band_glyphs(line, script, first_height / 4, first_height);

    // The size is measured again, as the dropped remnants had a share in the first one.
    const ComponentLine facts{script, typical_glyph_size(line), detect_slant(line, *labels), component_count};
    if (script_traits(script).drops_off_height_glyphs) drop_by_height(line);
    merge_overlapping_components(line, *labels, facts);
    drop_off_band_glyphs(line, script, facts.typical.height / 16, facts.typical.height);
    if (script_traits(script).drops_off_height_glyphs) {
        drop_glyphs_below_common_bottoms(line);
        drop_glyphs_above_common_tops(line);
    }
    cut_glyph_bitmaps(line, *labels);
    return !line.empty();
}

void classify_line(RecognizerContext& context) {
    context.size = typical_glyph_size(context.line);
    context.wide_line = context.profile.traits().finds_wide_lines && has_wide_glyphs(context.line);
    context.classifier.classify_all(context.line, context.size);
    context.measured_italic = detect_italic(context.line, context.script());
    context.italic = context.measured_italic && context.profile.traits().may_read_italic;
}

void remeasure_glyph_size(RecognizerContext& context) {
    context.size = typical_glyph_size(context.line);
    context.size.width = std::max(context.size.width, 2 * context.size.height / 3);
}

}  // namespace pg::ocr::script
