#pragma once

#include <span>
#include <string_view>

#include "tools/render/degrade.h"
#include "tools/render/print_measures.h"

namespace pg::render {

// A range from which a value is drawn evenly.
struct Span {
    double low = 0;
    double high = 0;

    double draw(Random& random) const { return low == high ? low : random.between(low, high); }
};

// A kind of real print, the measures of the pictures that it was fitted to, and the wear that gives glyphs those
// measures. Sizes are in ems of the rendered text, so that they hold at every size.
struct PrintKind {
    std::string_view name;
    std::string_view fitted_on;  // the pictures that were measured
    PrintMeasures measured;      // their medians, as `measure-print` gives them
    double share = 0;            // of the samples of worn print, as against the other worn kinds
    double smallest_em = 0;      // below this the wear takes too much of a glyph
    Span weight;                 // ems added to each stroke's thickness
    Span grain;                  // ems between the features of uneven ink; 0 for even ink
    Span unevenness;             // the deviation of that ink, as a share of full ink
    Span dot_pitch;              // ems between the dots of a printer's head; 0 for strokes that are not dots
    Span dot_size;               // as a share of the pitch
    Span dot_loss;               // the share of dots that fail
    Span blur;                   // the deviation, in ems, of the spread of ink
    Span lens_blur;              // and in pixels, of the lens and the sensor
    Span noise;                  // as a share of full ink; below 0 for none
    Span threshold;              // the share of full ink from which a pixel is ink
    Span jpeg_quality;           // 0 for none
};

// The kinds that real print was measured as, one for each row; the first is clean print.
std::span<const PrintKind> print_kinds();

// Clean print, or else a worn kind by the kinds' shares: one of `worn_kinds`, or any when it is empty.
const PrintKind& pick_print_kind(double worn_share, std::span<const std::string_view> worn_kinds, Random& random);

// The rendered ink as that kind of print leaves it on the paper, before the lens and the binariser.
Ink impressed_as(const Ink& ink, const PrintKind& kind, double em, Random& random);

// What the lens, the sensor, the compression and the binariser do to that kind of print.
Wear wear_of(const PrintKind& kind, double em, Random& random);

// Both, binarised and cropped; no pixels when no ink is left.
Ink printed_as(const Ink& ink, const PrintKind& kind, double em, Random& random);

}  // namespace pg::render
