#pragma once

#include <QRectF>
#include <QVariantMap>

namespace pg {

// A recognised phrase and where it lies in the picture.
struct VXPhraseInfo {
    QString phraseString;
    QRectF phraseRect;

    // As a property list, and back.
    QVariantMap serialize() const;
    static VXPhraseInfo withSerialization(const QVariantMap& fields);

    friend bool operator==(const VXPhraseInfo&, const VXPhraseInfo&) = default;
};

}  // namespace pg
