/*
 * Keeps an operation's state in atomic flags that can be read without a lock, while the changes
 * that other threads wait for go through announce().
 */
#include "platform/operation.h"

namespace pg {

void Operation::start() {
    if (!isCancelled()) {
        setExecuting(true);
        main();
        // The work is still going on elsewhere, so both flags are left for the operation itself to
        // set.
        if (isConcurrent()) return;
    }
    setExecuting(false);
    setFinished(true);
}

void Operation::cancel() {
    if (cancelled_.exchange(true)) return;
    // Set again under the mutex: the exchange alone could fall between a sleeper's check and its
    // wait, and the wake-up would be lost.
    announce(cancelled_, true);
    didCancel();
}

void Operation::setFinished(bool finished) {
    announce(finished_, finished);
}

void Operation::abandon() {
    announce(abandoned_, true);
}

void Operation::announce(std::atomic<bool>& flag, bool value) {
    const std::scoped_lock lock(mutex_);
    flag = value;
    changed_.notify_all();
}

bool Operation::waitUntilFinished(std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [this] { return isFinished(); });
}

bool Operation::sleepUnlessCancelled(std::chrono::milliseconds duration) const {
    std::unique_lock lock(mutex_);
    return !changed_.wait_for(lock, duration, [this] { return isCancelled(); });
}

void Operation::waitUntilFinishedOrAbandoned() const {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return finished_ || abandoned_; });
}

}  // namespace pg
