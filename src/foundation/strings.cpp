/*
 * Classifies, converts and formats text with free functions that keep no state between calls. The
 * tests look characters up in the range tables at the top, and most conversions pass a function
 * for one character to converted(). Both work on single UTF-16 units, so a character spelled as a
 * surrogate pair lies in none of the ranges. Patterns serve for tags, e-mail addresses and GUIDs,
 * while isURL() runs a small state machine of its own.
 */
#include "foundation/strings.h"

#include <QRectF>
#include <QRegularExpression>
#include <QUuid>
#include <algorithm>
#include <span>

#include "foundation/indexing/ideograph_tables.h"
#include "platform/bundle.h"

namespace pg::strings {
namespace {

// Both ends belong to the range.
struct CodeRange {
    char16_t first;
    char16_t last;

    bool contains(QChar character) const { return character.unicode() >= first && character.unicode() <= last; }
};

constexpr CodeRange kAlphanumeric[] = {{u'A', u'Z'}, {u'a', u'z'}, {u'0', u'9'}};
// Holds Hangul and kana besides the ideographs, and every range of kKorean lies within it. The
// half-width forms from 0xFF66 count here too, though not as Korean or as kana.
constexpr CodeRange kCJK[] = {{0x1100, 0x11FF}, {0x3040, 0x318F}, {0x31F0, 0x31FF}, {0x3400, 0x4DB5},
                              {0x4E00, 0x9FBB}, {0xAC00, 0xD7AF}, {0xF900, 0xFA2D}, {0xFA30, 0xFA6A},
                              {0xFA70, 0xFAD9}, {0xFF66, 0xFF9D}, {0xFFA1, 0xFFDC}};
constexpr CodeRange kKorean[] = {{0x1100, 0x11FF}, {0x3130, 0x318F}, {0xAC00, 0xD7AF}};
// The first four ranges are what kAlphanumeric leaves of printable ASCII, space included. The
// ideographic space U+3000 stays outside.
constexpr CodeRange kSymbols[] = {{u' ', u'/'},     {u':', u'@'},     {u'[', u'`'},     {u'{', u'~'},
                                  {0x3001, 0x301F}, {0xFE10, 0xFE19}, {0xFE30, 0xFE6B}, {0xFF01, 0xFF0F},
                                  {0xFF1A, 0xFF20}, {0xFF3B, 0xFF40}, {0xFF5B, 0xFF65}, {0xFFE9, 0xFFEE}};
constexpr CodeRange kThai{0x0E00, 0x0E7F};
constexpr CodeRange kKana{0x3040, 0x30FF};
// This range and kKatakana both have 86 characters in the same order, 0x60 apart, as moved()
// needs.
constexpr CodeRange kHiragana{u'ぁ', u'ゖ'};
constexpr CodeRange kKatakana{u'ァ', u'ヶ'};
// The space is left out because its wide form does not follow the pattern: 0x20 + 0xFEE0 would be
// 0xFF00, not U+3000. The shaping functions treat it separately.
constexpr CodeRange kVisibleAscii{u'!', u'~'};
constexpr CodeRange kFullWidthAscii{u'！', u'～'};
constexpr QChar kIdeographicSpace = u'\u3000';

struct Entity {
    QStringView name;
    QStringView number;
    char16_t character;
};

// Matching is exact, with case and semicolon, so no entry can hide a later one. Some entries
// settle for a plainer sign: "&ndash;" gives a hyphen and "&circ;" a caret.
constexpr Entity kEntities[] = {
    {u"&quot;", u"&#34;", u'"'},    {u"&amp;", u"&#38;", u'&'},      {u"&apos;", u"&#39;", u'\''},
    {u"&lt;", u"&#60;", u'<'},      {u"&gt;", u"&#62;", u'>'},       {u"&nbsp;", u"&#160;", u' '},
    {u"&copy;", u"&#169;", u'©'},   {u"&reg;", u"&#174;", u'®'},     {u"&circ;", u"&#710;", u'^'},
    {u"&tilde;", u"&#732;", u'~'},  {u"&ndash;", u"&#8211;", u'-'},  {u"&mdash;", u"&#8212;", u'—'},
    {u"&lsquo;", u"&#8216;", u'‘'}, {u"&rsquo;", u"&#8217;", u'’'},  {u"&sbquo;", u"&#8218;", u'‚'},
    {u"&ldquo;", u"&#8220;", u'“'}, {u"&rdquo;", u"&#8221;", u'”'},  {u"&euro;", u"&#8364;", u'€'},
    {u"&trade;", u"&#8482;", u'™'}, {u"&permil;", u"&#8240;", u'‰'},
};

// The character that a non-empty text begins with, and how many units spell it.
std::pair<QChar, qsizetype> decodeFirst(QStringView text) {
    if (text.front() == u'&') {
        for (const Entity& entity : kEntities) {
            if (text.startsWith(entity.name)) return {entity.character, entity.name.size()};
            if (text.startsWith(entity.number)) return {entity.character, entity.number.size()};
        }
    }
    // An "&" that starts no known entity stands for itself.
    return {text.front(), 1};
}

bool isIn(std::span<const CodeRange> ranges, QChar character) {
    return std::ranges::any_of(ranges, [character](CodeRange range) { return range.contains(character); });
}

template <typename Convert>
QString converted(QString text, Convert convert) {
    // One character replaces one, so the length never changes. The text came by value, so the
    // caller's string keeps its content.
    for (QChar& character : text) character = convert(character);
    return text;
}

// The character at the same place of another block; one from outside the block stays.
QChar moved(QChar character, CodeRange from, CodeRange to) {
    // Both blocks must be equally long. Full-width "Ａ" is 0xFF21; less 0xFF01 plus 0x21 it becomes
    // 0x41, "A".
    return from.contains(character) ? QChar(character.unicode() - from.first + to.first) : character;
}

// Expects the half-width form, since isAlphabetCharacter() knows only ASCII. Other characters,
// such as ideographs, count as signs, which does no harm: the callers' conversion leaves them as
// they were.
bool isChosen(QChar halfWidth, Shaping options) {
    const Shaping kind = isAlphabetCharacter(halfWidth) ? Shaping::LettersAndDigits : Shaping::SignsAndSpace;
    return options == Shaping::All || options == kind;
}

}  // namespace

QString localized(const QString& key) {
    return Bundle::main().localizedString(key);
}

QString localizedFromTable(const QString& key, const QString& table) {
    return localizedFromTable(key, table, Bundle::main());
}

QString localizedFromTable(const QString& key, const QString& table, const Bundle& bundle) {
    return bundle.localizedString(key, table);
}

std::optional<qsizetype> indexOfString(const QStringList& list, const QString& text) {
    const qsizetype index = list.indexOf(text);
    return index < 0 ? std::nullopt : std::optional(index);
}

qsizetype countOccurrencesOf(QStringView text, QStringView sought, Qt::CaseSensitivity sensitivity) {
    // An empty text would be found at every place without moving the search on, and the loop would
    // not end.
    if (sought.isEmpty()) return 0;
    qsizetype count = 0;
    // Continues behind each match, so matches do not overlap: "aa" occurs twice in "aaaa" and once
    // in "aaa".
    for (qsizetype at = 0; (at = text.indexOf(sought, at, sensitivity)) >= 0; at += sought.size()) ++count;
    return count;
}

int unicodeCompare(QStringView left, QStringView right) {
    const int order = left.compare(right, Qt::CaseInsensitive);
    // Case only breaks ties, so "a" sorts before "B" and "A" before "a". The result is 0 only for
    // identical texts, which keeps a sorted order definite.
    return order != 0 ? order : left.compare(right, Qt::CaseSensitive);
}

QString stringByStrippingHTMLTags(const QString& text) {
    // At least one character must stand between the brackets, so "<>" stays, as does a "<" that is
    // never closed. Plain text can match as well: "1 < 2, 3 > 2" becomes "1  2".
    static const QRegularExpression tag("<[^>]+>");
    return QString(text).remove(tag);
}

// Decodes in a single pass and never looks at its own output again: "&amp;lt;" becomes "&lt;", not
// "<".
QString stringReplacingHtmlSpecialCharacters(const QString& text) {
    QString decoded;
    decoded.reserve(text.size());
    for (QStringView rest = text; !rest.isEmpty();) {
        const auto [character, length] = decodeFirst(rest);
        decoded += character;
        rest = rest.sliced(length);
    }
    return decoded;
}

QString stringReplacingInvalidFileNameCharacters(const QString& text) {
    constexpr QStringView kInvalid = uR"(\:*?"<>|/)";
    // Different names can end up equal: "a/b" and "a:b" both give "a_b".
    return converted(text, [&](QChar character) { return kInvalid.contains(character) ? u'_' : character; });
}

