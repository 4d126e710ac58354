#pragma once

#include <array>
#include <optional>
#include <vector>

#include "ocr/script/glyph/glyph_node.h"

// Other ways to group the ink that the segmenter has cut into glyphs.
namespace pg::ocr::script::devanagari {

struct GlyphInk {
    GlyphBox box;
    GlyphBitmap bitmap;
};

inline GlyphInk ink_of(const GlyphNode& glyph) {
    return {glyph.box, glyph.bitmap};
}

inline void give_ink(GlyphNode& glyph, GlyphInk ink, const GlyphCandidates& readings) {
    glyph.box = ink.box;
    glyph.bitmap = std::move(ink.bitmap);
    glyph.candidates = readings;
}

// The ink of a bitmap that lies at `box`, in the box of its ink alone.
GlyphInk trimmed(const GlyphBitmap& bitmap, const GlyphBox& box);

GlyphInk merged_bitmap(const GlyphInk& left, const GlyphInk& right);

// The columns of the bitmap at which two letters may have run together: where little ink hangs from the head line.
std::vector<int> neck_columns(const GlyphBitmap& bitmap, int letter_height);

// The ink before the column and that from it on. A mark above the head line goes whole to the side of its foot.
std::array<GlyphInk, 2> cut_glyph(const GlyphInk& glyph, int column, int letter_height);

}  // namespace pg::ocr::script::devanagari
