#pragma once

#include <QImage>
#include <array>
#include <limits>

// The per-pixel passes of VXHDRGenerator. Exposures are in QImage::Format_RGB32, and maps in Format_Grayscale8.
namespace pg::hdr {

// From an exposure's levels to those of the reference exposure: y = a x + b.
struct BrightnessMapping {
    float a = 1;
    float b = 0;
};

struct Source {
    QImage image;
    QPoint offset;  // where the reference's top left pixel is found in this exposure
    BrightnessMapping mapping;
};

// Darkest first; the one in the middle is the reference, and gives the result its size.
QImage generateHDR(const std::array<Source, 3>& sources);

// What a map holds for a pixel that is too near the median to say on which side of it another exposure would have it.
inline constexpr uchar kUndecided = 187;
inline constexpr int kNoiseLevels = 4;

// The largest of the three components.
int luminanceOf(QRgb pixel);

// Tells the pixels of the window that are brighter than the median from those that are darker, which comes out the same
// at any exposure.
QImage createMapping(const QImage& exposure, const QRect& window, int median);

inline constexpr int kNoAnswer = std::numeric_limits<int>::max();

// For the nine shifts of -1, 0 and 1 steps around `offset`, row by row: at how many points of a grid of that step two
// maps of one size disagree. All are kNoAnswer when there was nothing to compare.
std::array<int, 9> alignmentOffset(const QImage& base, const QImage& compare, QPoint offset, int step);

}  // namespace pg::hdr
