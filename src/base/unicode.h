#pragma once

#include <string>
#include <string_view>

namespace pg {

// Conversions between the forms of Unicode. Each malformed sequence becomes U+FFFD.
std::u32string to_utf32(std::string_view utf8);
std::u32string to_utf32(std::u16string_view utf16);
std::u16string to_utf16(std::string_view utf8);
std::u16string to_utf16(std::u32string_view utf32);
std::string to_utf8(std::u16string_view utf16);
std::string to_utf8(std::u32string_view utf32);

}  // namespace pg
