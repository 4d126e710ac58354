#include "ocr/script/complex/arabic/segment/arabic_segmenter.h"

#include "ocr/script/complex/arabic/segment/passes.h"
#include "ocr/script/segment/glyph_filters.h"

namespace pg::ocr::script::arabic {
namespace {

void measure(ArabicLine& line) {
    mark_small_nodes(line);
    measure_stroke_width(line);
    trace_baseline(line);
    measure_stroke_heights(line);
}

bool cut_letters(ArabicLine& line) {
    if (!cut_thin_joints(line) || !insert_gap_nodes(line) || !split_letters(line)) return false;
    measure_marks(line);
    order_marks(line);
    describe_shapes(line);
    estimate_letter_height(line);
    return true;
}

bool assemble_glyphs(ArabicLine& line) {
    attach_marks(line);
    if (!drop_stray_glyphs(line) || !detach_overlaps(line)) return false;
    regroup_marks(line);
    merge_seen_teeth(line);
    merge_quotes_and_pairs(line);
    cut_glyph_bitmaps(line);
    drop_marks(line);
    return true;
}

}  // namespace

std::optional<ArabicLine> segment_letters(GlyphBitmap& image) {
    GlyphLine glyphs;
    auto labels = find_components(image, glyphs, Script::Arabic);
    if (!labels) return std::nullopt;
    drop_small_when_crowded(glyphs);
    if (glyphs.empty()) return std::nullopt;

    ArabicLine line{std::move(glyphs), std::move(*labels)};
    measure(line);
    if (!cut_letters(line) || !assemble_glyphs(line) || line.letters().empty()) return std::nullopt;
    return line;
}

}  // namespace pg::ocr::script::arabic
