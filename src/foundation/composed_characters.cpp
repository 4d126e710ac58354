/*
 * Splits text at grapheme boundaries and converts between positions in that list and offsets in
 * the string. Each public function gets a fresh list by way of composedCharacters, so a call costs
 * time in proportion to the whole text and nothing is kept between calls. The range functions all
 * go through utf8RangeFromUTF32Range, which does their bounds check.
 */
#include "foundation/composed_characters.h"

#include <QTextBoundaryFinder>

#include "foundation/strings.h"

namespace pg::strings {
namespace {

QStringList composedCharacters(const QString& text) {
    QStringList characters;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    // toNextBoundary answers -1 when no boundary is left, which also ends the loop at once for
    // empty text.
    for (qsizetype start = 0, end = 0; (end = finder.toNextBoundary()) > 0; start = end)
        characters << text.sliced(start, end - start);
    return characters;
}

}  // namespace

qsizetype characterCount(const QString& text) {
    return composedCharacters(text).size();
}

std::optional<TextRange> rangeOfStringAtUTF32Index(const QString& text, qsizetype index) {
    return utf8RangeFromUTF32Range(text, {index, 1});
}

std::optional<TextRange> utf8RangeFromUTF32Range(const QString& text, TextRange range) {
    const QStringList characters = composedCharacters(text);
    // Subtracting avoids the overflow that location plus length could cause. An empty range at the
    // very end passes.
    if (range.location < 0 || range.length < 0 || range.length > characters.size() - range.location)
        return std::nullopt;
    TextRange units;
    // For an "e" with a separate accent, then "x", the range {1, 1} gives {2, 1}: two units go to
    // location and one to length.
    for (qsizetype index = 0; index < range.end(); ++index)
        (index < range.location ? units.location : units.length) += characters[index].size();
    return units;
}

std::optional<QString> substringWithUTF32Range(const QString& text, TextRange range) {
    const std::optional<TextRange> units = utf8RangeFromUTF32Range(text, range);
    if (!units) return std::nullopt;
    return text.sliced(units->location, units->length);
}

std::optional<qsizetype> utf32IndexFromUTF8Index(const QString& text, qsizetype position) {
    if (position < 0) return std::nullopt;
    qsizetype index = 0;
    for (const QString& character : composedCharacters(text)) {
        // In a Thai character of two units at the start, position 1 gives index 1; in another
        // script it gives 0.
        if (position < character.size()) return isThai(character) ? index + position : index;
        position -= character.size();
        index += isThai(character) ? character.size() : 1;
    }
    return std::nullopt;
}

std::optional<QString> swappedString(const QString& text, qsizetype fromIndex, qsizetype toIndex) {
    QStringList characters = composedCharacters(text);
    if (std::min(fromIndex, toIndex) < 0 || std::max(fromIndex, toIndex) >= characters.size()) return std::nullopt;
    characters.swapItemsAt(fromIndex, toIndex);
    return characters.join(QString());
}

}  // namespace pg::strings
