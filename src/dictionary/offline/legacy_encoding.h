#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

namespace pg {

// The code pages in which dictionary packages hold their text.
enum class LegacyEncoding { WindowsLatin1, Big5, GBK, GB18030, ShiftJIS, Utf8 };

// Each byte that belongs to no character becomes U+FFFD.
QString decodeText(std::string_view bytes, LegacyEncoding encoding);

// Nothing when the code page lacks one of the characters.
std::optional<std::string> encodeText(const QString& text, LegacyEncoding encoding);

}  // namespace pg
