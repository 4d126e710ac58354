#pragma once

#include <QHash>
#include <QVariantMap>
#include <mutex>
#include <optional>

#include "platform/strings_table.h"

namespace pg {

// A folder of read-only resources, one sub-folder a kind:
//
//     strings/<Table>.strings    images/<Name>.svg    plists/<Name>.plist    templates/<Name>.html
//
// Any thread may use a bundle.
class Bundle {
public:
    static constexpr char kIdentifier[] = "org.polyglossarium.Polyglossarium";
    static constexpr char kDisplayName[] = "Polyglossarium";
    static constexpr char kVersion[] = "1.0.0";
    static constexpr char kDefaultTable[] = "Localizable";

    explicit Bundle(QString resourcePath);

    // The program's own resources.
    static const Bundle& main();

    const QString& resourcePath() const { return resourcePath_; }

    // The file "<name>.<type>", looked for in the sub-folder of its kind and then in the bundle's own folder.
    std::optional<QString> pathForResource(const QString& name, const QString& type) const;

    // The content of a UTF-8 resource, such as an HTML template.
    std::optional<QString> text(const QString& name, const QString& type) const;

    // The dictionary in "<name>.plist"; nothing when the file is missing or holds something else.
    std::optional<QVariantMap> propertyList(const QString& name) const;

    // The text of `key` in the named table, or the key itself when there is none. A table is read once.
    QString localizedString(const QString& key, const QString& table = kDefaultTable) const;

private:
    StringsTable readTable(const QString& table) const;

    QString resourcePath_;
    mutable std::mutex mutex_;
    mutable QHash<QString, StringsTable> tables_;
};

}  // namespace pg
