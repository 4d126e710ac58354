#pragma once

#include <mutex>

#include "platform/desktop.h"

namespace pg {

// A counted switch of the idle timer: the screen stays on while at least one caller has disabled idling and not
// enabled it again. Enabling more often than that is ignored. Make it on the main thread; any thread may switch it.
class IdleSwitch {
public:
    void enableIdle(bool enable);
    int idleDisableCount() const;

    // Follows the count through the main thread's event loop.
    const desktop::IdleTimer& idleTimer() const { return timer_; }

private:
    mutable std::mutex mutex_;
    int idleDisableCount_ = 0;
    desktop::IdleTimer timer_;
};

}  // namespace pg