QString stringByTrimmingInvisibleChar(const QString& text) {
    return text.trimmed();
}

QString stringByReplacingNewLine(const QString& text) {
    // A "\r\n" pair becomes two spaces, so positions in the text stay valid.
    return QString(text).replace(u'\r', u' ').replace(u'\n', u' ');
}

// Digits count as well; accented letters do not.
bool isAlphabetCharacter(QChar character) {
    return isIn(kAlphanumeric, character);
}

bool isCJKCharacter(QChar character) {
    return isIn(kCJK, character);
}

bool isThaiCharacter(QChar character) {
    return kThai.contains(character);
}

bool isKoreanCharacter(QChar character) {
    return isIn(kKorean, character);
}

bool isInvalidCharacter(QChar character) {
    return character.unicode() == 0xFFFF;
}

bool isSymbolCharacter(QChar character) {
    return isIn(kSymbols, character);
}

bool isCJK(QStringView text) {
    return std::ranges::any_of(text, isCJKCharacter);
}

bool isThai(QStringView text) {
    return std::ranges::any_of(text, isThaiCharacter);
}

bool hasKorean(QStringView text) {
    return std::ranges::any_of(text, isKoreanCharacter);
}

bool hasJapanese(QStringView text) {
    // Kana alone decide, since ideographs are shared with Chinese: "東京" gives false, "東京の" true.
    return std::ranges::any_of(text, [](QChar character) { return kKana.contains(character); });
}

