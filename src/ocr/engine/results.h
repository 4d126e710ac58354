#pragma once

#include <span>
#include <string>
#include <vector>

#include "ocr/core/layout_rect.h"

// What the engine answers. Boxes are top-down, and text is UTF-16 with private-use codes for rare Hong Kong characters.
namespace pg::ocr {

struct CharResult {
    LineBox box;
    std::u16string candidates;  // best first

    char16_t code() const { return candidates.empty() ? u'\0' : candidates.front(); }
};

struct Phrase {
    LineBox box;
    std::u16string text;
};

struct PageLine {
    LineBox box;
    std::vector<CharResult> chars;  // in reading order
};

struct PageBlock {
    LineBox box;
    std::vector<PageLine> lines;
};

// The smallest box around the boxes of the items, of which there must be one at least.
template <typename Items>
LineBox box_around(const Items& items) {
    LineBox box = std::begin(items)->box;
    for (const auto& item : items) box = united(box, item.box);
    return box;
}

inline std::u16string text_of(std::span<const CharResult> chars) {
    std::u16string text;
    for (const CharResult& one : chars) text += one.code();
    return text;
}

}  // namespace pg::ocr
