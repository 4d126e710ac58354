#pragma once

#include <QMap>
#include <QStringList>
#include <optional>

namespace pg {

// The alphabets of an index. The numbers are stored with bookmarks.
enum class IndexStyle { Latin, Zhuyin, Pinyin, Strokes, Japanese, Hangul, Thai, Swedish };

// Files words under the section letters of an alphabetical list, and gives their readings. It keeps no state, and any
// thread may call it.
class VXIndexingController {
public:
    // The alias, and the title, of a text that fits no letter.
    static constexpr char16_t kNoAlias = 0xFFFF;
    static constexpr char kOtherTitle[] = "#";

    // The section titles of a style in the order of the user's locale, "#" last.
    static QStringList indexsForStyle(IndexStyle style);

    // The section letter of a text, passing over the punctuation in front. By strokes, its code is the stroke count.
    static char16_t indexAliasOfString(QStringView text, IndexStyle style);

    // The title of that section.
    static QString indexOfString(QStringView text, IndexStyle style);

    // The reading of a text that begins with a CJK character, in the Japanese or the Hangul style.
    static std::optional<QString> phoneticOfString(QStringView text, IndexStyle style);

    // All its Japanese readings that differ from the text.
    static QStringList phoneticsOfString(QStringView text, IndexStyle style);

    // The characters filed under each letter, and the letter of each character.
    static QMap<QChar, QString> indexLookupDictionaryForStyle(IndexStyle style);
    static QMap<QChar, QChar> indexReverseLookupDictionaryForStyle(IndexStyle style);
};

}  // namespace pg