bool hasInvalidCharacter(QStringView text) {
    return std::ranges::any_of(text, isInvalidCharacter);
}

bool isEmail(const QString& text) {
    // \A and \z tie the pattern to the whole text; unlike $, \z does not overlook a final line
    // break.
    static const QRegularExpression pattern(R"(\A[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{1,23}\z)");
    return pattern.match(text).hasMatch();
}

bool isGUID(const QString& text) {
    static const QRegularExpression pattern(R"(\A\{?[0-9a-fA-F]{8}(-[0-9a-fA-F]{4}){3}-[0-9a-fA-F]{12}\}?\z)");
    return pattern.match(text).hasMatch();
}

// The grammar is ambiguous ("|" and "/" each play two roles), so that a backtracking matcher needs exponential time.
// This one follows all readings at once: each flag says whether the text so far can end in that place.
bool isURL(QStringView text) {
    // The scheme must be in lower case. Its length is also where the scan starts.
    const qsizetype schemeLength = text.startsWith(u"http://") ? 7 : text.startsWith(u"https://") ? 8 : 0;
    if (schemeLength == 0) return false;

    // Several flags may be set at once. When none is left, none can come back, and the text is
    // refused.
    struct Places {
        bool firstLabel, separator, wordLabel, dashLabel, colon, port, path;

        bool label() const { return separator || wordLabel || dashLabel; }
    } at{.firstLabel = true};

    for (const QChar character : text.sliced(schemeLength)) {
        const auto isOneOf = [character](QStringView set) { return set.contains(character); };
        const bool isWord = character.isLetterOrNumber() || character.isMark() || character == u'_';
        at = {
            .firstLabel = at.firstLabel && (isWord || isOneOf(u"-|")),
            .separator = (at.firstLabel || at.label()) && isOneOf(u".|/"),
            .wordLabel = (at.separator || at.wordLabel) && isWord,
            .dashLabel = (at.separator || at.dashLabel) && isOneOf(u"-|_"),
            .colon = at.label() && character == u':',
            .port = (at.colon || at.port) && isOneOf(u"0123456789"),
            .path =
                ((at.label() || at.port) && character == u'/') || (at.path && (isWord || isOneOf(u"#!:.?+=&%@-/()"))),
        };
    }
    return at.label() || at.port || at.path;
}

QString semiShapedString(const QString& text, Shaping options) {
    return converted(text, [options](QChar character) {
        const QChar half = character == kIdeographicSpace ? u' ' : moved(character, kFullWidthAscii, kVisibleAscii);
        // The choice is made on the converted character: with LettersAndDigits, "Ａ！" becomes "A！".
        return isChosen(half, options) ? half : character;
    });
}

QString fullShapedString(const QString& text, Shaping options) {
    return converted(text, [options](QChar character) {
        const QChar full = character == u' ' ? kIdeographicSpace : moved(character, kVisibleAscii, kFullWidthAscii);
        // Here the incoming character is itself the half-width form to judge: with SignsAndSpace,
        // "A!" becomes "A！".
        return isChosen(character, options) ? full : character;
    });
}

QString traditionalChineseString(const QString& text) {
    // Each character is looked up alone, so its neighbours have no say in the form chosen.
    return converted(text, [](QChar character) { return ideographs::traditionalForm(character.unicode()); });
}

QString simplifiedChineseString(const QString& text) {
    return converted(text, [](QChar character) { return ideographs::simplifiedForm(character.unicode()); });
}

QString hiraganaString(const QString& text) {
    // The long vowel mark lies outside the range and stays: "カー" becomes "かー".
    return converted(text, [](QChar character) { return moved(character, kKatakana, kHiragana); });
}

QString katakanaString(const QString& text) {
    return converted(text, [](QChar character) { return moved(character, kHiragana, kKatakana); });
}

QString GUID() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QString stringWithPoint(const QPointF& point) {
    return QString::asprintf("(x:%f y:%f)", point.x(), point.y());
}

QString stringWithRect(const QRectF& rect) {
    return QString::asprintf("(x:%f y:%f w:%f h:%f)", rect.x(), rect.y(), rect.width(), rect.height());
}

QString stringWithSize(const QSizeF& size) {
    return QString::asprintf("(w:%f h:%f)", size.width(), size.height());
}

QString stringWithInteger(qint64 value) {
    return QString::number(value);
}

QString stringWithData(const QByteArray& data) {
    return QString::fromLatin1(data.toHex().toUpper());
}

// Undoes stringWithData(), in either case of letters. An odd last digit is dropped, so "0AF" gives
// the single byte 0x0A, and a pair that is no number, such as "zz", gives a zero byte.
QByteArray hexToData(QStringView text) {
    QByteArray data;
    for (; text.size() >= 2; text = text.sliced(2)) data += static_cast<char>(text.first(2).toUInt(nullptr, 16));
    return data;
}

}  // namespace pg::strings
