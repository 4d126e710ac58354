/*
 * Finds resource files below one folder and reads them as text, property lists or tables of
 * localized strings. Each read starts from pathForResource; text and propertyList return nothing
 * when it finds no file, while localizedString falls back to the key. The cached tables are the
 * only state that changes after construction, and the mutex guards them.
 */
#include "platform/bundle.h"

#include <QFile>
#include <QFileInfo>

#include "base/install_paths.h"
#include "platform/property_list.h"
#include "platform/qt_error.h"

namespace pg {
namespace {

// The match is case-sensitive, so "PNG" ends up in templates, as "html" does.
QString folderOfType(const QString& type) {
    if (type == "strings") return "strings";
    if (type == "plist") return "plists";
    if (type == "svg" || type == "png" || type == "jpg") return "images";
    return "templates";
}

}  // namespace

Bundle::Bundle(QString resourcePath) : resourcePath_(std::move(resourcePath)) {}

const Bundle& Bundle::main() {
    static const Bundle bundle(QString::fromStdString((share_directory() / "resources").string()));
    return bundle;
}

std::optional<QString> Bundle::pathForResource(const QString& name, const QString& type) const {
    const QString fileName = name + '.' + type;
    // For "logo" and "png" this tries images/logo.png, then logo.png.
    for (const QString& folder : {QString(resourcePath_ + '/' + folderOfType(type)), resourcePath_}) {
        if (const QString path = folder + '/' + fileName; QFileInfo(path).isFile()) return path;
    }
    return std::nullopt;
}

std::optional<QString> Bundle::text(const QString& name, const QString& type) const {
    const std::optional<QString> path = pathForResource(name, type);
    if (!path) return std::nullopt;
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return QString::fromUtf8(file.readAll());
}

std::optional<QVariantMap> Bundle::propertyList(const QString& name) const {
    const std::optional<QString> path = pathForResource(name, "plist");
    if (!path) return std::nullopt;
    const Result<QVariantMap> dictionary = plist::readDictionary(*path);
    if (!dictionary) {
        qWarning("%s", qUtf8Printable(failureReason(dictionary.error())));
        return std::nullopt;
    }
    return *dictionary;
}

QString Bundle::localizedString(const QString& key, const QString& table) const {
    // Held through the read, so that two threads cannot both load a table, and through the lookup,
    // since another insert could invalidate the iterator.
    const std::scoped_lock lock(mutex_);
    auto found = tables_.find(table);
    if (found == tables_.end()) found = tables_.insert(table, readTable(table));
    return found->value(key, key);
}

// A missing or malformed file gives an empty table, which localizedString caches, so the file is
// not tried again.
StringsTable Bundle::readTable(const QString& table) const {
    const Result<StringsTable> parsed = parseStringsTable(text(table, "strings").value_or(QString()));
    if (!parsed) qWarning("%s.strings: %s", qUtf8Printable(table), qUtf8Printable(failureReason(parsed.error())));
    return parsed.value_or(StringsTable());
}

}  // namespace pg
