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

// What a damaged dictionary document still gives: each entry of the top level that reads whole on its own, however
// the document is laid out in lines. An entry begins with a "<key>" directly inside the first "<dict>"; one that a
// cut leaves unfinished is left out, as its value may be cut short.
QVariantMap readableEntries(const QByteArray& xml);

// Writes aside, flushes and renames, for the user alone: a reader sees the old list or the new one, never a part,
// and a full disk or a crash leaves the old one whole.
Status write(const QString& path, const QVariant& value);

}  // namespace pg::plist
