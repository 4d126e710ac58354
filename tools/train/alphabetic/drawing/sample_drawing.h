#pragma once

#include "ocr/script/glyph/class_table.h"
#include "tools/train/alphabetic/drawing/worn_print.h"
#include "tools/train/common/fonts.h"
#include "tools/train/glyph_model/samples.h"

namespace pg::train {

struct DrawingPlan {
    std::uint64_t seed = 0;
    PrintConditions conditions;
    double variants = 10;  // of a capital letter in each face; other classes have their share of that
    int strays = 400;      // pairs of letters in each face
};

// Samples of every class in every face that has it, and pairs of letters that should be read as none.
Result<SampleSet> draw_samples(const ocr::script::ClassTable& classes, const std::vector<ClassRecipe>& recipes,
                               const std::vector<TrainingFace>& faces, const DrawingPlan& plan);

// Moves the samples of `more` into `samples`, which may be empty.
void append(SampleSet& samples, SampleSet more);

}  // namespace pg::train
