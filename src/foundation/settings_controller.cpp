/*
 * Checks the types of preferences on their way out and drops absent values on their way in. Single
 * values pass through read(), store() and registerDefault(), which keep an empty key away from the
 * store. A write that fails leaves just a warning in the log, and the caller is not told.
 */
#include "foundation/settings_controller.h"

#include <cmath>

namespace pg {
namespace {

template <typename T>
std::optional<T> valueOfType(const QVariant& value) {
    // The type has to match exactly, since value() alone would convert, for instance a text into
    // bytes. An absent value fails this test as well.
    if (value.metaType() != QMetaType::fromType<T>()) return std::nullopt;
    return value.value<T>();
}

bool isNumber(const QVariant& value) {
    // Text and bytes are ruled out by type because QVariant calls them convertible to double even
    // when they hold "abc".
    return value.typeId() != QMetaType::QString && value.typeId() != QMetaType::QByteArray &&
           value.canConvert<double>();
}

void warnOnFailure(const Status& status) {
    if (!status) qWarning("The settings were not saved: %s", status.error().reason.c_str());
}

}  // namespace

std::optional<QVariantList> VXSettingsController::arrayValueWithKey(const QString& key) const {
    return valueOfType<QVariantList>(read(key));
}

std::optional<QVariantMap> VXSettingsController::dictionaryValueWithKey(const QString& key) const {
    return valueOfType<QVariantMap>(read(key));
}

std::optional<QByteArray> VXSettingsController::dataValueWithKey(const QString& key) const {
    return valueOfType<QByteArray>(read(key));
}

void VXSettingsController::setIntegerValue(qint64 value, const QString& key) {
    // Passing the marker leaves an earlier value in place; it does not erase it.
    if (value != kMissingInteger) store(value, key);
}

qint64 VXSettingsController::integerValueWithKey(const QString& key) const {
    const QVariant value = read(key);
    // Only an absent value gives the marker. A text that is no number, such as "abc", comes out of
    // the conversion as 0.
    if (!value.isValid()) return kMissingInteger;
    // QVariant would round a fraction; it is cut off.
    return value.typeId() == QMetaType::Double ? QVariant(std::trunc(value.toDouble())).toLongLong()
                                               : value.toLongLong();
}

void VXSettingsController::setStringValue(const std::optional<QString>& value, const QString& key) {
    if (value) store(*value, key);
}

std::optional<QString> VXSettingsController::stringValueWithKey(const QString& key) const {
    const QVariant value = read(key);
    // The number 42 reads as "42"; a list or a date is of neither kind and gives nullopt.
    return isNumber(value) ? value.toString() : valueOfType<QString>(value);
}

void VXSettingsController::setDefaultDateValue(const QDateTime& value, const QString& key) {
    if (value.isValid()) registerDefault(value, key);
}

void VXSettingsController::setDateValue(const QDateTime& value, const QString& key) {
    if (value.isValid()) store(value, key);
}

std::optional<QDateTime> VXSettingsController::dateValueWithKey(const QString& key) const {
    return valueOfType<QDateTime>(read(key));
}

std::optional<double> VXSettingsController::numberValueWithKey(const QString& key) const {
    const QVariant value = read(key);
    // The text "12" gives nothing here, although integerValueWithKey() reads it as 12.
    return isNumber(value) ? std::optional(value.toDouble()) : std::nullopt;
}

void VXSettingsController::removeValueWithKey(const QString& key) {
    if (!key.isEmpty()) warnOnFailure(settings_.remove(key));
}

void VXSettingsController::registerDefault(const QVariant& value, const QString& key) {
    if (!key.isEmpty()) settings_.registerDefaults({{key, value}});
}

void VXSettingsController::store(const QVariant& value, const QString& key) {
    if (!key.isEmpty()) warnOnFailure(settings_.setValue(key, value));
}

QVariant VXSettingsController::read(const QString& key) const {
    // The invalid variant for an empty key becomes the getters' usual answer for an absent value:
    // nullopt, or kMissingInteger.
    return key.isEmpty() ? QVariant() : settings_.value(key);
}

}  // namespace pg
