/*
 * Makes colours from hex text, from blends and from a table of named entries. The table is one
 * function-local static, loaded on first use and shared by the lookup, the additions and the copy
 * handed to callers. Failures come back as an invalid colour, an empty optional or false.
 */
#include "foundation/colors.h"

#include <algorithm>
#include <cmath>

#include "platform/bundle.h"

namespace pg::colors {
namespace {

std::optional<QVariantMap>& namedColors() {
    static std::optional<QVariantMap> table;
    // While the bundle yields no list the table stays empty, so the next call asks again.
    if (!table) table = Bundle::main().propertyList("DefaultColor");
    return table;
}

QColor withAlpha(QColor color, double alpha) {
    color.setAlphaF(static_cast<float>(std::clamp(alpha, 0.0, 1.0)));
    return color;
}

}  // namespace

QColor colorWithHexString(QStringView text, double alpha) {
    if (!text.startsWith(u'#')) return {};
    const QByteArray digits = text.toLatin1().replace('#', "");
    const unsigned long number = std::strtoul(digits.constData(), nullptr, 16);
    // fromRgb ignores the top byte, so the opacity comes from the argument alone.
    return withAlpha(QColor::fromRgb(static_cast<QRgb>(number)), alpha);
}

QColor colorWithBlendColor(const QColor& color, const QColor& other, double ratio) {
    const auto mix = [ratio](double from, double to) {
        return static_cast<float>(std::lerp(from, to, std::clamp(ratio, 0.0, 1.0)));
    };
    const float alpha = mix(color.alphaF(), other.alphaF());
    // Mixing would pull the hue towards a colour that cannot be seen: clear to opaque red at 0.25
    // gives pure red with alpha 0.25.
    if (color.alphaF() == 0) return withAlpha(other, alpha);
    if (other.alphaF() == 0) return withAlpha(color, alpha);
    return QColor::fromRgbF(mix(color.redF(), other.redF()), mix(color.greenF(), other.greenF()),
                            mix(color.blueF(), other.blueF()), alpha);
}

std::optional<QVariantMap> colorPropertyListDictionary() {
    return namedColors();
}

bool addColorPropertyFromDictionary(const QVariantMap& entries) {
    // A reference, not a copy, so that later lookups see the new entries.
    std::optional<QVariantMap>& table = namedColors();
    if (table) table->insert(entries);
    return table.has_value();
}

QColor colorForKey(const QString& key) {
    const QVariantMap entry = namedColors().value_or(QVariantMap()).value(key).toMap();
    for (const char* component : {"Red", "Green", "Blue", "Alpha"}) {
        if (!entry.contains(component)) return {};
    }
    const auto level = [&](const char* component) { return std::clamp(entry[component].toInt(), 0, 255); };
    return withAlpha(QColor(level("Red"), level("Green"), level("Blue")), entry["Alpha"].toDouble());
}

}  // namespace pg::colors
