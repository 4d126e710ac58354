/*
 * Measures two neighbouring glyphs, reads a run of glyphs as one, and writes an accepted reading
 * back to the line. Measuring and reading leave the glyphs as they are, so a caller can weigh a
 * trial and still drop it. Installing the trial frees the later glyphs, which ends the use of
 * references to them.
 */
#include "ocr/script/repair/merge/glyph_pair.h"

#include "ocr/script/glyph/ink_profiles.h"

namespace pg::ocr::script {

InkGaps pair_cut_profile(const GlyphNode& left, const GlyphNode& right, int rows) {
    const InkProfile after_left = row_right_margins(left.bitmap);
    const InkProfile before_right = row_left_margins(right.bitmap);
    const int between_boxes = right.box.left - (left.box.left + left.bitmap.width());
    const int left_end = std::min(rows, left.box.bottom + left.bitmap.height());
    const int right_end = std::min(rows, right.box.bottom + right.bitmap.height());
    // Facing edges may come closest a few rows apart, so with 45 rows each row is compared with
    // those up to 4 above and below.
    const int reach = rows / 15 + 1;

    InkGaps gaps{2 * rows, 2 * rows};
    for (int row = right.box.bottom; row < right_end; ++row) {
        const int end = std::min(left_end, row + reach + 1);
        for (int other = std::max(left.box.bottom, row - reach); other < end; ++other) {
            const int gap = after_left[other - left.box.bottom] + between_boxes + before_right[row - right.box.bottom];
            gaps.nearest = std::min(gaps.nearest, gap);
            if (other == row) gaps.same_row = std::min(gaps.same_row, gap);
        }
    }
    return gaps;
}

GlyphPair::GlyphPair(const RecognizerContext& line_context, const GlyphNode& left)
    : context(line_context),
      first(left),
      second(*left.next),
      box(united(first.box, second.box)),
      gaps(pair_cut_profile(first, second, context.line.box.top)),
      box_gap(second.box.left - first.box.right - 1),
      width(std::abs(second.box.right - first.box.left) + 1),
      vertical_gap(1 - shared_rows(first.box, second.box)),
      first_distance(fitting_distance(first)),
      second_distance(fitting_distance(second)) {
    // Stacked glyphs with no rows near each other keep the starting value, which would pass for a
    // huge gap. If their boxes overlap sideways and the pair is narrower than 1.75 times its
    // height, the negative box gap takes its place.
    const bool never_face = gaps.nearest == 2 * context.line.box.top;
    if (vertical_gap >= 1 && box_gap < 0 && never_face && 4 * width < 7 * box.height()) gaps.nearest = box_gap;
}

std::optional<Trial> read_joined(const RecognizerContext& context, const GlyphNode& first, const GlyphNode& last) {
    PlacedInk ink{first.box, first.bitmap};
    for (const GlyphNode* glyph = first.next; glyph != last.next; glyph = glyph->next)
        ink = merge_glyph_pair(ink.box, glyph->box, ink.bitmap, glyph->bitmap);
    return read_trial(context, ink.box, std::move(ink.bitmap), {first.prev, last.next, context.italic});
}

void install_merge(GlyphLine& line, GlyphNode& first, GlyphNode& last, Trial trial) {
    // This reads last, so it must come before the loop that frees it. A join of three or more
    // glyphs clears the flag.
    first.joined = first.next == &last && (first.joined || last.joined);
    first.merged = true;
    for (const GlyphNode* end = last.next; first.next != end;) line.freeChar(first.next);
    adopt(first, std::move(trial), FlagSource::Neighbours);
}

}  // namespace pg::ocr::script
