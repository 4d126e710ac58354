#pragma once

// Stroke tests that tell apart the look-alikes of Japanese print.

#include "ocr/cjk/classifier/char_bitmap.h"

namespace pg::ocr::cjk {

// Two arms that close in towards the right, around a notch at least half as deep as the box is wide.
bool is_greater_sign(const CjkCharBitmap& image);

// The middle row is anything but one run across the centre, as in the ring of 。
bool is_split_at_middle_row(const CjkCharBitmap& image);

// The ink runs from the upper left to the lower right, as in 、
bool leans_like_comma(const CjkCharBitmap& image);

// Two strokes side by side, as in a double quote.
bool has_two_strokes(const CjkCharBitmap& image);

// 」 rather than "j" or "J".
bool is_closing_corner(const CjkCharBitmap& image);

enum class HookShape {
    OpeningCorner,  // a plain stem, as in 「
    Barred,         // a true "f"
    Footed,         // no bar, but a stem that widens at its foot
};
HookShape hook_shape(const CjkCharBitmap& image);

// The strokes that the middle column crosses; a first stroke that comes late counts twice.
int middle_column_runs(const CjkCharBitmap& image);

// ︵ rather than a flat 八.
bool is_single_arc(const CjkCharBitmap& image);

// The box on the left has a bar across it: 日 rather than 口.
bool has_sun_on_the_left(const CjkCharBitmap& image);

// The right stroke runs along the base as in 儿, and does not rise as in ル.
bool has_level_foot(const CjkCharBitmap& image);

}  // namespace pg::ocr::cjk
