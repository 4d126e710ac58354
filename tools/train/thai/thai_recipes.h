#pragma once

#include <vector>

#include "tools/train/glyph_model/samples.h"
#include "tools/train/shaped/word_source.h"

namespace pg::train {

// How many times in a million glyphs each Thai class occurs in the words of the list.
std::vector<double> class_frequencies(const WordSource& words);

// Common classes get more prototypes, and rare ones a handicap.
std::vector<ClassRecipe> glyph_recipes(const std::vector<double>& frequencies);
std::vector<ClassRecipe> mark_recipes(const std::vector<double>& frequencies);

// How often each class is to be printed, against the others.
std::vector<double> sample_shares(const std::vector<double>& frequencies);

}  // namespace pg::train
