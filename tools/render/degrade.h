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
};

// Only 0 and 255, in the same frame: leave a margin for the blur to spread into.
Ink binarise(const Ink& ink, const Wear& wear, Random& random);

// The same with a margin, then cropped tight; no pixels when no ink is left.
Ink binarise_and_crop(const Ink& ink, const Wear& wear, Random& random);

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
