#pragma once

#include <QString>
#include <optional>

namespace pg {

// The part of a reading that is judged: "a house" is judged by "house".
QString meaningfulStringWithString(const QString& text);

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
