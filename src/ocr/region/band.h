#pragma once

#include <vector>

#include "ocr/core/dib_image.h"
#include "ocr/core/language.h"
#include "ocr/layout/layout_geometry.h"

// A band is a strip cut around the text that the user aims at. Its pieces of ink are grouped into lines, of which the
// one through the middle is kept. Rows count from the bottom. Besides the band's records, this holds the operations on
// its image that the request makes and the passes that remove what cannot be text; the grouping's own passes are in
// grouping/.
namespace pg::ocr::region {

// A connected component, or several that belong to one character.
struct Piece : LayoutRect {
    Piece() = default;
    Piece(const LayoutRect& box, int ink = 0) : LayoutRect(box), pixels(ink) {}

    void absorb(const Piece& other) { *this = {united(*this, other), pixels + other.pixels}; }
    bool fits_in(int side) const { return width() <= side && height() <= side; }

    int pixels = 0;
};

using Pieces = std::vector<Piece>;

constexpr int centre_x(const LayoutRect& box) {
    return (box.left + box.right) / 2;
}
constexpr int centre_y(const LayoutRect& box) {
    return (box.top + box.bottom) / 2;
}

// From edge to edge: 1 when adjacent, 0 when one column or row is shared, and negative when more are.
constexpr int gap_x(const LayoutRect& a, const LayoutRect& b) {
    return layout::gapX(a, b);
}
constexpr int gap_y(const LayoutRect& a, const LayoutRect& b) {
    return layout::gapY(a, b);
}
constexpr int overlap_y(const LayoutRect& a, const LayoutRect& b) {
    return -gap_y(a, b);
}
constexpr bool share_a_column(const LayoutRect& a, const LayoutRect& b) {
    return gap_x(a, b) <= 0;
}
constexpr int lesser_height(const LayoutRect& a, const LayoutRect& b) {
    return std::min(a.height(), b.height());
}

struct Line {
    LayoutRect box;
    Pieces pieces;  // a line without any counts as gone

    bool gone() const { return pieces.empty(); }
    int count() const { return static_cast<int>(pieces.size()); }
    // Null beyond the ends.
    const Piece* find(int index) const { return index >= 0 && index < count() ? &pieces[index] : nullptr; }

    void fit_box();
    void sort();  // by left edge
    // Takes all pieces of the other line, which is then gone.
    void take(Line& other);
    // Makes one piece of those that stand over each other, and sorts.
    void mergeColumnRunsInLine();
};

// Scripts whose marks and joins need rules of their own.
enum class ScriptClass { General, Japanese, Korean, Arabic, Thai, Devanagari };

ScriptClass script_class(Language language);

struct Band {
    const DibImage& image;  // 1 bit
    const Language language;
    const ScriptClass script = script_class(language);
    const int width = image.width();
    const int height = image.height();

    std::vector<Line> lines;  // at first one, of the whole image
    Pieces dashes;            // long, flat pieces that were set aside
    int char_height = 0;      // for Thai and Devanagari, once a pass has measured it

    bool is(ScriptClass wanted) const { return script == wanted; }
    bool has_stacked_marks() const { return is(ScriptClass::Thai) || is(ScriptClass::Devanagari); }
    bool has_joined_letters() const { return is(ScriptClass::Arabic) || is(ScriptClass::Devanagari); }

    bool in_right_fifth(const LayoutRect& box) const { return 4 * width < 5 * box.left; }
    bool touches_top_or_bottom(const LayoutRect& box) const { return box.bottom == 0 || box.top == height - 1; }
    // In hundredths of a pixel: characters above this height are large for the band.
    int large_size() const { return height * (height <= 200 ? 30 : 15); }

    // Forgets the lines that are gone, and answers whether any is left.
    bool sweep();
};

// ---- The band's image

// A 1-bit image of a band in which the text is ink, be it dark on light or light on dark. Unlike a page, a band gets
// one threshold, chosen from its histogram and its texture. A 1-bit band is only inverted if it is mostly ink.
DibImage binarizeTextLine(const DibImage& picture);

// Removes the stripes, one pixel wide and as high as the image, that a faulty sensor column leaves.
void remove_stripes(DibImage& binary);

// The quarter turns, clockwise, and two reflections.
enum class Turn { None, Quarter, Half, ThreeQuarters, Flip, MirrorAndThreeQuarters };

// Where a box lands when its image is turned. It is reflected about the image's size, not its last pixel, so the
// answer lies one pixel beyond that of RectQuarterTurn on each reflected axis. Reflections only order the edges.
LayoutRect turnBox(const LayoutRect& box, Turn turn, int width, int height);

// Cuts the box out of a 1-bit image and turns the piece.
DibImage cropAndTurn(const DibImage& binary, const LayoutRect& box, Turn turn);

// ---- Pieces that cannot be text

// Passes that remove what cannot be text: specks, rules, frames and pieces of pictures.

// The first pass, on the one line of all components, in the manner that suits the band's script.
void removeNoise(Band& band);

// Removes ever larger specks until no more than `most` pieces are left.
void thin_out(Band& band, int most);

// Passes that the grouping runs between its own.
void cleanComponentsGeneral(Band& band);
void cleanComponentsDeva(Band& band);
void cleanArabicLines(Band& band);
void dropMarkLinesDeva(Band& band);
void dropCornerPiecesDeva(Band& band);
void dropSmallLines(Band& band);

}  // namespace pg::ocr::region
