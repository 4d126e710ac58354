#pragma once

#include <vector>

#include "ocr/script/glyph/glyph_line.h"

namespace pg::ocr::script::thai {

// The rows that the bodies of the consonants fill. It follows a line that is skewed or bent.
class BodyBand {
public:
    // From the line's components, of which there must be one, before any marks are joined to them.
    explicit BodyBand(const GlyphLine& components);

    int height() const { return height_; }
    // The row on which the letters stand around the box.
    int base_row(const GlyphBox& box) const;

private:
    int height_ = 0;
    std::vector<GlyphBox> plain_letters_;  // from left to right
};

}  // namespace pg::ocr::script::thai
