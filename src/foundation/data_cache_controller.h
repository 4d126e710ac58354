#pragma once

#include <QHash>
#include <QList>
#include <mutex>
#include <optional>

namespace pg {

// Holds up to a fixed number of objects in memory, and forgets the one used least recently. Any thread may use it.
template <typename Key, typename Object>
class VXDataCacheController {
public:
    explicit VXDataCacheController(qsizetype capacity) : cacheCapacity_(capacity) {}

    // The keys, most recently used first.
    QList<Key> cacheAge() const {
        const std::scoped_lock lock(mutex_);
        return cacheAge_;
    }

    std::optional<Object> objectForKey(const Key& key) {
        const std::scoped_lock lock(mutex_);
        const auto found = cacheDictionary_.constFind(key);
        if (found == cacheDictionary_.cend()) return std::nullopt;
        touch(key);
        return *found;
    }

    void setObject(Object object, const Key& key) {
        const std::scoped_lock lock(mutex_);
        cacheDictionary_.insert(key, std::move(object));
        touch(key);
        if (cacheAge_.size() > cacheCapacity_) cacheDictionary_.remove(cacheAge_.takeLast());
    }

private:
    void touch(const Key& key) {
        cacheAge_.removeOne(key);
        cacheAge_.prepend(key);
    }

    const qsizetype cacheCapacity_;
    mutable std::mutex mutex_;
    QList<Key> cacheAge_;
    QHash<Key, Object> cacheDictionary_;
};

}  // namespace pg
