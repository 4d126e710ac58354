#include "app/camera/acceptance_rule.h"

#include <QStringList>

namespace pg {
namespace {

constexpr int kRepeatsNeeded = 4;

}  // namespace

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
