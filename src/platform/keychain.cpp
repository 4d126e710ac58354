/*
 * Serves secrets one request at a time. read(), write() and remove() each queue a closure in
 * requests_, and the answer they prepare calls finishRequest(), which starts the next. What the
 * service does not take goes to memory_, which is consulted before the service, so a fallback copy
 * hides an older stored value.
 */
#include "platform/keychain.h"

#include <qt6keychain/keychain.h>

#include "platform/bundle.h"
#include "platform/dispatch.h"
#include "platform/home_folders.h"

namespace pg {
namespace {

// A relocated home is a separate installation, and must not see the secrets of the usual one.
QString serviceName() {
    const QString identifier = Bundle::kIdentifier;
    return home::isRelocated() ? identifier + ':' + home::root() : identifier;
}

// A desktop without a keychain service looks like an empty one to the caller, not like a failure.
KeychainResult resultOf(const QKeychain::Job& job) {
    switch (job.error()) {
        case QKeychain::NoError: return KeychainResult::Success;
        case QKeychain::EntryNotFound:
        case QKeychain::NoBackendAvailable: return KeychainResult::NotFound;
        default: return KeychainResult::Failure;
    }
}

// A null receiver counts as one that is gone, so a `done` passed without a receiver is not called.
Keychain::Done guarded(QObject* receiver, Keychain::Done done) {
    return [guard = QPointer(receiver), done = std::move(done)](KeychainResult result) {
        if (guard && done) done(result);
    };
}

// Jobs delete themselves when they have finished.
template <typename Job, typename Finished>
Job* makeJob(const QString& service, const QString& key, QObject* owner, Finished finished) {
    auto* job = new Job(service);
    job->setKey(key);
    // With the fallback on, the library may store the secret unencrypted when it finds no service.
    // Off, the job fails instead, and write() keeps the data in memory.
    job->setInsecureFallback(false);
    // `owner` is the connection's context: once it is destroyed, `finished` is not called, so the
    // keychain pointer captured in it is not followed.
    QObject::connect(job, &Job::finished, owner, [job, finished] { finished(*job); });
    return job;
}

}  // namespace

Keychain::Keychain(Storage storage, QObject* parent) : QObject(parent), storage_(storage), service_(serviceName()) {}

void Keychain::read(const QString& key, QObject* receiver, DataRead done) {
    const auto answer = [this, guard = QPointer(receiver), done](KeychainResult result, const QByteArray& data) {
        // The request leaves the queue before the caller hears of it, so a `done` that makes a new
        // request finds the queue in order.
        finishRequest();
        if (guard) done(result, data);
    };
    enqueue([this, key, answer] {
        // A copy in memory is newer than the service's item, because a write that the service
        // accepts removes it.
        if (memory_.contains(key)) return answer(KeychainResult::Success, memory_.value(key));
        if (storage_ == Storage::Memory) return answer(KeychainResult::NotFound, {});
        makeJob<QKeychain::ReadPasswordJob>(service_, key, this, [answer](const QKeychain::ReadPasswordJob& job) {
            answer(resultOf(job), job.binaryData());
        })->start();
    });
}

void Keychain::write(const QString& key, const QByteArray& data, QObject* receiver, Done done) {
    const auto answer = [this, key, data, done = guarded(receiver, std::move(done))](bool isStored) {
        finishRequest();
        if (isStored)
            memory_.remove(key);
        else
            keepInMemory(key, data);
        // Success even when the service refused, since read() will find the data for as long as
        // this object lives. Only keptOnlyInMemory() tells the two cases apart.
        done(KeychainResult::Success);
    };
    enqueue([this, key, data, answer] {
        if (storage_ == Storage::Memory) return answer(false);
        auto* job = makeJob<QKeychain::WritePasswordJob>(service_, key, this, [answer](const QKeychain::Job& ended) {
            answer(ended.error() == QKeychain::NoError);
        });
        job->setBinaryData(data);
        job->start();
    });
}

void Keychain::remove(const QString& key, QObject* receiver, Done done) {
    const auto answer = [this, key, done = guarded(receiver, std::move(done))](KeychainResult result) {
        finishRequest();
        // Dropping a copy from memory is a success in itself: when the service answers NotFound
        // but memory_ held the key, the caller gets Success.
        done(memory_.remove(key) ? KeychainResult::Success : result);
    };
    enqueue([this, key, answer] {
        if (storage_ == Storage::Memory) return answer(KeychainResult::NotFound);
        const auto deleted = [answer](const QKeychain::Job& job) { answer(resultOf(job)); };
        // Some services call it a success to delete what is not there, so the item is looked for first.
        const auto found = [this, key, answer, deleted](const QKeychain::Job& job) {
            // Only a missing item ends here. After any other outcome of the reading, the deletion
            // is tried and its own result is the answer.
            if (resultOf(job) == KeychainResult::NotFound) return answer(KeychainResult::NotFound);
            makeJob<QKeychain::DeletePasswordJob>(service_, key, this, deleted)->start();
        };
        makeJob<QKeychain::ReadPasswordJob>(service_, key, this, found)->start();
    });
}

// A request stays at the front of the list while it runs, so a size of 1 after appending means
// that nothing else is under way and this one must be started here.
void Keychain::enqueue(std::function<void()> request) {
    requests_.append(std::move(request));
    if (requests_.size() == 1) dispatch::toMain(this, requests_.first());
}

// To be called exactly once per request: without it the queue stands still, and a second call
// would drop a request that is waiting. The running closure is a copy held by the dispatcher, so
// removing the list's entry does not destroy it.
void Keychain::finishRequest() {
    requests_.removeFirst();
    if (!requests_.isEmpty()) dispatch::toMain(this, requests_.first());
}

void Keychain::keepInMemory(const QString& key, const QByteArray& data) {
    // New data for a key that is already in memory is not announced again; the signal returns only
    // after the key has left memory_.
    const bool isNews = !memory_.contains(key);
    memory_.insert(key, data);
    if (isNews) emit keptOnlyInMemory(key);
}

}  // namespace pg
