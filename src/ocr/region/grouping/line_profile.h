#pragma once

#include <algorithm>

#include "ocr/region/band.h"

namespace pg::ocr::region {

// What a line looks like at each end, for choosing among lines that may be tilted or only partly in the band.
struct LineProfile {
    struct End {
        int count = 0;   // of the pieces in this half; 0 in a line of fewer than ten
        int mode = 1;    // their dominant height, or else the whole line's
        int small = 0;   // how many of them are small
        int centre = 0;  // the typical row of the pieces in this third
    };

    // The near end is the left one, unless the text is read from the right.
    LineProfile(const Band& band, const Line& line, bool from_the_right = false);

    int modeMax() const { return std::max({mode, near.mode, far.mode}); }
    // Whether it, or one half of it, has characters of about that height.
    bool has_characters_of(int size) const { return 3 * size < 4 * modeMax(); }
    // Whether one half is mostly pieces far too small for characters of that height.
    bool is_half_debris(int size) const;

    int count = 0;
    int mode = 1;  // the dominant height of the pieces that are neither wide nor narrow
    End near;
    End far;
};

// The mean height of the compact pieces taller than `least`; of all pieces when there are none.
int band_char_height(const Band& band, int least);

}  // namespace pg::ocr::region
