#include "base/signal_stack.h"

#include <signal.h>

#include <memory>

namespace pg {
namespace {

// Enough for a handler that walks the call stack: the unwinder needs a good deal more than the system's minimum.
constexpr std::size_t kSignalStackSize = 256 << 10;

class SignalStack {
public:
    SignalStack() {
        stack_t current{};
        if (sigaltstack(nullptr, &current) != 0 || !(current.ss_flags & SS_DISABLE)) return;
        memory_ = std::make_unique<char[]>(kSignalStackSize);
        stack_t own{};
        own.ss_sp = memory_.get();
        own.ss_size = kSignalStackSize;
        if (sigaltstack(&own, nullptr) != 0) memory_.reset();
    }

    // The system must not keep pointing at memory that is given back.
    ~SignalStack() {
        if (!memory_) return;
        stack_t off{};
        off.ss_flags = SS_DISABLE;
        sigaltstack(&off, nullptr);
    }

    SignalStack(const SignalStack&) = delete;
    SignalStack& operator=(const SignalStack&) = delete;

private:
    std::unique_ptr<char[]> memory_;
};

}  // namespace

void give_thread_a_signal_stack() {
    thread_local const SignalStack stack;
}

}  // namespace pg
