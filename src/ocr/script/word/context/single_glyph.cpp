/*
 * Turns, mirrors and reads pictures apart from the line's own glyphs. Each turn or flip paints a
 * new bitmap by asking, for every target pixel, which source pixel lands there, so the source
 * stays unchanged. Reading builds a classifier from the line's model with the wanted character
 * sets.
 */
#include "ocr/script/word/context/single_glyph.h"

namespace pg::ocr::script {
namespace {

GlyphBitmap painted(int width, int height, auto is_ink) {
    GlyphBitmap bitmap(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) bitmap.set_ink(x, y, is_ink(x, y));
    return bitmap;
}

}  // namespace

GlyphBitmap turn_bitmap(const GlyphBitmap& bitmap, Turn turn) {
    const int width = bitmap.width();
    const int height = bitmap.height();
    switch (turn) {
        case Turn::Clockwise:
            // Width and height change places. With row 0 lowest, the lower left pixel of a picture
            // 3 wide goes to column 0, row 2, the upper left.
            return painted(height, width, [&](int x, int y) { return bitmap.is_ink(width - 1 - y, x); });
        case Turn::Half:
            return painted(width, height, [&](int x, int y) { return bitmap.is_ink(width - 1 - x, height - 1 - y); });
        case Turn::CounterClockwise:
            return painted(height, width, [&](int x, int y) { return bitmap.is_ink(y, height - 1 - x); });
        default: return bitmap;
    }
}

GlyphBitmap flip_bitmap(const GlyphBitmap& bitmap, Flip flip) {
    return painted(bitmap.width(), bitmap.height(), [&](int x, int y) {
        return flip == Flip::TopToBottom ? bitmap.is_ink(x, bitmap.height() - 1 - y)
                                         : bitmap.is_ink(bitmap.width() - 1 - x, y);
    });
}

GlyphBitmap rotate_glyph(const GlyphBitmap& image, const GlyphBox& box, Turn turn) {
    return turn_bitmap(image.cropped(box), turn);
}

GlyphBitmap rotate_glyph(const GlyphBitmap& image, const GlyphBox& box, Flip flip) {
    return turn_bitmap(flip_bitmap(image.cropped(box), flip), Turn::CounterClockwise);
}

SingleGlyphResult recognize_single(const RecognizerContext& context, const GlyphBitmap& picture, CharacterSets mode) {
    const auto candidates = GlyphClassifier(context.classifier.model(), context.language, mode).classify(picture);
    // The default result stands for a failed reading: a space with confidence 0.
    if (!candidates) return {};
    GlyphNode glyph;
    glyph.candidates = *candidates;
    // Starts from an empty text to replace the default space; the confidence comes from a bare
    // node without neighbours.
    SingleGlyphResult result{u"", char_record(context, glyph, glyph.character()).confidence};
    for (const Candidate& candidate : *candidates) result.characters += candidate.cls.character;
    return result;
}

}  // namespace pg::ocr::script
