#pragma once

#include <chrono>
#include <functional>

class QObject;
class QThread;
class QTimer;

// Timers and waits. The main thread never blocks: it waits by leaving a continuation.
namespace pg::waiting {

using Condition = std::function<bool()>;

// A running timer, which belongs to `owner` and stops with it.
QTimer* scheduledTimer(QObject* owner, std::chrono::milliseconds interval, bool repeats,
                       std::function<void(QTimer&)> block);

// Asks `condition` now, and then every millisecond from the owner's event loop; calls `continuation` once it holds.
void waitBlock(QObject* owner, Condition condition, std::function<void()> continuation);

// For a worker: returns when the main thread has seen `condition` hold, or with false when the time has run out.
bool waitBlockOnMainThread(const Condition& condition, std::chrono::milliseconds timeout);

// For long loops on a thread of their own: pauses briefly, and answers whether the thread has been asked to stop.
bool checkCancel(const QThread& thread);

// Asks a thread that has not finished to stop, and gives it a moment to do so.
void terminate(QThread& thread);

}  // namespace pg::waiting
