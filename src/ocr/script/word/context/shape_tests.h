#pragma once

#include <optional>

#include "ocr/script/glyph/glyph_bitmap.h"

// The details of a glyph's ink that tell it from one particular look-alike.
namespace pg::ocr::script {

struct Slant {
    int per_mille = 0;  // positive for strokes that rise to the right
    int rising = 0;     // ink pixels that continue up and to the right
};
// Over the inner pixels of the lowest `rows` rows.
Slant vertical_continuity(const GlyphBitmap& bitmap, int rows);
inline int slant_of(const GlyphBitmap& bitmap) {
    return vertical_continuity(bitmap, bitmap.height()).per_mille;
}

// Whether a bar leans, with nothing in its upper left corner.
bool looks_like_slash(const GlyphBitmap& bitmap);

// Whether a stroke has a dot well above it.
bool has_dot_on_top(const GlyphBitmap& bitmap);

// Whether the two marks of a semicolon are alike, as those of a colon are.
bool looks_like_colon(const GlyphBitmap& bitmap);

// Whether what was read as a five is open at the upper left and has no flag at the upper right.
bool looks_like_three(const GlyphBitmap& bitmap);

bool has_empty_row(const GlyphBitmap& bitmap, int first_row, int last_row);

// A one has a flag and an upright stem, a seven a bar and a leaning stem. Both may be false.
struct OneOrSeven {
    bool is_one = false;
    bool is_seven = false;
};
// Nothing when the glyph has no top to measure.
std::optional<OneOrSeven> seven_test(const GlyphBitmap& bitmap, bool italic);

}  // namespace pg::ocr::script
