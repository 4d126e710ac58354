#pragma once

#include <QObject>
#include <QPointer>
#include <chrono>
#include <functional>
#include <type_traits>

// Moving work between the main thread and workers. A `receiver` is an object of the main thread: when it has been
// destroyed by the time an answer arrives, the answer is dropped.
namespace pg::dispatch {

using Block = std::function<void()>;

bool isMainThread();

// Queues `block` for the main thread's event loop, also when called on the main thread.
void toMain(Block block);

// The same for a receiver. A worker must be handed the QPointer: making one from a dying object is a race.
void toMain(QPointer<QObject> receiver, Block block);

// Runs `block` on the main thread and waits for it. When the main thread has not begun it within `timeout`, the block
// is withdrawn and the answer is false.
bool toMainAndWait(const Block& block, std::chrono::milliseconds timeout);

// Runs `block` on a thread of the shared pool.
void inBackground(Block block);

// Wraps `function` so that any thread may call it: the call, with copies of its arguments, goes to the main thread.
//
//     operation->onResult = dispatch::mainThreadCallback(this, [this](const QString& text) { show(text); });
template <typename Function>
auto mainThreadCallback(QObject* receiver, Function function) {
    return [guard = QPointer<QObject>(receiver), function = std::move(function)](auto... arguments) {
        toMain(guard, [function, ... copies = std::move(arguments)]() mutable { function(std::move(copies)...); });
    };
}

// Runs `work` in the background, then `continuation` on the main thread with what `work` answered.
template <typename Work, typename Continuation>
void inBackground(QObject* receiver, Work work, Continuation continuation) {
    inBackground([work = std::move(work), deliver = mainThreadCallback(receiver, std::move(continuation))]() mutable {
        if constexpr (std::is_void_v<std::invoke_result_t<Work&>>) {
            work();
            deliver();
        } else {
            deliver(work());
        }
    });
}

}  // namespace pg::dispatch
