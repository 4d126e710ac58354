#pragma once

#include <span>
#include <vector>

#include "ocr/core/dib_image.h"
#include "ocr/core/layout_rect.h"

// Whole-image operations. Boxes are in stored rows and may reach outside the image, where everything is white.
// An operation that cannot be done (an empty box, a depth it does not serve) answers an empty image.
namespace pg::ocr {

// The part of a 1, 8, 24 or 32-bit image under `box`, with the default palette. A 1-bit source whose palette
// starts with white is inverted, so that a clear bit is always ink.
DibImage crop_dib(const DibImage& source, const LayoutRect& box);

// The part of an 8, 16, 24 or 32-bit image under `box` as 8-bit grey: (5 red + 9 green + 2 blue) / 16.
DibImage crop_to_grey(const DibImage& source, const LayoutRect& box);

// A grey image at twice the size and resolution, by four-tap interpolation. `threads` share its rows.
DibImage upscale2x(const DibImage& grey, int threads = 1);

// The part under `box` as doubled grey. A 1-bit source is only cropped.
DibImage upscale2x_any(const DibImage& source, const LayoutRect& box, int threads = 1);

// A grey image at twice the size and resolution, each pixel copied into a square of four.
DibImage upscale2x_copy(const DibImage& grey);

// Whether an 8-bit image holds no more than two grey levels, as a black and white scan kept as grey does.
bool has_two_levels(const DibImage& grey);

// A 1, 8, 24 or 32-bit image turned as the picture is seen. Boxes follow with RectQuarterTurn.
DibImage DibRotate(const DibImage& source, QuarterTurn turn);

// Cuts `box` out of a 1-bit image and turns the piece.
DibImage crop_rotate_1bpp(const DibImage& source, const LayoutRect& box, QuarterTurn turn);

// Swaps ink and paper of a 1-bit image.
void invert(DibImage& binary);

enum class Profile { PerColumn, PerRow };
// Ink pixels of a 1-bit image inside `box`: entry i is column box.left + i, or row box.bottom + i.
std::vector<int> projection_profile(const DibImage& binary, const LayoutRect& box, Profile profile);

int count_ink(const DibImage& binary, const LayoutRect& box);
bool column_is_blank(const DibImage& binary, const LayoutRect& box, int x);
bool row_is_blank(const DibImage& binary, const LayoutRect& box, int y);

// `box` shrunk to its ink. A box without ink comes back with its opposite edges exchanged.
[[nodiscard]] LayoutRect trim_blank_margins(const DibImage& binary, const LayoutRect& box);

// `box` taken down over the rows under it, no more than `most_rows`, that hold only ink hanging from the ink over
// it, as the tail of a comma hangs: little of it, each pixel touching the ink of the row above, or, across one or two
// blank rows (where a thin or worn tail broke from its head), lying within a column more than that of the ink above.
[[nodiscard]] LayoutRect lowered_over_hanging_tails(const DibImage& binary, LayoutRect box, int most_rows);

// The position of the first maximum inside the window of greatest sum (sums wrap at 16 bits; the last of equal
// windows wins). With fewer values than the window, the first maximum of all.
int window_peak(std::span<const int> values, int window);

}  // namespace pg::ocr
