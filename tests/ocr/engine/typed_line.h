#pragma once

#include "ocr/core/node_pool.h"
#include "ocr/engine/results.h"

// Lines as if a recogniser had read them, for rules that look only at codes, scores and boxes.
namespace pg::ocr {

struct TypedChar {
    Code code;
    int score = 40;
    int width = 20;
    int height = 30;
    int gap_before = 2;
};

inline LayoutNode& typed_line(NodePool& pool, const std::vector<TypedChar>& chars) {
    LayoutNode* line = pool.addLine(pool.addBlock(nullptr, pool.firstBlock(), {}), nullptr, nullptr, {});
    LayoutNode* last = nullptr;
    for (const TypedChar& one : chars) {
        const int left = (last ? last->box.right + 1 : 0) + one.gap_before;
        last = pool.addChar(line, last, nullptr, {left, one.height - 1, left + one.width - 1, 0});
        last->count = 1;
        last->codes[0] = one.code;
        last->scores[0] = static_cast<std::uint16_t>(one.score);
    }
    NodePool::fitBoxToChildren(line);
    return *line;
}

// The characters in one size, with one score.
inline std::vector<TypedChar> typed(std::span<const Code> codes, TypedChar model = {}) {
    std::vector<TypedChar> chars;
    for (const Code code : codes) chars.emplace_back(model).code = code;
    return chars;
}

inline std::vector<TypedChar> operator+(std::vector<TypedChar> a, const std::vector<TypedChar>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline std::u16string codes_of(const LayoutNode& line) {
    std::u16string codes;
    for (const LayoutNode& one : children(line)) codes += one.code();
    return codes;
}

// Characters 20 pixels square, from (left, top).
inline PageLine page_line(std::u16string_view text, int left = 0, int top = 0) {
    PageLine line;
    for (const char16_t code : text) {
        line.chars.push_back({{left, top, left + 19, top + 19}, {code}});
        left += 21;
    }
    line.box = box_around(line.chars);
    return line;
}

}  // namespace pg::ocr
