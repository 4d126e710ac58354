// What the classifier is shown of a letter: its body, short stubs of its joining strokes, and its marks.

#include "ocr/script/complex/arabic/segment/passes.h"

namespace pg::ocr::script::arabic {
namespace {

// The stubs stop short of the neighbours, and of the edges of the image.
GlyphBox with_stubs(const GlyphNode& letter, int leftmost, int rightmost) {
    const Position position = traits(letter).position;
    // A letter 30 wide and 45 high gets 45 / 9 = 5 columns; small letters get 4.
    const int stub = std::max(4, std::max(letter.width(), letter.height()) / 9);
    const int right_stub = position == Position::Final ? stub : position == Position::Medial ? 1 : 0;
    GlyphBox box = letter.box;
    // With the left edge at 20 and a stub of 5, a `leftmost` of 17 stops the box at 17. A
    // `leftmost` of 22 leaves it at 20, for the letter itself is not trimmed.
    if (joins_left(position)) box.left = std::min(box.left, std::max(box.left - stub, leftmost));
    box.right = std::max(box.right, std::min(box.right + right_stub, rightmost));
    return box;
}

void copy_ink(const ArabicLine& line, const GlyphNode& source, const GlyphBox& area, GlyphNode& letter) {
    const GlyphBitmap& bitmap = letter.bitmap;
    // The bitmap's extent in line coordinates, which holds only if the letter's box has already
    // been set to the one that the bitmap was sized by.
    const GlyphBox inside{letter.box.left, letter.box.bottom + bitmap.height() - 1,
                          letter.box.left + bitmap.width() - 1, letter.box.bottom};
    // Where the area lies on the map and in the letter's bitmap, rows are read and written directly.
    const bool direct = line.labels.holds(area) && area.left >= inside.left && area.right <= inside.right &&
                        area.bottom >= inside.bottom && area.top <= inside.top;
    for (int y = area.bottom; y <= area.top; ++y) {
        if (direct) {
            // Letters cut from one group keep its label, so the stub picks up the joining stroke
            // beyond the letter's own columns, while ink of other groups in the area is left out.
            const int* labels = line.labels.row(y);
            const std::span<std::uint8_t> pixels = letter.bitmap.row(y - letter.box.bottom);
            for (int x = area.left; x <= area.right; ++x)
                if (labels[x] == source.label) pixels[x - letter.box.left] = 1;
            continue;
        }
        for (int x = area.left; x <= area.right; ++x)
            if (line.has_ink(source, x, y)) letter.bitmap.set_ink(x - letter.box.left, y - letter.box.bottom);
    }
}

}  // namespace

void cut_glyph_bitmaps(ArabicLine& line) {
    int leftmost = 0;
    for (GlyphNode* letter : line.letters()) {
        ComplexGlyphNode& glyph = traits(*letter);
        const GlyphNode* next = next_letter(*letter);
        const GlyphBox body = with_stubs(*letter, leftmost, (next ? next->box.left : line.labels.width()) - 1);
        // Kept before the box grows to take in stubs and marks.
        glyph.own_box = letter->box;
        // Must also be read from the box as it was, or this letter's stub and marks would shorten
        // the stub of the next.
        leftmost = letter->box.right + 1;

        letter->box = body;
        for (const GlyphNode* mark : glyph.marks) letter->box = united(letter->box, mark->box);
        // Sized only after all marks are united with the box, so that their ink has room.
        letter->bitmap = GlyphBitmap(letter->width(), letter->height());
        copy_ink(line, *letter, body, *letter);
        for (const GlyphNode* mark : glyph.marks) copy_ink(line, *mark, mark->box, *letter);
    }
}

void drop_marks(ArabicLine& line) {
    for (GlyphNode* letter : line.letters()) {
        ComplexGlyphNode& glyph = traits(*letter);
        if (!glyph.marks.empty()) {
            // The boxes are copied out and the pointers cleared before the mark nodes themselves
            // are freed below.
            glyph.first_mark = glyph.marks.front()->box;
            glyph.last_mark = glyph.marks.back()->box;
        }
        glyph.marks.clear();
    }
    line.glyphs.free_if(is_mark);
}

}  // namespace pg::ocr::script::arabic
