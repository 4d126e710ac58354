#pragma once

#include <optional>

#include "ocr/cjk/classifier/char_bitmap.h"
#include "tools/render/font.h"
#include "tools/render/random.h"

namespace pg::train::cjk {

// One character of one face, rendered once, from which any number of degraded prints can be drawn cheaply.
class PrintSimulator {
public:
    // Nothing when the face lacks the character or leaves it blank. `extra_weight` thickens its strokes, in ems.
    static std::optional<PrintSimulator> of(render::Font& font, char32_t character, double extra_weight = 0);

    struct Print {
        ocr::cjk::CjkCharBitmap image;  // cropped to its ink
        double em = 0;
    };

    // The character at a random size and tilt, blurred, with noise, and binarised. `redesign` is how far, in ems, its
    // parts are moved against each other, which stands in for the hand of another type designer.
    Print print(double redesign, render::Random& random) const;

private:
    explicit PrintSimulator(const render::Ink& master);

    render::Ink large_;
    render::Ink small_;  // half the size
    double area_ = 0;    // of the ink, in square ems
};

}  // namespace pg::train::cjk
