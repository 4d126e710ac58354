#pragma once

#include <string_view>

#include "ocr/cjk/classifier/code_lists.h"
#include "ocr/core/layout_node.h"

// Small tests on codes that the engine's rules share.
namespace pg::ocr {

constexpr bool is_double_byte(Code code) {
    return code > 0xFF;
}

// A missing neighbour counts as code 0.
inline Code code_of(const LayoutNode* node) {
    return node ? node->code() : u'\0';
}

constexpr bool is_any_of(Code code, std::u16string_view codes) {
    return codes.find(code) != codes.npos;
}

template <std::size_t N>
constexpr bool is_any_of(Code code, const std::array<Code, N>& codes) {
    return contains(codes, code);
}

}  // namespace pg::ocr
