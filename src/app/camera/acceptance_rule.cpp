#include "app/camera/acceptance_rule.h"

#include <QStringList>
#include <algorithm>

#include "ocr/core/language_profile.h"

namespace pg {
namespace {

constexpr int kRepeatsNeeded = 4;

// Kana and Hangul are written among Chinese characters, which Japanese and Korean text may hold alone.
bool isWrittenIn(QChar::Script script, ocr::Language language) {
    switch (ocr::profile_of(language).script) {
        case ocr::Script::Chinese: return script == QChar::Script_Han;
        case ocr::Script::Japanese:
            return script == QChar::Script_Hiragana || script == QChar::Script_Katakana || script == QChar::Script_Han;
        case ocr::Script::Korean: return script == QChar::Script_Hangul || script == QChar::Script_Han;
        case ocr::Script::Russian: return script == QChar::Script_Cyrillic;
        case ocr::Script::Greek: return script == QChar::Script_Greek;
        case ocr::Script::Arabic: return script == QChar::Script_Arabic;
        case ocr::Script::Thai: return script == QChar::Script_Thai;
        case ocr::Script::Devanagari: return script == QChar::Script_Devanagari;
        default: return script == QChar::Script_Latin;
    }
}

}  // namespace

bool holdsLetterOf(const QString& text, ocr::Language language) {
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
    repeats_ = reading == lastReading_ ? repeats_ + 1 : 0;
    lastReading_ = reading;
    return false;
}

}  // namespace pg
