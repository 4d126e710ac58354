#pragma once

#include <string>
#include <string_view>

// Hong Kong characters that do not fit one UTF-16 unit travel through the engine as private-use codes.
namespace pg::ocr {

// The code point that Unicode gives such a character; any other unit is answered as it is.
char32_t OcrMapPrivateUse(char16_t unit);

// Engine text as standard UTF-16: private-use codes become surrogate pairs.
std::u16string expand_private_use(std::u16string_view units);

}  // namespace pg::ocr
