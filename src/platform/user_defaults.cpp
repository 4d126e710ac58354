#include "platform/user_defaults.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <vector>

#include "base/files.h"
#include "platform/bundle.h"
#include "platform/home_folders.h"
#include "platform/property_list.h"
#include "platform/qt_error.h"

namespace pg {

namespace {

// A damaged settings file may still hold keys to services, so its copy is the user's alone, whatever the mode of the
// file it was copied from. An empty file has nothing to repair: an earlier copy, which may, is kept in its place.
std::optional<QString> keepPrivateCopy(const QByteArray& bytes, const QString& spare) {
    if (bytes.isEmpty()) return QFileInfo(spare).size() > 0 ? std::optional(spare) : std::nullopt;
    const Status kept = write_file(QFile::encodeName(spare).toStdString(),
                                   std::string_view(bytes.constData(), bytes.size()), FileAccess::OwnerOnly);
    return kept ? std::optional(spare) : std::nullopt;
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
    using Change = std::function<void(QVariantMap&)>;

    explicit Store(QString filePath) : path(std::move(filePath)) {
        const Result<QVariantMap> stored = plist::readDictionary(path);
        if (stored) {
            values = *stored;
        } else if (QFile file(path); file.open(QIODevice::ReadOnly)) {
            // The next change would overwrite what a person could still repair.
            const QByteArray bytes = file.readAll();
            damagedCopy = keepPrivateCopy(bytes, path + ".damaged");
            values = plist::readableEntries(bytes);
        }
    }

    // Another program (a second copy of this one, or a person's editor) may have changed other keys since this one
    // read the file: under a lock that every writer of the file takes, the file is read again, this change is laid
    // over what it holds, and the whole is written back, so that neither change is lost. The changes that could not
    // be written before (on a full disk, say) are laid over it again first, so that they still hold, and reach the
    // file with the first write that succeeds.
    Status change(Change apply) {
        apply(values);
        unwritten.push_back(std::move(apply));
        home::makePrivateFolder(QFileInfo(path).path());
        const WriterLock lock(path + ".lock");
        if (!lock.isHeld()) return failure("UserDefaults", path + ": another program is writing the settings");
        if (const Result<QVariantMap> stored = plist::readDictionary(path)) {
            values = *stored;
            for (const Change& earlier : unwritten) earlier(values);
        }
        const Status written = plist::write(path, values);
        if (written) unwritten.clear();
        return written;
    }

    // A change that could not be written has one more chance when the program lets the settings go: the user may
    // have made room since.
    ~Store() {
        if (!unwritten.empty()) std::ignore = change([](QVariantMap&) {});
    }
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // Which failure to tell, if any: the first after a success.
    std::optional<Error> failureToTell(const Status& written) {
        if (written) {
            isFailureTold = false;
            return std::nullopt;
        }
        if (isFailureTold || !failureHandler) return std::nullopt;
        isFailureTold = true;
        return written.error();
    }

    const QString path;
    std::mutex mutex;
    QVariantMap values;
    QVariantMap defaults;
    std::optional<QString> damagedCopy;
    std::vector<Change> unwritten;
    std::function<void(const Error&)> failureHandler;
    bool isFailureTold = false;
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
        return change([key, storable](QVariantMap& values) { values.insert(key, storable); });
    });
}

Status UserDefaults::remove(const QString& key) {
    {
        const std::scoped_lock lock(store_->mutex);
        if (!store_->values.contains(key)) return {};
    }
    return change([key](QVariantMap& values) { values.remove(key); });
}

// The handler is told outside the lock, so that it may read the settings.
Status UserDefaults::change(std::function<void(QVariantMap&)> apply) {
    std::optional<Error> toTell;
    std::function<void(const Error&)> handler;
    Status written;
    {
        const std::scoped_lock lock(store_->mutex);
        written = store_->change(std::move(apply));
        toTell = store_->failureToTell(written);
        if (toTell) handler = store_->failureHandler;
    }
    if (toTell) handler(*toTell);
    return written;
}

void UserDefaults::setWriteFailureHandler(std::function<void(const Error&)> handler) {
    const std::scoped_lock lock(store_->mutex);
    store_->failureHandler = std::move(handler);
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
        return change([domain = storable.toMap()](QVariantMap& stored) { stored = domain; });
    });
}

}  // namespace pg
