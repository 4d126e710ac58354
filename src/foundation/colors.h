#pragma once

#include <QColor>
#include <QVariantMap>
#include <optional>

namespace pg::colors {

inline constexpr char kHyperLinkKey[] = "DefaultColor_HyperLink";

// From "#eb9358". The digits are one number, so "#abc" is "#000abc"; without the "#" the colour is invalid.
QColor colorWithHexString(QStringView text, double alpha = 1.0);

// `color` at ratio 0 and `other` at ratio 1. A fully transparent side gives its share of the alpha but no hue.
QColor colorWithBlendColor(const QColor& color, const QColor& other, double ratio);

// The program's named colours: the bundle's "DefaultColor" list, and what start-up adds to it. An entry is a
// dictionary of "Red", "Green" and "Blue" (0 to 255) and "Alpha" (0 to 1). For the main thread.
std::optional<QVariantMap> colorPropertyListDictionary();

// Adds entries, or replaces those of the same name; false when the bundle has no table to add to.
bool addColorPropertyFromDictionary(const QVariantMap& entries);

// Invalid when the entry, or one of its four numbers, is missing.
QColor colorForKey(const QString& key);

}  // namespace pg::colors
