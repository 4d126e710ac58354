#pragma once

#include <QVariant>

#include "base/result.h"

// XML property lists. A value is a QVariantMap, QVariantList, QString, QByteArray, QDateTime (UTC, whole seconds),
// bool, qlonglong or double; other integer, list and map types are written as these.
namespace pg::plist {

Result<QVariant> parse(const QByteArray& xml);

// Fails when the value, or one nested in it, is of no property-list type.
Result<QByteArray> serialize(const QVariant& value);

Result<QVariant> read(const QString& path);
Result<QVariantMap> readDictionary(const QString& path);

// Writes aside and renames: a reader sees the old list or the new one, never a part.
Status write(const QString& path, const QVariant& value);

}  // namespace pg::plist
