#pragma once

#include <string>

#include "ocr/script/glyph/class_table.h"
#include "tools/train/glyph_model/samples.h"

namespace pg::train {

// Twins and handicaps for each class of an alphabetic script.
std::vector<ClassRecipe> class_recipes(const ocr::script::ClassTable& classes);

// The characters that are read as this one, each as often as it should be drawn: curly quotes for straight ones,
// dashes for the hyphen.
std::u32string printed_forms(char16_t character);

// How many samples of a class to draw, against those of a capital letter.
double sample_share(const ocr::script::GlyphClass& cls);

}  // namespace pg::train
