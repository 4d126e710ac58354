/*
 * Judges whether text read by the camera is worth accepting, by two separate tests. holdsLetterOf
 * looks at the script of the letters and keeps no state. checkOCRResult counts equal readings in a
 * row and starts afresh after each acceptance; it doesn't check the script itself.
 */
#include "app/camera/acceptance_rule.h"

#include <QStringList>
#include <algorithm>
#include <vector>

#include "ocr/core/language_profile.h"

namespace pg {
namespace {

constexpr int kRepeatsNeeded = 4;

// The letters of each script, as the text's characters name them; every other script writes Latin letters. Kana and
// Hangul are written among Chinese characters, which Japanese and Korean text may hold alone.
struct ScriptLetters {
    ocr::Script script;
    std::vector<QChar::Script> letters;
};
const ScriptLetters kLettersOfScripts[] = {
    {ocr::Script::Chinese, {QChar::Script_Han}},
    {ocr::Script::Japanese, {QChar::Script_Hiragana, QChar::Script_Katakana, QChar::Script_Han}},
    {ocr::Script::Korean, {QChar::Script_Hangul, QChar::Script_Han}},
    {ocr::Script::Russian, {QChar::Script_Cyrillic}},
    {ocr::Script::Greek, {QChar::Script_Greek}},
    {ocr::Script::Arabic, {QChar::Script_Arabic}},
    {ocr::Script::Thai, {QChar::Script_Thai}},
    {ocr::Script::Devanagari, {QChar::Script_Devanagari}},
};

bool isWrittenIn(QChar::Script script, ocr::Language language) {
    const ocr::Script written = ocr::profile_of(language).script;
    const auto row = std::ranges::find(kLettersOfScripts, written, &ScriptLetters::script);
    // A script without a row in the table counts as Latin, so a language in a new script needs a
    // row or its letters are refused.
    if (row == std::end(kLettersOfScripts)) return script == QChar::Script_Latin;
    return std::ranges::find(row->letters, script) != row->letters.end();
}

}  // namespace

bool holdsLetterOf(const QString& text, ocr::Language language) {
    // Rare Han characters take two QChars in a QString, and neither half is a letter alone, so
    // whole code points are tested.
    const QList<uint> codes = text.toUcs4();
    return std::ranges::any_of(
        codes, [language](uint code) { return QChar::isLetter(code) && isWrittenIn(QChar::script(code), language); });
}

QString meaningfulStringWithString(const QString& text) {
    const QStringList parts = text.split(u' ');
    return parts.size() == 2 && parts.front().size() == 1 ? parts.back() : text;
}

bool AcceptanceRule::checkOCRResult(const QString& text, bool hasRootForm) {
    if (hasRootForm || repeats_ >= kRepeatsNeeded) {
        *this = {};
        return true;
    }
    const QString reading = meaningfulStringWithString(text).toLower();
    // The first of a run sets 0 and the fifth sets 4, so the sixth call passes at the test above.
    // A different reading in between starts again at 0.
    repeats_ = reading == lastReading_ ? repeats_ + 1 : 0;
    lastReading_ = reading;
    return false;
}

}  // namespace pg
