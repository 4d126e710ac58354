#pragma once

#include <QVariantMap>
#include <vector>

#include "base/result.h"

namespace pg {

// An object's fields under fixed keys, so that it can be stored and made again. A type that can be archived has
//
//     void encode(KeyedArchive& archive) const;
//     static T decode(const KeyedArchive& archive);
//
// A missing key decodes as zero, false or empty, which lets a later version add fields.
class KeyedArchive {
public:
    KeyedArchive() = default;

    template <typename T>
    static KeyedArchive of(const T& object) {
        KeyedArchive archive;
        object.encode(archive);
        return archive;
    }

    // The archive as bytes (a property list), and back.
    Result<QByteArray> toData() const;
    static Result<KeyedArchive> fromData(const QByteArray& data);

    bool contains(const QString& key) const { return fields_.contains(key); }

    // `value` is of a property-list type: a number, bool, QString, QByteArray, QDateTime, or a list or map of them.
    void encode(const QString& key, const QVariant& value) { fields_.insert(key, value); }

    template <typename Range>
    void encodeObjects(const QString& key, const Range& objects) {
        QVariantList items;
        for (const auto& object : objects) items.append(of(object).fields_);
        encode(key, items);
    }

    QVariant decode(const QString& key) const { return fields_.value(key); }
    int decodeInt(const QString& key) const { return decode(key).toInt(); }
    bool decodeBool(const QString& key) const { return decode(key).toBool(); }
    double decodeDouble(const QString& key) const { return decode(key).toDouble(); }
    QString decodeString(const QString& key) const { return decode(key).toString(); }

    template <typename T>
    std::vector<T> decodeObjects(const QString& key) const {
        std::vector<T> objects;
        for (const QVariant& item : decode(key).toList()) objects.push_back(T::decode(KeyedArchive(item.toMap())));
        return objects;
    }

private:
    explicit KeyedArchive(QVariantMap fields) : fields_(std::move(fields)) {}

    QVariantMap fields_;
};

}  // namespace pg
