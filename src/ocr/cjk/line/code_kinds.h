#pragma once

#include <string_view>

#include "ocr/cjk/classifier/candidates.h"
#include "ocr/core/character_classes.h"

namespace pg::ocr::cjk {

// What stands beyond the ends of a line, and what a box reads before it is classified. It is of no kind below.
inline constexpr Code kNoCode = 0;

// For a rule that answers the code to put first, or 0 to leave the reading alone.
constexpr Code when(bool condition, Code code) {
    return condition ? code : kNoCode;
}

constexpr bool is_single_byte(Code code) {
    return code != kNoCode && !is_double_byte(code);
}

constexpr bool is_one_of(Code code, std::string_view ascii) {
    return is_single_byte(code) && ascii.find(static_cast<char>(code)) != std::string_view::npos;
}

// The three characters that a lone upright stroke reads as.
constexpr bool is_upright_stroke(Code code) {
    return is_one_of(code, "1Il");
}
constexpr bool is_round_bracket(Code code) {
    return is_one_of(code, "()");
}
constexpr bool is_ring(Code code) {
    return is_one_of(code, "0Oo");
}

}  // namespace pg::ocr::cjk
