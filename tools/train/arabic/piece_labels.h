#pragma once

#include "tools/train/shaped/line_cutting.h"

namespace pg::train {

// Letters and ligatures are fitted as one set of classes, so that their distances compare: first the classes of the
// first model, then the ligatures.
int arabic_class_count();
int arabic_letter_class_count();
std::vector<ClassRecipe> arabic_recipes();

// Cuts the line with the recogniser's segmenter, and hands over each piece under the class as which it should be read.
void cut_arabic_line(const ShapedLine& line, SampleCollector& samples);

}  // namespace pg::train
