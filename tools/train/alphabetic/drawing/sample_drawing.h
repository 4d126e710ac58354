#pragma once

#include "ocr/script/glyph/class_table.h"
#include "tools/train/alphabetic/drawing/worn_print.h"
#include "tools/train/common/fonts.h"
#include "tools/train/glyph_model/samples.h"

namespace pg::train {

struct DrawingPlan {
    std::uint64_t seed = 0;
    PrintConditions conditions;
    double variants = 10;     // of a capital letter in each face; other classes have their share of that
    int pairs = 400;          // of touching letters, in each face
    int fragments = 60;       // of broken letters, in each face
    double cut_share = 0.12;  // of letters that are drawn as if cut from a neighbour
    int numbers = 0;          // printed whole, in each face, whose digits are cut apart to be learnt
    bool favours_text_faces = true;
};

// Samples of every class in every face that has it, and the strays that should be read as none.
Result<SampleSet> draw_samples(const ocr::script::ClassTable& classes, const std::vector<ClassRecipe>& recipes,
                               const std::vector<TrainingFace>& faces, const DrawingPlan& plan);

// Moves the samples of `more` into `samples`, which may be empty.
void append(SampleSet& samples, SampleSet more);

}  // namespace pg::train
