#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace pg {

// A piece of work that runs once, usually on an OperationQueue, and can be cancelled from any thread.
//
// A plain operation is finished when main() returns. A concurrent one only begins its work in main(), and holds up
// its queue until it calls setFinished(true), from whichever thread the work ends on.
class Operation : public std::enable_shared_from_this<Operation> {
public:
    Operation() = default;
    Operation(const Operation&) = delete;
    Operation& operator=(const Operation&) = delete;
    virtual ~Operation() = default;

    // Runs main() on the calling thread; an operation that was cancelled before finishes without running.
    void start();

    // Asks the work to stop; main() looks at isCancelled() between its steps.
    void cancel();

    bool isCancelled() const { return cancelled_; }
    bool isExecuting() const { return executing_; }
    bool isFinished() const { return finished_; }
    virtual bool isConcurrent() const { return false; }

    // False when the time ran out first. Not for the main thread.
    bool waitUntilFinished(std::chrono::milliseconds timeout) const;

protected:
    virtual void main() = 0;

    // Called once, on the canceller's thread, for work that must be interrupted rather than polled.
    virtual void didCancel() {}

    void setExecuting(bool executing) { executing_ = executing; }
    void setFinished(bool finished);

    // Sleeps, but no longer than until the operation is cancelled; false when it was.
    bool sleepUnlessCancelled(std::chrono::milliseconds duration) const;

private:
    friend class OperationQueue;

    // The queue's wait for a concurrent operation, which ends early when the queue itself goes away.
    void waitUntilFinishedOrAbandoned() const;
    void abandon();
    void announce(std::atomic<bool>& flag, bool value);

    std::atomic<bool> cancelled_ = false;
    std::atomic<bool> executing_ = false;
    std::atomic<bool> finished_ = false;
    std::atomic<bool> abandoned_ = false;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
};

// An operation made of a function, which is handed the operation so that it can see a cancellation.
class BlockOperation final : public Operation {
public:
    using Block = std::function<void(const Operation&)>;

    explicit BlockOperation(Block block) : block_(std::move(block)) {}

private:
    void main() override { block_(*this); }

    Block block_;
};

}  // namespace pg
