#pragma once

#include <QStringList>
#include <optional>

class QPointF;
class QRectF;
class QSizeF;

namespace pg {
class Bundle;
}

// Text utilities. A "character" is one UTF-16 unit here; see composed_characters.h for what a reader sees as one.
namespace pg::strings {

// The text of a key in the default table, or in the table of a class; the key itself when there is none.
QString localized(const QString& key);
QString localizedFromTable(const QString& key, const QString& table);
QString localizedFromTable(const QString& key, const QString& table, const Bundle& bundle);

std::optional<qsizetype> indexOfString(const QStringList& list, const QString& text);

// Occurrences that do not overlap.
qsizetype countOccurrencesOf(QStringView text, QStringView sought, Qt::CaseSensitivity sensitivity = Qt::CaseSensitive);

// Negative, zero or positive. Case decides only between texts that differ in nothing else.
int unicodeCompare(QStringView left, QStringView right);

QString stringByStrippingHTMLTags(const QString& text);
// Decodes the common entities, each once: "&amp;lt;" becomes "&lt;".
QString stringReplacingHtmlSpecialCharacters(const QString& text);
QString stringReplacingInvalidFileNameCharacters(const QString& text);
QString stringByTrimmingInvisibleChar(const QString& text);
// Every carriage return and every line feed becomes a space.
QString stringByReplacingNewLine(const QString& text);

bool isAlphabetCharacter(QChar character);  // ASCII letters and digits
bool isCJKCharacter(QChar character);       // ideographs, kana, Hangul and bopomofo, but no punctuation
bool isThaiCharacter(QChar character);
bool isKoreanCharacter(QChar character);
bool isInvalidCharacter(QChar character);
bool isSymbolCharacter(QChar character);  // the space, and ASCII and CJK punctuation

// Whether at least one character is of the class.
bool isCJK(QStringView text);
bool isThai(QStringView text);
bool hasKorean(QStringView text);
bool hasJapanese(QStringView text);  // kana only
bool hasInvalidCharacter(QStringView text);

// Whether the whole text is one.
bool isEmail(const QString& text);
bool isGUID(const QString& text);
bool isURL(QStringView text);

enum class Shaping { LettersAndDigits = 1, SignsAndSpace = 2, All = 3 };

// Full-width forms to ASCII, and back.
QString semiShapedString(const QString& text, Shaping options);
QString fullShapedString(const QString& text, Shaping options);

// Character by character, so the length stays.
QString traditionalChineseString(const QString& text);
QString simplifiedChineseString(const QString& text);

QString hiraganaString(const QString& text);
QString katakanaString(const QString& text);

// A new UUID: 36 characters, lower case.
QString GUID();

QString stringWithPoint(const QPointF& point);
QString stringWithRect(const QRectF& rect);
QString stringWithSize(const QSizeF& size);
QString stringWithInteger(qint64 value);

// Two upper-case hexadecimal digits a byte, and back. A pair that is no number reads as zero.
QString stringWithData(const QByteArray& data);
QByteArray hexToData(QStringView text);

}  // namespace pg::strings
