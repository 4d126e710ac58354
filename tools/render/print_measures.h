#pragma once

#include <string>
#include <vector>

#include "tools/render/raster.h"

namespace pg::render {

// What print, paper and the scanner or camera did to the strokes of a picture of text. The shapes are measured on
// the picture binarised at its own best threshold, as the engine sees them; the greys on the picture itself.
struct PrintMeasures {
    double text_height = 0;    // the median height of the letters, in pixels
    double stroke = 0;         // the mean width of a stroke, as a share of the text height
    double stroke_spread = 0;  // the deviation of the widths of strokes, as a share of their mean
    double gaps = 0;           // gaps narrower than half a stroke within ink, for each stroke's width of ink
    double fragments = 0;      // of the pieces of ink, those smaller than a tenth of a letter
    double edge = 0;           // pixels between a fifth and four fifths of the way from paper to ink, for each edge
    double contrast = 0;       // between paper and ink, as a share of full ink; fading lowers it
    double unevenness = 0;     // of the grey inside strokes, as a share of the contrast
    double noise = 0;          // of the paper, as a share of the contrast
    double blockiness = 0;     // the steps at the borders of 8-pixel blocks over those within them; 1 without JPEG

    // False when the picture holds too little ink to say anything.
    bool is_measured() const { return text_height > 0; }
};

PrintMeasures measure_print(const Grey& picture);

// The median of each measure over the pictures that were measured.
PrintMeasures median_measures(const std::vector<PrintMeasures>& measures);

// One line: the names of the measures, or their values.
std::string measure_names();
std::string measure_values(const PrintMeasures& measures);

}  // namespace pg::render
