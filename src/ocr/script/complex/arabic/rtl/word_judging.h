#pragma once

#include <vector>

#include "ocr/core/dib_image.h"
#include "ocr/core/layout_node.h"

namespace pg::ocr::script::arabic {

struct RtlWordRecord {
    LayoutRect box;
    std::vector<LayoutRect> glyphs;  // from left to right
};

// An Arabic character that an English reading would lose, such as a unit after a number.
struct SavedReading {
    LayoutRect box;
    char16_t code = 0;
};

struct LineJudgement {
    std::vector<RtlWordRecord> foreign_words;
    std::vector<SavedReading> saved;
};

// The words of a line, whose characters run from left to right, that should be read again as English.
LineJudgement judge_words(const LayoutNode& line, const DibImage& page);

}  // namespace pg::ocr::script::arabic
