/*
 * Files texts under the sections of an alphabetical index. A text is trimmed and reduced to one
 * deciding character, and the section that contains this character gives its first character as
 * the alias, from which the title is made. The index titles, the aliases and both lookup
 * dictionaries draw on the same cached section lists, so they agree with one another. What no
 * section contains goes under kOtherTitle.
 */
#include "foundation/indexing_controller.h"

#include <QCollator>
#include <algorithm>

#include "foundation/indexing/index_letters.h"
#include "foundation/indexing/kana_dictionary.h"
#include "foundation/strings.h"

namespace pg {
namespace {

using namespace indexing;

// An alphabet is its sections in order, set apart by spaces: each is its letter, then the other characters under it.
constexpr QStringView kLatin =
    u"AaāĀáÁàÀâÂåÅäÄãÃąĄæÆ Bb CcćĆčČçÇ Dd EeēĒéÉèÈêÊëËėĖęĘ Ff Gg Hh IiīĪíÍìÌîÎïÏįĮ Jj Kk LlłŁ Mm "
    u"NnńŃñÑ OoōŌóÓòÒôÔöÖõÕøØœŒ Pp Qq Rr SsśŚšŠß Tt UuūŪúÚùÙûÛüÜ Vv Ww Xx YyÿŸ ZzźŹžŽżŻ";
// Pinyin aliases are lower case, so z is found in "Zz" and filed under the capital Z.
constexpr QStringView kPinyin = u"Aa Bb Cc Dd Ee Ff Gg Hh Ii Jj Kk Ll Mm Nn Oo Pp Qq Rr Ss Tt Uu Vv Ww Xx Yy Zz";
constexpr QStringView kSwedish =
    u"AaÀà Bb Cc Dd EeÉéÈèËëÊê Ff Gg Hh Ii Jj Kk Ll Mm Nn Oo Pp Qq Rr Ss Tt UuÜü Vv Ww Xx Yy Zz Åå Ää Öö";
constexpr QStringView kJapanese =
    u"あぁァアｧｱ いぃィイｨｲ うぅゥウｩｳ えぇェエｪｴ おぉォオｫｵ "
    u"かがカガｶ きぎキギｷ くぐクグｸ けげケゲｹ こごコゴｺ "
    u"さざサザｻ しじシジｼ すずスズｽ せぜセゼｾ そぞソゾｿ "
    u"ただタダﾀ ちぢチヂﾁ つっづッツヅｯﾂ てでテデﾃ とどトドﾄ "
    u"なナﾅ にニﾆ ぬヌﾇ ねネﾈ のノﾉ "
    u"はばぱハバパﾊ ひびぴヒビピﾋ ふぶぷフブプﾌ へべぺヘベペﾍ ほぼぽホボポﾎ "
    u"まマﾏ みミﾐ むムﾑ めメﾒ もモﾓ "
    u"やゃャヤﾔ ゆゅュユｭ よょョヨｮ らラﾗ りリﾘ "
    u"るルﾙ れレﾚ ろロﾛ わゎヮワﾜ ゐヰ "
    u"ゑヱ をヲｦ んンﾝ";
// Each section begins with the conjoining jamo, which is therefore the alias and title. The
// compatibility letter from HangulIndexAlias finds it as the second character.
constexpr QStringView kHangul =
    u"ᄀㄱﾡ ᄁㄲﾢ ᄂㄴﾤ ᄃㄷﾧ ᄄㄸﾨ ᄅㄹﾩ ᄆㅁﾱ ᄇㅂﾲ ᄈㅃﾳ ᄉㅅﾵ "
    u"ᄊㅆﾶ ᄋㅇﾷ ᄌㅈﾸ ᄍㅉﾹ ᄎㅊﾺ ᄏㅋﾻ ᄐㅌﾼ ᄑㅍﾽ ᄒㅎﾾ";
constexpr char16_t kMostIndexedStrokes = 28;

constexpr QStringView kIgnoredAtTheEnds = u" -/:;()$&@\".,?!'[]{}#%^*+=_\\|~<>€£¥•\uF703";

QStringList sectionsOf(QStringView alphabet) {
    return alphabet.toString().split(u' ');
}

QStringList sectionForEach(QStringView letters) {
    return {letters.begin(), letters.end()};
}

QStringList strokeSections() {
    QStringList sections;
    // Each section is one character whose code is the stroke count. A character with more than 28
    // strokes finds no section.
    for (char16_t count = 1; count <= kMostIndexedStrokes; ++count) sections << QChar(count);
    return sections;
}

// None for a number that is no style.
QStringList sectionsOf(IndexStyle style) {
    // The style's number is the place in this list, so the order must follow the values of
    // IndexStyle. The lists are built once, on the first call.
    static const QList<QStringList> byStyle{
        sectionsOf(kLatin),
        sectionForEach(kZhuyinLetters),
        sectionsOf(kPinyin),
        strokeSections(),
        sectionsOf(kJapanese),
        sectionsOf(kHangul),
        sectionForEach(kThaiConsonants),
        sectionsOf(kSwedish),
    };
    return byStyle.value(static_cast<int>(style));
}

QString titleOf(char16_t letter, IndexStyle style) {
    if (letter == VXIndexingController::kNoAlias) return VXIndexingController::kOtherTitle;
    // An alias by strokes is a count in the guise of a character, so 12 must be written out as
    // "12".
    return style == IndexStyle::Strokes ? QString::number(letter) : QString(QChar(letter));
}

bool beginsWithCJK(QStringView text) {
    return !text.isEmpty() && strings::isCJKCharacter(text.front());
}

// The character that decides the section of a text: its first one, or the first of its reading.
std::optional<char16_t> decidingCharacter(QStringView text, IndexStyle style) {
    // The text must not be empty; indexAliasOfString checks this before it calls.
    const char16_t first = text.front().unicode();
    switch (style) {
        case IndexStyle::Latin:
        case IndexStyle::Swedish: return first;
        case IndexStyle::Zhuyin: return CjkIndexAlias(first, CjkStyle::Zhuyin);
        case IndexStyle::Pinyin: return CjkIndexAlias(first, CjkStyle::Pinyin);
        case IndexStyle::Strokes: return CjkIndexAlias(first, CjkStyle::Strokes);
        case IndexStyle::Japanese: {
            const QString reading = VXIndexingController::phoneticOfString(text, style).value_or(QString());
            // A reading may be absent or empty, and the text's own first character then decides.
            // Kana need no reading for this, as the Japanese sections list them in several forms.
            return reading.isEmpty() ? first : reading.front().unicode();
        }
        // Half-width letters such as ﾡ have no alias, but the Hangul sections list them, so the
        // character itself still finds its place.
        case IndexStyle::Hangul: return HangulIndexAlias(first).value_or(first);
        case IndexStyle::Thai: return ThaiIndexAlias(text);
    }
    return std::nullopt;
}

}  // namespace

QStringList VXIndexingController::indexsForStyle(IndexStyle style) {
    QStringList titles;
    for (const QString& section : sectionsOf(style)) titles << titleOf(section.front().unicode(), style);
    if (titles.isEmpty()) return titles;
    // As a reader of the user's language orders words: "Ä" follows "Z" in Swedish and "A" in German, and the
    // stroke counts run 1, 2 ... 10 rather than 1, 10, 11.
    // The bare "C" locale knows no collation, not even of numbers; it stands for no choice, so English serves.
    const QLocale locale = QLocale().language() == QLocale::C ? QLocale(QLocale::English) : QLocale();
    // The titles are sorted for the reader, so a title's place here need not be its section's
    // place in the alphabet. Match them by title, not by number.
    QCollator collator(locale);
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::ranges::stable_sort(titles, [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    // Added after the sorting, so that it stays last in any language.
    titles << kOtherTitle;
    return titles;
}

char16_t VXIndexingController::indexAliasOfString(QStringView text, IndexStyle style) {
    while (!text.isEmpty() && kIgnoredAtTheEnds.contains(text.front())) text = text.sliced(1);
    while (!text.isEmpty() && kIgnoredAtTheEnds.contains(text.back())) text.chop(1);
    // A text made up of ignored characters has been trimmed to nothing by now and gets no alias.
    const std::optional<char16_t> character = text.isEmpty() ? std::nullopt : decidingCharacter(text, style);
    if (!character) return kNoAlias;
    for (const QString& section : sectionsOf(style)) {
        // "(Élan)" in Latin style is trimmed to "Élan", and É lies in the section of E, so the
        // alias is E. The comparison is exact, which is why the alphabets list both cases.
        if (section.contains(*character)) return section.front().unicode();
    }
    return kNoAlias;
}

QString VXIndexingController::indexOfString(QStringView text, IndexStyle style) {
    return titleOf(indexAliasOfString(text, style), style);
}

// No value means that the style has no readings or that the text does not begin with a CJK
// character. A Japanese text without a known reading gives an empty string instead, so callers
// must check for both.
std::optional<QString> VXIndexingController::phoneticOfString(QStringView text, IndexStyle style) {
    if (!beginsWithCJK(text)) return std::nullopt;
    if (style == IndexStyle::Japanese) return JapaneseReading(text).value(0);
    if (style != IndexStyle::Hangul) return std::nullopt;
    QString reading = text.toString();
    // Works character by character, so the length stays the same, and a character without a Hangul
    // reading is left as it is.
    for (QChar& character : reading) character = HangulOfCharacter(character.unicode()).value_or(character.unicode());
    return reading;
}

QStringList VXIndexingController::phoneticsOfString(QStringView text, IndexStyle style) {
    if (style != IndexStyle::Japanese || !beginsWithCJK(text)) return {};
    QStringList readings = JapaneseReading(text);
    // A reading equal to the text, as for a word already in hiragana, would tell the caller
    // nothing new.
    readings.removeIf([text](const QString& reading) { return reading.isEmpty() || reading == text; });
    return readings;
}

QMap<QChar, QString> VXIndexingController::indexLookupDictionaryForStyle(IndexStyle style) {
    QMap<QChar, QString> characters;
    // By strokes, the key is the character whose code is the count, as in the alias, and not the
    // printed number.
    for (const QString& section : sectionsOf(style)) characters.insert(section.front(), section);
    return characters;
}

QMap<QChar, QChar> VXIndexingController::indexReverseLookupDictionaryForStyle(IndexStyle style) {
    QMap<QChar, QChar> letters;
    for (const QString& section : sectionsOf(style)) {
        // The letter is part of its own section, so it maps to itself as well. Under Latin å leads
        // to A, under Swedish to Å.
        for (const QChar character : section) letters.insert(character, section.front());
    }
    return letters;
}

}  // namespace pg
