#pragma once

#include <span>
#include <string>
#include <vector>

#include "ocr/cjk/classifier/char_request.h"
#include "ocr/cjk/classifier/features.h"
#include "tools/train/cjk/print_simulator.h"
#include "tools/train/cjk/repertoire.h"

namespace pg::train::cjk {

struct Sample {
    Features features;
    ShapeFlags shape;
    int family = 0;  // of the face that it was printed in
};

// The samples of each glyph, in the repertoire's order.
using SampleSets = std::vector<std::vector<Sample>>;

// Prints every glyph in the training faces, but for those of the family that is held out.
Result<SampleSets> make_samples(CharacterSet set, std::span<const Glyph> glyphs, const std::string& held_out);

// The flags that a line would give the print's box.
ShapeFlags shape_of(const PrintSimulator::Print& print);

// The faces of one of the set's training families.
Result<std::vector<render::FontFile>> faces_of_family(CharacterSet set, const std::string& family);

}  // namespace pg::train::cjk
