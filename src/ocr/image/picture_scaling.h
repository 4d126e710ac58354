#pragma once

#include <cstdint>
#include <optional>

#include "ocr/core/dib_image.h"

namespace pg::ocr {

// The engine's rules were made for pictures up to this size on a side. A larger one may hold characters larger than
// any rule expects, and letters fall apart or whole lines go; or ordinary print on a long or wide sheet.
inline constexpr int kLargestTunedSide = 4096;  // pixels

// Nor is a larger picture read at its own size, whatever its print: reading takes memory in proportion to its pixels.
inline constexpr std::int64_t kMostPixelsRead = std::int64_t{2} * kLargestTunedSide * kLargestTunedSide;

// No picture is read with a longer side than this, for the recognisers count pixels in 16 bits; a page with a longer
// one is brought down.
inline constexpr int kLongestReadSide = 32767;  // pixels

// The typical height of the picture's letters, in its own pixels, measured on a grey copy of it brought down by
// `factor`; none when that copy shows no print, as on blank paper. Cheap beside reading the picture: one pass over
// its pixels and a labelling of the copy.
std::optional<int> estimated_letter_height(const DibImage& picture, int factor);

// By how much a picture is brought down before it is read: 1 when no side exceeds kLargestTunedSide, without looking
// at the print; else as far as brings its letters to at most `tallest_letter` pixels high, and so to more than half
// of that (1 when they are no taller already). When the print cannot be measured, as far as brings the longer side to
// kLargestTunedSide. Never less than brings it to kMostPixelsRead pixels, and its sides to kLongestReadSide.
int shrink_factor(const DibImage& picture, int tallest_letter);

// The two sides of shrink_factor: as far as the print asks, and as far as the picture's size asks.
int print_shrink_factor(const DibImage& picture, int tallest_letter);
int size_shrink_factor(const DibImage& picture);

// The picture in grey, each pixel the mean of a square of `factor` pixels on a side; a square cut by the right or the
// top edge is the mean of what it holds. Any depth the engine reads; empty for another.
DibImage shrunk_to_grey(const DibImage& picture, int factor);

}  // namespace pg::ocr
