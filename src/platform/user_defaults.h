#pragma once

#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

#include "base/result.h"

namespace pg {

// Preferences in a property-list file, above registered defaults that are never written.
//
// This is a handle: all objects made for one path share the same values and registered defaults, which last as long
// as one of them does. Every change is on disk when its call returns; when it cannot be written (a full disk, another
// writer that keeps its lock), the file keeps what it held, the call says so, the failure handler is told, and the
// value still holds for this run. A change is laid over the file as it stands on disk, under a lock that
// every writer takes, so that another program's changes to other keys are kept. Any thread may use it.
class UserDefaults {
public:
    // The program's own preferences, in the Library folder.
    UserDefaults();
    explicit UserDefaults(const QString& path);

    // The stored value, else the registered default, else an invalid variant.
    QVariant value(const QString& key) const;
    Status setValue(const QString& key, const QVariant& value);
    Status remove(const QString& key);

    void registerDefaults(const QVariantMap& defaults);

    // Told, on the thread of the change, when a change cannot be written; once, until one is written again. Shared by
    // all the handles of the file.
    void setWriteFailureHandler(std::function<void(const Error&)> handler);

    // When the file could not be read whole as it was first read in this run: where a copy of it was kept. The entries
    // that still read are the stored values.
    std::optional<QString> damagedCopy() const;

    // The stored values alone, without the registered defaults.
    QVariantMap persistentDomain() const;
    Status setPersistentDomain(const QVariantMap& values);

private:
    struct Store;
    static std::shared_ptr<Store> storeAt(const QString& path);
    Status change(std::function<void(QVariantMap&)> apply);

    std::shared_ptr<Store> store_;
};

}  // namespace pg
