/*
 * Copies rendered ink into the recogniser's bitmap with the rows reversed: at height 10, y 0 comes
 * from row 9.
 */
#include "tools/train/glyph_model/samples.h"

namespace pg::train {

ocr::script::GlyphBitmap glyph_bitmap(const render::Ink& ink) {
    ocr::script::GlyphBitmap bitmap(ink.width, ink.height);
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x) bitmap.set_ink(x, y, ink.is_ink(x, ink.height - 1 - y));
    return bitmap;
}

}  // namespace pg::train
