/*
 * Turns a line image into letters by a chain of passes over one shared ArabicLine: segment_letters
 * labels the connected ink, measures the pen and the baseline, cuts the groups into letters, then
 * joins the letters with their marks and draws a bitmap for each. The passes work on what the
 * earlier ones left in the line, so their order matters, and a pass that returns false ends the
 * run with nothing. Apart from that chain, with_hairline_gaps_closed fills tiny breaks in an
 * image.
 */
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
    // The bitmaps are drawn from the marks' own ink and boxes, so the marks may go only now.
    drop_marks(line);
    return true;
}

constexpr int kHairlineGap = 3;  // pixels

// Fills the runs of paper up to the hairline gap that lie between two runs of ink, of the `count` pixels from `at`
// stepping by `step`, writing into `out` at the same places.
void close_gaps(const std::uint8_t* at, std::uint8_t* out, int count, std::ptrdiff_t step) {
    int last_ink = -1;
    for (int i = 0; i < count; ++i) {
        if (!at[i * step]) continue;
        // Ink at 2 and 6 has 6 - 2 - 1 = 3 pixels between and is joined; ink at 2 and 7 has four
        // and stays apart.
        if (last_ink >= 0 && i - last_ink - 1 <= kHairlineGap)
            for (int j = last_ink + 1; j < i; ++j) out[j * step] = 1;
        last_ink = i;
    }
}

}  // namespace

GlyphBitmap with_hairline_gaps_closed(const GlyphBitmap& image) {
    GlyphBitmap closed = image;
    if (image.empty()) return closed;
    const std::uint8_t* in = image.row(0).data();
    std::uint8_t* out = closed.row(0).data();
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y)
        close_gaps(in + std::ptrdiff_t(y) * width, out + std::ptrdiff_t(y) * width, width, 1);
    // The columns are read from the input image, not from `closed`, so a pixel filled by the row
    // pass can't serve as the end of a gap here.
    for (int x = 0; x < width; ++x) close_gaps(in + x, out + x, image.height(), width);
    return closed;
}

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
