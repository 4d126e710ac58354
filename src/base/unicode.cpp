#include "base/unicode.h"

#include <bit>

namespace pg {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kFirstSupplementary = 0x10000;
constexpr char32_t kHighSurrogates = 0xD800;
constexpr char32_t kLowSurrogates = 0xDC00;

char32_t valid_or_replacement(char32_t code) {
    const bool surrogate = code >= kHighSurrogates && code <= 0xDFFF;
    return surrogate || code > 0x10FFFF ? kReplacement : code;
}

int utf8_length(char32_t code) {
    return code < 0x80 ? 1 : code < 0x800 ? 2 : code < kFirstSupplementary ? 3 : 4;
}

// Removes the first character from the text.
char32_t take_character(std::string_view& utf8) {
    const auto lead = static_cast<unsigned char>(utf8.front());
    utf8.remove_prefix(1);
    const int length = std::countl_one(lead);
    if (length == 0) return lead;
    if (length == 1 || length > 4) return kReplacement;

    char32_t code = lead & (0x7F >> length);
    for (int taken = 1; taken < length; ++taken) {
        if (utf8.empty() || (utf8.front() & 0xC0) != 0x80) return kReplacement;
        code = code << 6 | (utf8.front() & 0x3F);
        utf8.remove_prefix(1);
    }
    return utf8_length(code) == length ? valid_or_replacement(code) : kReplacement;
}

}  // namespace

std::u32string to_utf32(std::string_view utf8) {
    std::u32string text;
    while (!utf8.empty()) text += take_character(utf8);
    return text;
}

std::u32string to_utf32(std::u16string_view utf16) {
    std::u32string text;
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        char32_t code = utf16[i];
        if ((code & 0xFC00) == kHighSurrogates && i + 1 < utf16.size() && (utf16[i + 1] & 0xFC00) == kLowSurrogates)
            code = kFirstSupplementary + ((code - kHighSurrogates) << 10) + (utf16[++i] - kLowSurrogates);
        text += valid_or_replacement(code);
    }
    return text;
}

std::u16string to_utf16(std::string_view utf8) {
    return to_utf16(to_utf32(utf8));
}

std::u16string to_utf16(std::u32string_view utf32) {
    std::u16string text;
    for (char32_t code : utf32) {
        code = valid_or_replacement(code);
        if (code >= kFirstSupplementary) {
            text += static_cast<char16_t>(kHighSurrogates + ((code - kFirstSupplementary) >> 10));
            code = kLowSurrogates + (code & 0x3FF);
        }
        text += static_cast<char16_t>(code);
    }
    return text;
}

std::string to_utf8(std::u16string_view utf16) {
    return to_utf8(to_utf32(utf16));
}

std::string to_utf8(std::u32string_view utf32) {
    constexpr char32_t kLeadBits[] = {0x00, 0xC0, 0xE0, 0xF0};
    std::string text;
    for (char32_t code : utf32) {
        code = valid_or_replacement(code);
        int trailing = utf8_length(code) - 1;
        text += static_cast<char>(kLeadBits[trailing] | code >> 6 * trailing);
        while (trailing-- > 0) text += static_cast<char>(0x80 | (code >> 6 * trailing & 0x3F));
    }
    return text;
}

}  // namespace pg
