#include "foundation/idle_switch.h"

#include "platform/dispatch.h"

namespace pg {

void IdleSwitch::enableIdle(bool enable) {
    const std::scoped_lock lock(mutex_);
    idleDisableCount_ = std::max(0, idleDisableCount_ + (enable ? -1 : 1));
    dispatch::toMain(&timer_, [this] { timer_.setDisabled(idleDisableCount() > 0); });
}

int IdleSwitch::idleDisableCount() const {
    const std::scoped_lock lock(mutex_);
    return idleDisableCount_;
}

}  // namespace pg
