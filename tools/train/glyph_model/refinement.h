#pragma once

#include "tools/train/glyph_model/fitting.h"

namespace pg::train {

// The refinement works on this many discriminant directions. They are decorrelated, which suits gradient descent,
// and leave out the features' noise, which it would otherwise learn.
inline constexpr int kBasisSize = 176;

// The samples along those directions, centred.
struct BasisPoints {
    std::vector<Matrix> of_class;
    Matrix strays;
};

struct MixedModel {
    Matrix mixing;                   // from the basis to the model's kDimensions; the handicap's row is zero
    std::vector<Matrix> prototypes;  // of each class
};

// Moves the mixing and the prototypes so that a glyph lies clearly nearer to its own class than to any other, and
// nearer than a stray shape lies to any class. The second is what lets one threshold tell good readings from bad.
void refine(MixedModel& model, const BasisPoints& points, const std::vector<ClassRecipe>& recipes,
            const FitOptions& options);

}  // namespace pg::train
