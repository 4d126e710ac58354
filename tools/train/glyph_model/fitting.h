#pragma once

#include <cstdint>

#include "ocr/script/classify/model_set.h"
#include "tools/train/common/matrix.h"
#include "tools/train/glyph_model/samples.h"

// Fits a nearest-prototype model for any script: discriminant directions, prototypes by k-medians, and then both
// refined together against the mistakes that remain. The result depends on the seed but not on the threads.
namespace pg::train {

// The model's last dimension carries each class's handicap; the glyph is projected onto the others.
inline constexpr int kShapeDimensions = ocr::script::kDimensions - 1;

struct FitOptions {
    std::uint64_t seed = 1;
    double regularisation = 0.12;  // see discriminant_directions
    // Off for the pruned matcher, which needs the strongest dimensions first.
    bool mix_dimensions = true;
    double epochs = 8;  // of refinement; 0 leaves the k-medians as they are
};

// A model in floating point, on no particular scale.
struct FittedModel {
    Matrix projection;               // kShapeDimensions rows of kFeatureCount weights
    std::vector<Matrix> prototypes;  // of each class
};

// `recipes` has one entry a class.
FittedModel fit_model(const SampleSet& samples, const std::vector<ClassRecipe>& recipes,
                      const FitOptions& options = {});

}  // namespace pg::train
