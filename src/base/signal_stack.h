#pragma once

namespace pg {

// Gives the calling thread a stack of its own for the signal handlers that ask for one (SA_ONSTACK), so that such a
// handler still runs after the thread's own stack has overflowed. A thread that has one already keeps it. The first
// call on a thread does the work, and the stack goes with the thread. Any thread; it never fails, at worst the
// handlers run on the thread's own stack.
void give_thread_a_signal_stack();

}  // namespace pg
