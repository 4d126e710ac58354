#pragma once

#include <deque>
#include <vector>

#include "platform/operation.h"

class QObject;
class QThread;

namespace pg {

// Runs operations one at a time, in the order they were added, on a thread of its own (a QThread, so an operation may
// use a QEventLoop). Any thread may call it.
class OperationQueue {
public:
    OperationQueue();
    OperationQueue(const OperationQueue&) = delete;
    OperationQueue& operator=(const OperationQueue&) = delete;

    // Cancels everything and waits for the running main() to return, so that no operation outlives what its owner
    // lent it. It does not wait for a concurrent operation to finish.
    ~OperationQueue();

    void addOperation(std::shared_ptr<Operation> operation);
    std::shared_ptr<Operation> addOperation(BlockOperation::Block block);

    // The running operation and those that wait behind it.
    std::vector<std::shared_ptr<Operation>> operations() const;
    int operationCount() const;

    void cancelAllOperations();

    // Calls `continuation` on the main thread once the queue is empty, unless `receiver` is gone by then.
    void whenIdle(QObject* receiver, std::function<void()> continuation);

private:
    void run();
    std::shared_ptr<Operation> waitForNext();
    void removeFirst();

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::deque<std::shared_ptr<Operation>> operations_;
    std::vector<std::function<void()>> idleContinuations_;
    bool closing_ = false;
    std::unique_ptr<QThread> thread_;
};

}  // namespace pg
