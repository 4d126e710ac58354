#pragma once

#include <string>

#include "ocr/script/classify/recognizer_context.h"

// A second opinion on any part of a line image, whatever glyphs it was divided into.
namespace pg::ocr::script {

enum class Turn { None, Clockwise, Half, CounterClockwise };
enum class Flip { TopToBottom, LeftToRight };

GlyphBitmap turn_bitmap(const GlyphBitmap& bitmap, Turn turn);
GlyphBitmap flip_bitmap(const GlyphBitmap& bitmap, Flip flip);

// The part of the image under `box`, turned; or flipped and then turned counter-clockwise.
GlyphBitmap rotate_glyph(const GlyphBitmap& image, const GlyphBox& box, Turn turn = Turn::None);
GlyphBitmap rotate_glyph(const GlyphBitmap& image, const GlyphBox& box, Flip flip);

struct SingleGlyphResult {
    std::u16string characters = u" ";  // best first; a space when the picture cannot be read
    int confidence = 0;                // as in a character record
};

// Reads the picture as one glyph of the line's language, of any shape.
SingleGlyphResult recognize_single(const RecognizerContext& context, const GlyphBitmap& picture,
                                   CharacterSets mode = CharacterSets::All);

}  // namespace pg::ocr::script
