#pragma once

#include <QString>
#include <optional>

#include "ocr/core/language.h"

namespace pg {

// The part of a reading that is judged: "a house" is judged by "house".
QString meaningfulStringWithString(const QString& text);

// Whether the reading holds a letter of the script its language is written in. "d" read as Chinese, "،A،" as Arabic
// or a vowel sign without its consonant as Hindi is no word of that language, however often it is read.
bool holdsLetterOf(const QString& text, ocr::Language language);

// Keeps misreadings of a moving picture out of the candidate list. One object judges one phrase slot.
class AcceptanceRule {
public:
    // A known word passes at once. After five equal readings of anything else, the next reading passes, whatever it is.
    bool checkOCRResult(const QString& text, bool hasRootForm);

private:
    std::optional<QString> lastReading_;
    int repeats_ = 0;
};

}  // namespace pg
