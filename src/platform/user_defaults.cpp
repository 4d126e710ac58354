#include "platform/user_defaults.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QThread>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>

#include "platform/bundle.h"
#include "platform/home_folders.h"
#include "platform/property_list.h"
#include "platform/qt_error.h"

namespace pg {

namespace {

// A damaged settings file may still hold keys to services, so its copy is the user's alone, whatever the mode of the
// file it was copied from.
bool keepPrivateCopy(const QByteArray& bytes, const QString& spare) {
    QSaveFile file(spare);
    return file.open(QIODevice::WriteOnly) && file.setPermissions(QFile::ReadOwner | QFile::WriteOwner) &&
           file.write(bytes) == bytes.size() && file.commit();
}

// How long a change waits for another program that is writing the same file.
constexpr std::chrono::milliseconds kLockWait{5000};

// The lock that every writer of one settings file takes, held on a file beside it. The system lets it go when its
// holder ends, however it ends, so that a program killed while writing never keeps the others waiting.
class WriterLock {
public:
    explicit WriterLock(const QString& path)
        : fd_(::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
        const auto deadline = std::chrono::steady_clock::now() + kLockWait;
        while (fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= deadline) {
                ::close(fd_);
                fd_ = -1;
                return;
            }
            QThread::msleep(10);
        }
    }
    ~WriterLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    WriterLock(const WriterLock&) = delete;
    WriterLock& operator=(const WriterLock&) = delete;

    bool isHeld() const { return fd_ >= 0; }

private:
    int fd_;
};

}  // namespace

struct UserDefaults::Store {
    explicit Store(QString filePath) : path(std::move(filePath)) {
        const Result<QVariantMap> stored = plist::readDictionary(path);
        if (stored) {
            values = *stored;
        } else if (QFile file(path); file.open(QIODevice::ReadOnly)) {
            // The next change would overwrite what a person could still repair.
            const QByteArray bytes = file.readAll();
            const QString spare = path + ".damaged";
            if (keepPrivateCopy(bytes, spare)) damagedCopy = spare;
            values = plist::readableEntries(bytes);
        }
    }

    // Another program (a second copy of this one, or a person's editor) may have changed other keys since this one
    // read the file: under a lock that every writer of the file takes, the file is read again, this change is laid
    // over what it holds, and the whole is written back, so that neither change is lost.
    Status change(const std::function<void(QVariantMap&)>& apply) {
        home::makePrivateFolder(QFileInfo(path).path());
        const WriterLock lock(path + ".lock");
        if (!lock.isHeld()) return failure("UserDefaults", path + ": another program is writing the settings");
        if (const Result<QVariantMap> stored = plist::readDictionary(path)) values = *stored;
        apply(values);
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
        return store_->change([&](QVariantMap& values) { values.insert(key, storable); });
    });
}

Status UserDefaults::remove(const QString& key) {
    const std::scoped_lock lock(store_->mutex);
    if (!store_->values.contains(key)) return {};
    return store_->change([&](QVariantMap& values) { values.remove(key); });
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
        return store_->change([&](QVariantMap& stored) { stored = storable.toMap(); });
    });
}

}  // namespace pg
