/*
 * Turns a box, or the pixels inside it. Both paths take their quarter turns from quarters_of, and
 * the pixel path adds the reflections by swapping rows after the cut.
 */
#include "ocr/region/band.h"

#include <algorithm>

#include "ocr/core/image_ops.h"

namespace pg::ocr::region {
namespace {

// The cast needs the first four values of both enumerations to agree. A reflection counts as no
// turn here.
QuarterTurn quarters_of(Turn turn) {
    return turn <= Turn::ThreeQuarters ? static_cast<QuarterTurn>(turn) : QuarterTurn::None;
}

}  // namespace

LayoutRect turnBox(const LayoutRect& box, Turn turn, int width, int height) {
    return RectQuarterTurn(box, quarters_of(turn), width + 1, height + 1);
}

DibImage cropAndTurn(const DibImage& binary, const LayoutRect& box, Turn turn) {
    DibImage cut = crop_rotate_1bpp(binary, box, quarters_of(turn));
    if (turn <= Turn::ThreeQuarters) return cut;
    for (int y = 0; y < cut.height() / 2; ++y)
        std::swap_ranges(cut.row(y), cut.row(y) + cut.stride(), cut.row_from_top(y));
    // A mirror image is a flipped one turned by half.
    return turn == Turn::Flip ? cut : DibRotate(cut, QuarterTurn::Clockwise);
}

}  // namespace pg::ocr::region
