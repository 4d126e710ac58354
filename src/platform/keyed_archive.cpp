/*
 * Converts the field map to property-list bytes and back, passing on failures of either step and
 * refusing a document whose root is not a dictionary, as fields are found by key.
 */
#include "platform/keyed_archive.h"

#include "platform/property_list.h"
#include "platform/qt_error.h"

namespace pg {

Result<QByteArray> KeyedArchive::toData() const {
    return plist::serialize(fields_);
}

Result<KeyedArchive> KeyedArchive::fromData(const QByteArray& data) {
    return plist::parse(data).and_then([](const QVariant& root) -> Result<KeyedArchive> {
        if (root.typeId() != QMetaType::QVariantMap) return failure("KeyedArchive", "Not a keyed archive");
        return KeyedArchive(root.toMap());
    });
}

}  // namespace pg
