#pragma once

#include <QString>
#include <optional>

// Indexing a text by composed characters: what a reader sees as one character, such as a letter with its accents or
// an emoji. In the names, "UTF32" counts composed characters and "UTF8" counts the text's own UTF-16 units.
// An index beyond the text answers nothing.
namespace pg::strings {

struct TextRange {
    qsizetype location = 0;
    qsizetype length = 0;

    qsizetype end() const { return location + length; }
    bool operator==(const TextRange&) const = default;
};

qsizetype characterCount(const QString& text);

std::optional<TextRange> rangeOfStringAtUTF32Index(const QString& text, qsizetype index);
std::optional<TextRange> utf8RangeFromUTF32Range(const QString& text, TextRange range);
std::optional<QString> substringWithUTF32Range(const QString& text, TextRange range);

// The index of the character that holds a unit. Thai is counted by units, as the recogniser gives its marks one by one.
std::optional<qsizetype> utf32IndexFromUTF8Index(const QString& text, qsizetype position);

// The text with two of its characters exchanged.
std::optional<QString> swappedString(const QString& text, qsizetype fromIndex, qsizetype toIndex);

}  // namespace pg::strings
