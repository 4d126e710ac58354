#pragma once

#include "platform/operation.h"

namespace pg {

// The base of the program's long tasks. A subclass does its work in main(). One that goes on after main() has
// returned answers true from isConcurrent(), and calls completion() when its work has ended.
class VXOperation : public Operation {
public:
    // Ends the operation, which lets its queue go on. Calling it again changes nothing.
    void completion() {
        setExecuting(false);
        setFinished(true);
    }

    // A second stop request with a meaning of the subclass's own; unlike cancel(), it lets a waiting operation start.
    void setInternalCancel(bool cancel) { internalCancel_ = cancel; }
    bool internalCancel() const { return internalCancel_; }

protected:
    // Pauses the operation's thread. A cancellation ends the pause early, and the answer is then false.
    bool waitWithTimeInterval(std::chrono::milliseconds interval) const { return sleepUnlessCancelled(interval); }

private:
    std::atomic<bool> internalCancel_ = false;
};

}  // namespace pg
