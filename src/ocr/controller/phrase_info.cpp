/*
 * Turns a phrase and its rectangle into a map with two string values and back, writing the
 * rectangle as text such as "{{1, 2}, {3, 4}}".
 */
#include "ocr/controller/phrase_info.h"

namespace pg {
namespace {

const QString kStringKey = QStringLiteral("phraseString");
const QString kRectKey = QStringLiteral("phraseRect");

QString stringFromRect(const QRectF& rect) {
    return QString("{{%1, %2}, {%3, %4}}").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

QRectF rectFromString(QString text) {
    const QStringList numbers = text.remove(u'{').remove(u'}').split(u',');
    if (numbers.size() != 4) return {};
    return {numbers[0].toDouble(), numbers[1].toDouble(), numbers[2].toDouble(), numbers[3].toDouble()};
}

}  // namespace

QVariantMap VXPhraseInfo::serialize() const {
    return {{kStringKey, phraseString}, {kRectKey, stringFromRect(phraseRect)}};
}

VXPhraseInfo VXPhraseInfo::withSerialization(const QVariantMap& fields) {
    return {fields.value(kStringKey).toString(), rectFromString(fields.value(kRectKey).toString())};
}

}  // namespace pg
