#pragma once

#include <string>
#include <vector>

#include "base/result.h"
#include "ocr/cjk/classifier/class_layout.h"

namespace pg::train::cjk {

using namespace ocr::cjk;
using ocr::Code;

enum class Group { FirstLevel, SecondLevel, Extension, Kana, Symbol, Ascii };
inline constexpr int kGroupCount = 6;

// One shape that a model learns. Its templates carry `code` and live in `class_index`, which several shapes may share.
struct Glyph {
    std::u32string drawn;  // the characters that look like this; samples take turns among them
    Code code = 0;
    int class_index = 0;
    Group group = Group::FirstLevel;
    // Added to the distance of its templates, so that the commoner of two look-alikes wins a close call.
    int rarity = 0;
    double worth = 1;  // its claim on the model's room for templates
    // Only the 15 nearest templates become candidates, so a glyph with many crowds out its distant look-alikes.
    int most_templates = 2;

    bool is_minor() const { return group >= Group::Kana; }
    // Read without a special request.
    bool is_common() const { return group == Group::FirstLevel || is_minor(); }
};

// Everything that a set's model reads, in class order. Fails when a word list that tells how common the characters
// are is not installed.
Result<std::vector<Glyph>> repertoire(CharacterSet set);

}  // namespace pg::train::cjk
