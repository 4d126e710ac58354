#pragma once

#include <optional>
#include <string>

#include "ocr/script/complex/devanagari/classes.h"
#include "ocr/script/complex/devanagari/glyph_anatomy.h"

namespace pg::ocr::script::devanagari {

// A glyph as the shape rules measure it: in its own coordinates, with rows from the TOP.
struct GlyphPicture {
    explicit GlyphPicture(const GlyphNode& node);

    const GlyphNode& glyph;
    const GlyphAnatomy& parts;
    const int width;
    const int height;
    const int bar;   // the thickness of the head line
    const int unit;  // the step in which strokes are measured

    int row_of(int line_row) const { return glyph.box.top - line_row; }
    bool ink(int x, int y) const { return glyph.bitmap.is_ink(x, height - 1 - y); }

    // The first column or row from `first` up to `last` that holds ink, or paper; `last` + 1 when none does.
    int ink_column(int y, int first, int last) const {
        return find(first, last, [&](int x) { return ink(x, y); });
    }
    int paper_column(int y, int first, int last) const {
        return find(first, last, [&](int x) { return !ink(x, y); });
    }
    int ink_row(int x, int first, int last) const {
        return find(first, last, [&](int y) { return ink(x, y); });
    }
    int paper_row(int x, int first, int last) const {
        return find(first, last, [&](int y) { return !ink(x, y); });
    }
    // The last column or row that holds ink; `first` - 1 when none does.
    int last_ink_column(int y, int first, int last) const;
    int last_ink_row(int x, int first, int last) const;
    bool row_has_ink(int y, int first, int last) const { return ink_column(y, first, last) <= last; }
    // The ink pixels of row `y` from column `first` up to `last`.
    int ink_count(int y, int first, int last) const;
    // The first row, up to `last`, in which ink covers three quarters of the width: in small print, the top of a head
    // line that is thinner than the bar that `find_headline` looks for. `last` + 1 when none does.
    int first_mostly_inked_row(int last) const {
        return find(0, last, [&](int y) { return 4 * ink_count(y, 0, width - 1) >= 3 * width; });
    }
    bool column_has_ink(int x, int first, int last) const { return ink_row(x, first, last) <= last; }

    struct Headline {
        int end = 0;     // the first row below it
        int length = 0;  // in rows
        bool is_found = false;
    };
    // The first run of ink between `top` and `bottom`, in the columns from `left` to before `right`, that is a long
    // bar. Without one, the last run that was tried.
    Headline find_headline(int left, int right, int top, int bottom) const;

    // In small print a head line may be thinner than that bar: then it begins at the first row from `top` in which ink
    // covers three quarters of the width, and goes on while it covers half. Not found when no such row begins before
    // `bottom`.
    Headline thin_headline(int top, int bottom) const;

    static int find(int first, int last, auto holds) {
        while (first <= last && !holds(first)) ++first;
        return first;
    }
    static bool any(int first, int last, auto holds) { return find(first, last, holds) <= last; }
};

// Where the glyph's candidates offer the reading, if they do.
std::optional<int> place_of(const GlyphNode& glyph, std::u16string_view codes);
inline constexpr int kCloseCall = 103;  // per cent of the best distance
// Whether the candidates offer the reading within that share of the best distance.
bool is_close_call(const GlyphNode& glyph, std::u16string_view codes, int percent = kCloseCall);

// A rule checks one detail of the picture and rewrites the characters that disagree with it.
using ShapeRule = void(const GlyphPicture& picture, std::u16string& codes);

ShapeRule rule_ga_pa_ra, rule_ga_pa, rule_pa_ma_ya, rule_ca_va, rule_tta_da, rule_i_dda, rule_ta_tta;
ShapeRule rule_reph, rule_candrabindu, rule_ka_kra;
// A stub over the stem of the sign AA is what small print leaves of the sign O; that and another stub over the letter,
// of the sign II.
ShapeRule rule_sign_o_stub, rule_sign_ii_stubs;

// These weigh marks against the line's typical glyph height.

// Whether the glyph's picture shows the anusvara or the nukta as a dot of its own, where that mark stands.
bool shows_dot_of(const GlyphNode& glyph, char16_t mark, int typical_height);

void rule_nukta(const GlyphPicture& picture, std::u16string& codes, int typical_height);
// A letter that takes a nukta, read without one, over a dot of its own that stands under its body, round or as much
// wider as the binarisation widens a dot, has the nukta: the classifier, which sees the dot as a few pixels of a large
// glyph, easily passes over it.
void rule_unread_nukta(const GlyphPicture& picture, std::u16string& codes, int typical_height);
void rule_anusvara(const GlyphPicture& picture, std::u16string& codes, int typical_height);
// The stroke of the sign E or AI rises over the right of the head line; with a round dot of its own beside it, the
// classifier may take the two for the hook of a reph. Then the reph is the anusvara, or the sign and the anusvara,
// when the classifier offers that reading as near as a dotted reading must be.
void rule_unread_anusvara(const GlyphPicture& picture, std::u16string& codes, int typical_height);
// An anusvara is a dot. A mark read as one that is flat or a thin stroke is a candrabindu, or, after the sign AA, an
// arc that opens upwards is the candra of the sign of English O, standing apart from its stem.
void rule_candra(const GlyphPicture& picture, std::u16string& codes, int typical_height);
// The two strokes of the signs AI and AU run together into the one of E and O in the classifier's eyes, not in the
// picture: two strokes side by side above the head line make the sign AI or AU, with or without a nasal sign. `scale`
// is 2 where the line was read at twice its print's size.
void rule_sign_ai(const GlyphPicture& picture, std::u16string& codes, int typical_height, int scale = 1);
// Faces that draw the candrabindu as a cup draw the candra of the sign of English O as a tick: a stroke that comes down
// from the upper left and meets a shorter one that rises on the right, over the stem and apart from the head line. Read
// as the sign AA or O with a nasal sign, such a mark, the only ink over the head line, makes it the sign of English O.
// Few faces draw it so, and none of those that the model learnt: they draw that candra as a cup as well.
void rule_candra_of_english_o(const GlyphPicture& picture, std::u16string& codes);
// Whether the glyph's picture shows that candra.
bool shows_candra_of_english_o(const GlyphNode& glyph);
// Whether the mark over the head line is a flat cup that opens upwards: the candra of the sign of English O, or
// the cup of a candrabindu whose dot ran into it; never an anusvara.
bool shows_cup_over_head_line(const GlyphNode& glyph, int typical_height);
// A stub of the stroke of the sign O under an anusvara makes the reading of the sign AA with an anusvara the sign O.
void rule_sign_o_under_dot(const GlyphPicture& picture, std::u16string& codes);

}  // namespace pg::ocr::script::devanagari
