#include "platform/user_defaults.h"

#include <QDir>
#include <QFileInfo>
#include <map>
#include <mutex>

#include "platform/bundle.h"
#include "platform/home_folders.h"
#include "platform/property_list.h"

namespace pg {

struct UserDefaults::Store {
    explicit Store(QString filePath) : path(std::move(filePath)) {
        const Result<QVariantMap> stored = plist::readDictionary(path);
        if (stored) {
            values = *stored;
        } else if (QFile file(path); file.open(QIODevice::ReadOnly)) {
            // The next change would overwrite what a person could still repair.
            const QString spare = path + ".damaged";
            QFile::remove(spare);
            if (QFile::copy(path, spare)) damagedCopy = spare;
            values = plist::readableEntries(file.readAll());
        }
    }

    Status save() const {
        home::makePrivateFolder(QFileInfo(path).path());
        return plist::write(path, values);
    }

    const QString path;
    std::mutex mutex;
    QVariantMap values;
    QVariantMap defaults;
    std::optional<QString> damagedCopy;
};

std::shared_ptr<UserDefaults::Store> UserDefaults::storeAt(const QString& path) {
    static std::mutex mutex;
    static std::map<QString, std::weak_ptr<Store>> openStores;

    const std::scoped_lock lock(mutex);
    std::shared_ptr<Store> store = openStores[path].lock();
    if (!store) openStores[path] = store = std::make_shared<Store>(path);
    return store;
}

UserDefaults::UserDefaults() : UserDefaults(home::preferences() + '/' + Bundle::kIdentifier + ".plist") {}

UserDefaults::UserDefaults(const QString& path) : store_(storeAt(QFileInfo(path).absoluteFilePath())) {}

QVariant UserDefaults::value(const QString& key) const {
    const std::scoped_lock lock(store_->mutex);
    return store_->values.value(key, store_->defaults.value(key));
}

Status UserDefaults::setValue(const QString& key, const QVariant& value) {
    // Going through the file's form refuses foreign types, and makes a value read the same before and after a restart.
    return plist::serialize(value).and_then(plist::parse).and_then([&](const QVariant& storable) {
        const std::scoped_lock lock(store_->mutex);
        store_->values.insert(key, storable);
        return store_->save();
    });
}

Status UserDefaults::remove(const QString& key) {
    const std::scoped_lock lock(store_->mutex);
    return store_->values.remove(key) > 0 ? store_->save() : Status();
}

void UserDefaults::registerDefaults(const QVariantMap& defaults) {
    const std::scoped_lock lock(store_->mutex);
    store_->defaults.insert(defaults);
}

std::optional<QString> UserDefaults::damagedCopy() const {
    const std::scoped_lock lock(store_->mutex);
    return store_->damagedCopy;
}

QVariantMap UserDefaults::persistentDomain() const {
    const std::scoped_lock lock(store_->mutex);
    return store_->values;
}

Status UserDefaults::setPersistentDomain(const QVariantMap& values) {
    return plist::serialize(values).and_then(plist::parse).and_then([&](const QVariant& storable) {
        const std::scoped_lock lock(store_->mutex);
        store_->values = storable.toMap();
        return store_->save();
    });
}

}  // namespace pg
