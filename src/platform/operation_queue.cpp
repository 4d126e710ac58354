/*
 * Feeds one worker thread, started with the first operation, from the front of operations_. An
 * operation stays there while it runs and is removed once it has finished or been abandoned.
 * mutex_ guards the list, the idle continuations and closing_, and changed_ wakes the worker.
 */
#include "platform/operation_queue.h"

#include <QThread>

#include "base/signal_stack.h"
#include "platform/dispatch.h"

namespace pg {

OperationQueue::OperationQueue() = default;

OperationQueue::~OperationQueue() {
    {
        const std::scoped_lock lock(mutex_);
        // Set before the list is copied below, so that no operation can be added afterwards and
        // miss its cancellation.
        closing_ = true;
        changed_.notify_all();
    }
    for (const std::shared_ptr<Operation>& operation : operations()) {
        operation->cancel();
        // Without this, a concurrent operation that does not finish when cancelled would hold the
        // worker, and the wait below would not end.
        operation->abandon();
    }
    // run() uses the members, so they may only go once the thread has ended.
    if (thread_) thread_->wait();
}

void OperationQueue::addOperation(std::shared_ptr<Operation> operation) {
    const std::scoped_lock lock(mutex_);
    // A null operation at the front would look to run() like the signal to stop.
    if (!operation || closing_) return;
    operations_.push_back(std::move(operation));
    changed_.notify_all();
    if (!thread_) {
        thread_.reset(QThread::create([this] { run(); }));
        thread_->start();
    }
}

std::shared_ptr<Operation> OperationQueue::addOperation(BlockOperation::Block block) {
    auto operation = std::make_shared<BlockOperation>(std::move(block));
    addOperation(operation);
    return operation;
}

std::vector<std::shared_ptr<Operation>> OperationQueue::operations() const {
    const std::scoped_lock lock(mutex_);
    return {operations_.begin(), operations_.end()};
}

int OperationQueue::operationCount() const {
    const std::scoped_lock lock(mutex_);
    return static_cast<int>(operations_.size());
}

void OperationQueue::cancelAllOperations() {
    // Last to first: were the running one to stop at once, the next must not start uncancelled.
    const std::vector<std::shared_ptr<Operation>> all = operations();
    // Works on a copy of the list, so mutex_ is not held while didCancel() runs, and that may call
    // the queue.
    for (auto operation = all.rbegin(); operation != all.rend(); ++operation) (*operation)->cancel();
}

void OperationQueue::whenIdle(QObject* receiver, std::function<void()> continuation) {
    std::function<void()> deliver = dispatch::mainThreadCallback(receiver, std::move(continuation));
    const std::scoped_lock lock(mutex_);
    // Checked and appended under one lock; otherwise the last operation could be removed in
    // between and the continuation would be left waiting.
    if (operations_.empty())
        deliver();
    else
        idleContinuations_.push_back(std::move(deliver));
}

void OperationQueue::run() {
    give_thread_a_signal_stack();  // so that a crash report is written even for an overflow of this thread's stack
    while (const std::shared_ptr<Operation> operation = waitForNext()) {
        operation->start();
        operation->waitUntilFinishedOrAbandoned();
        removeFirst();
    }
}

std::shared_ptr<Operation> OperationQueue::waitForNext() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return closing_ || !operations_.empty(); });
    // Closing takes precedence over operations that still wait: they are not started, and the null
    // ends run().
    return closing_ ? nullptr : operations_.front();
}

void OperationQueue::removeFirst() {
    const std::scoped_lock lock(mutex_);
    operations_.pop_front();
    if (!operations_.empty()) return;
    // Taking the list out first means each continuation is delivered once. `deliver` only queues
    // the call for the main thread, so new operations may have been added by the time it runs.
    for (const std::function<void()>& deliver : std::exchange(idleContinuations_, {})) deliver();
    changed_.notify_all();
}

}  // namespace pg
