#pragma once

#include "tools/train/shaped/line_cutting.h"

namespace pg::train {

// Prints Thai classes between spaces, as often as `shares` says, and reads them back through the recogniser's own
// stacker. The samples hold the classes twice: first as whole glyphs, then as the marks above a consonant alone.
ScriptCutter thai_cutter(const std::vector<double>& shares);

struct ThaiSamples {
    SampleSet glyphs;
    SampleSet marks;
};

ThaiSamples separated(SampleSet samples);

}  // namespace pg::train
