#pragma once

#include <string>
#include <vector>

#include "tools/render/font.h"

namespace pg::train {

// The writing that a face is trusted for. A face is never used for a script only because it maps the characters:
// some draw the wrong ones, and some borrow them from the fonts that are reserved for evaluation.
enum class Writing {
    Latin,
    Vietnamese,
    Greek,
    Cyrillic,
    Arabic,
    Devanagari,
    Thai,
    Simplified,
    Traditional,
    Japanese,
    Korean
};

struct TrainingFace {
    std::string family;  // faces of one design share it; hold out whole families
    render::FontFile file;
};

// The faces to train on, in a fixed order. A face may still lack a character, or draw it blank.
// Fails when one is not installed.
Result<std::vector<TrainingFace>> training_faces(Writing writing);

}  // namespace pg::train
