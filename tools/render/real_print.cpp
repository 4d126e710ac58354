/*
 * Gives rendered glyphs the wear of one of several kinds of print, each a row of ranges in a
 * table. A caller picks a kind, then printed_as marks the ink as the press or printer would, draws
 * the camera's wear and binarises the result. Draws come from the caller's Random, so adding or
 * moving one changes the numbers that later steps get. A range whose ends are equal draws nothing.
 */
#include "tools/render/real_print.h"

#include <algorithm>
#include <cmath>

namespace pg::render {
namespace {

// Measures: text height in pixels, stroke, stroke spread, gaps, fragments, edge, contrast, unevenness, noise, blocks.
// The wear of each kind was tuned until `measure-print --trainer` gave words of that kind the same measures as the
// pictures of `fitted_on`; the grey measures (edge, contrast, noise, blocks) set blur, noise and JPEG directly.
const PrintKind kKinds[] = {
    {.name = "clean",
     .fitted_on = "rendered text, as a scanner or a good camera sees it",
     .measured = {20, 0.214, 0.50, 0.054, 0, 0, 1, 0, 0, 1},
     .lens_blur = {0.2, 0.9},
     .noise = {-0.02, 0.07},
     .threshold = {0.33, 0.56}},
    {.name = "heavy",
     .fitted_on = "19th-century book lines in English and Russian",
     .measured = {31, 0.305, 0.52, 0.20, 0.013, 0, 1, 0, 0, 1},
     .share = 0.3,
     .smallest_em = 28,
     .weight = {0.03, 0.07},
     .grain = {0.05, 0.14},
     .unevenness = {0.05, 0.2},
     .blur = {0.012, 0.028},
     .noise = {0.02, 0.09},
     .threshold = {0.33, 0.56}},
    {.name = "faint",
     .fitted_on = "scans of old English books and 19th-century German lines",
     .measured = {24, 0.217, 0.47, 0.052, 0.019, 0, 1, 0, 0, 1},
     .share = 0.3,
     .smallest_em = 28,
     .weight = {0, 0.03},
     .grain = {0.05, 0.14},
     .unevenness = {0.1, 0.35},
     .blur = {0.012, 0.028},
     .noise = {0.02, 0.09},
     .threshold = {0.45, 0.6}},
    {.name = "thermal",
     .fitted_on = "photographed shop receipts, thermal and dot-matrix",
     .measured = {16, 0.258, 0.56, 0.095, 0.057, 1.18, 0.81, 0.098, 0.009, 1.18},
     .share = 0.4,
     .smallest_em = 19,
     .dot_pitch = {0.03, 0.06},
     .dot_size = {1.1, 1.7},
     .dot_loss = {0.02, 0.2},
     .blur = {0.008, 0.02},
     .noise = {0.0, 0.05},
     .threshold = {0.4, 0.6},
     .jpeg_quality = {30, 85}},
};

}  // namespace

// A view of the static table, so it stays valid for the whole run.
std::span<const PrintKind> print_kinds() {
    return kKinds;
}

// The first row must stay the clean one: it is returned when the chance of wear fails, and also
// when no worn kind has a share, as when `worn_kinds` holds only unknown names.
const PrintKind& pick_print_kind(double worn_share, std::span<const std::string_view> worn_kinds, Random& random) {
    if (!random.chance(worn_share)) return kKinds[0];
    const auto share_of = [&](const PrintKind& kind) {
        return worn_kinds.empty() || std::ranges::count(worn_kinds, kind.name) > 0 ? kind.share : 0;
    };
    double total = 0;
    for (const PrintKind& kind : std::span(kKinds).subspan(1)) total += share_of(kind);
    if (total == 0) return kKinds[0];
    // Walks the shares until the draw is used up. With shares of 0.3, 0.3 and 0.4, a draw of 0.7
    // leaves 0.4, then 0.1, then falls below 0 at the third kind.
    double left = random.between(0, total);
    const PrintKind* last = &kKinds[0];
    for (const PrintKind& kind : std::span(kKinds).subspan(1)) {
        if (share_of(kind) == 0) continue;
        last = &kind;
        if ((left -= share_of(kind)) < 0) return kind;
    }
    // Reached only if rounding keeps the remainder from falling below 0; the last kind with a
    // share then takes it.
    return *last;
}

// A range with a high end of 0 switches its step off, so clean ink comes back unchanged. The
// kind's weight and smallest_em are not applied here.
Ink impressed_as(const Ink& ink, const PrintKind& kind, double em, Random& random) {
    Ink worn = ink;
    if (kind.dot_pitch.high > 0) {
        // Dots cannot lie closer than one pixel: a pitch of 0.03 at an em of 20 would be 0.6 and
        // becomes 1. The two pixels of paper added on each side make a 16 by 20 glyph 20 by 24
        // before it is dotted.
        const DotHead head{.pitch = std::max(1.0, kind.dot_pitch.draw(random) * em),
                           .size = kind.dot_size.draw(random),
                           .loss = kind.dot_loss.draw(random)};
        worn = printed_in_dots(crop(worn, Area{0, 0, worn.width, worn.height}.grown(2)), head, random);
    }
    if (kind.grain.high > 0) ink_unevenly(worn, em * kind.grain.draw(random), kind.unevenness.draw(random), random);
    return worn;
}

// Blur adds a part that grows with the em to one fixed in pixels: 0.02 at an em of 30 plus no lens
// blur is 0.6 pixels. Negative noise draws become 0, so a range starting below 0 leaves some
// samples without noise.
Wear wear_of(const PrintKind& kind, double em, Random& random) {
    return {.blur = kind.blur.draw(random) * em + kind.lens_blur.draw(random),
            .noise = std::max(0.0, kind.noise.draw(random)),
            .threshold = kind.threshold.draw(random),
            .jpeg_quality = static_cast<int>(std::lround(kind.jpeg_quality.draw(random)))};
}

Ink printed_as(const Ink& ink, const PrintKind& kind, double em, Random& random) {
    const Ink impressed = impressed_as(ink, kind, em, random);
    return binarise_and_crop(impressed, wear_of(kind, em, random), random);
}

}  // namespace pg::render
