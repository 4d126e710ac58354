/*
 * Turns a line image into glyphs in three stages: connected components become segments, a fixed
 * list of passes reshapes these in place, and the segments that still have ink are copied out as
 * glyphs. One SegmentLine carries the segments, the label map and the measures all the way
 * through. The thickness of the head line is estimated before the first pass, and the bitmaps are
 * cut last, from the labels as the passes leave them.
 */
#include "ocr/script/complex/devanagari/segment/segmenter.h"

#include "ocr/script/complex/devanagari/segment/passes.h"
#include "ocr/script/segment/glyph_filters.h"
#include "ocr/script/segment/line_measures.h"

namespace pg::ocr::script::devanagari {
namespace {

// The passes share one line, so each works on the segments as those above it left them; moving one
// changes what the later ones see.
constexpr void (*kPasses[])(SegmentLine&) = {
    node_headline_thickness,
    node_stem_width,
    merge_nested_components,
    cut_at_headline_gaps,
    fit_headline_paths,
    estimate_body_height,
    check_headline_paths,
    align_headline_paths,
    drop_specks,
    split_below_headline,
    recheck_cut_pieces,
    attach_side_marks,
    join_small_followers,
    relabel_glyphs,
    merge_fragments,
    merge_dots,
    split_upper_marks,
};

std::optional<SegmentLine> components_of(GlyphBitmap& image, int scale) {
    GlyphLine components;
    auto labels = find_components(image, components, Script::Devanagari);
    if (!labels) return std::nullopt;
    drop_small_when_crowded(components);
    SegmentLine line{
        .labels = std::move(*labels), .last_label = GlyphLine::kCapacity, .box = components.box, .scale = scale};
    for (const GlyphNode& component : components) line.segments.push_back({{}, component.box, component.label});
    return line;
}

}  // namespace

std::optional<SegmentedLine> segment_glyphs(GlyphBitmap& image, int scale) {
    auto line = components_of(image, scale);
    if (!line) return std::nullopt;
    mark_small_nodes(*line);
    if (!estimate_headline_thickness(*line)) return std::nullopt;
    for (const auto pass : kPasses) pass(*line);

    SegmentedLine result{.letter_height = line->body_height + line->thickness / 2};
    GlyphLine& glyphs = result.glyphs;
    for (const Segment& segment : line->segments) {
        // The box is measured again from the ink, so a segment left without any gives no glyph.
        const auto ink = line->ink_within(segment, segment.box);
        if (!ink) continue;
        GlyphNode* glyph = glyphs.append(*ink);
        if (!glyph) return std::nullopt;
        glyph->label = segment.label;
        anatomy(*glyph) = segment;
    }
    if (glyphs.empty()) return std::nullopt;
    glyphs.fit_box();
    drop_off_band_glyphs(glyphs, Script::Devanagari, 1, typical_glyph_size(glyphs).height);
    if (glyphs.empty()) return std::nullopt;
    cut_glyph_bitmaps(glyphs, line->labels);
    return result;
}

}  // namespace pg::ocr::script::devanagari
