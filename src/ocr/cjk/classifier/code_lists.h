/*
 * Turns text literals into arrays of character codes at compile time and tests whether a code is
 * in such an array. The four wrappers differ just in the table they hand on.
 */
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>

#include "ocr/core/cjk_literals.h"

// Lets a rule write a list of double-byte characters as a text: contains(gb(u"川八小"), code).
namespace pg::ocr {

namespace cjk_literal_detail {

// The literal's closing null counts in N, so the result has N - 1 codes: u"川八" gives N = 3 and two
// codes.
template <std::size_t N>
consteval std::array<Code, N - 1> look_up_all(const char16_t* codes, const char16_t (&text)[N]) {
    std::array<Code, N - 1> found{};
    for (std::size_t i = 0; i + 1 < N; ++i) found[i] = look_up(codes, text[i]);
    return found;
}

}  // namespace cjk_literal_detail

template <std::size_t N>
consteval auto big5(const char16_t (&text)[N]) {
    return cjk_literal_detail::look_up_all(cjk_literal_detail::kBig5Codes, text);
}
template <std::size_t N>
consteval auto gb(const char16_t (&text)[N]) {
    return cjk_literal_detail::look_up_all(cjk_literal_detail::kGbCodes, text);
}
template <std::size_t N>
consteval auto sjis(const char16_t (&text)[N]) {
    return cjk_literal_detail::look_up_all(cjk_literal_detail::kSjisCodes, text);
}
template <std::size_t N>
consteval auto ksc(const char16_t (&text)[N]) {
    return cjk_literal_detail::look_up_all(cjk_literal_detail::kKscCodes, text);
}

// The order of the list has no effect, and an empty list contains nothing.
constexpr bool contains(std::span<const Code> codes, Code code) {
    return std::ranges::find(codes, code) != codes.end();
}

}  // namespace pg::ocr
