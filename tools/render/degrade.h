#pragma once

#include "tools/render/random.h"
#include "tools/render/raster.h"

namespace pg::render {

// A change of size and shape about the picture's centre.
struct Distortion {
    double scale = 1;    // best between a half and one
    double stretch = 1;  // of the width
    double slant = 0;    // shift to the right for each pixel of height
    double degrees = 0;  // anticlockwise
};

// The picture distorted, in a new frame that holds all of it. Cheaper than rendering again.
Ink distort(const Ink& ink, const Distortion& distortion);

// What a lens, a sensor and a binariser do to print.
struct Wear {
    double blur = 0;         // standard deviation, in pixels
    double noise = 0;        // standard deviation, as a share of full ink
    double threshold = 0.5;  // the share of full ink from which a pixel is ink: lower is bolder
    int jpeg_quality = 0;    // from 1 to 100, of the compression that the blurred picture goes through; 0 for none
};

// Only 0 and 255, in the same frame: leave a margin for the blur to spread into.
Ink binarise(const Ink& ink, const Wear& wear, Random& random);

// The same with a margin, then cropped tight; no pixels when no ink is left.
Ink binarise_and_crop(const Ink& ink, const Wear& wear, Random& random);

// What the binariser is given: the worn ink in grey, black on white, with the noise on every pixel.
Grey worn_grey(const Ink& ink, const Wear& wear, Random& random);

// Shares of full ink as JPEG keeps them at that quality: each block of 8 by 8 loses the detail that its quantised
// cosine transform drops, so edges ring and steps show at the blocks' borders.
void compress_as_jpeg(Raster<float>& shares, int quality);

// Scales the ink by a smooth random field with a feature every `grain` pixels, so that hairlines break here and
// serifs clog there; `strength` is the field's deviation, as a share of the ink.
void ink_unevenly(Ink& ink, double grain, double strength, Random& random);

// How a printer's head of dots, as in dot-matrix and thermal print, lays down strokes.
struct DotHead {
    double pitch = 3;  // pixels between the centres of dots
    double size = 1;   // of a dot, as a share of the pitch: above 1 they overlap into a scalloped stroke
    double loss = 0;   // the share of dots that fail to print
};

// The ink redrawn as round dots on the head's grid, where the clean ink covers at least half of a dot's centre.
Ink printed_in_dots(const Ink& ink, const DotHead& head, Random& random);

struct Camera {
    int paper = 215;  // brightness; below the ink's for light text on a dark ground
    int ink = 45;
    double shade = 0.3;  // the share of the light lost at the bottom right corner
    double blur = 0.8;   // standard deviation, in pixels
    double noise = 3;    // standard deviation, in levels of brightness
};

// The page as a camera sees it, in the same frame.
Grey photograph(const Ink& page, const Camera& camera, Random& random);

}  // namespace pg::render
