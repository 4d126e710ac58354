/*
 * Starts timers and waits for conditions by polling them. On an event loop a wait re-arms a
 * one-shot timer; a worker sends its question to the main thread and sleeps between answers.
 * Stopping a thread is cooperative: one side requests it, and the thread's own loop has to ask.
 */
#include "foundation/waiting.h"

#include <QDeadlineTimer>
#include <QThread>
#include <QTimer>
#include <thread>

#include "platform/dispatch.h"

namespace pg::waiting {
namespace {

constexpr std::chrono::milliseconds kPollInterval{1};
constexpr std::chrono::milliseconds kPause{10};

}  // namespace

QTimer* scheduledTimer(QObject* owner, std::chrono::milliseconds interval, bool repeats,
                       std::function<void(QTimer&)> block) {
    auto* timer = new QTimer(owner);
    timer->setSingleShot(!repeats);
    timer->callOnTimeout([timer, block = std::move(block)] { block(*timer); });
    timer->start(interval);
    return timer;
}

void waitBlock(QObject* owner, Condition condition, std::function<void()> continuation) {
    if (condition()) return continuation();
    // The owner is the timer's context, so a wait still pending when it is destroyed ends without
    // calling `continuation`.
    QTimer::singleShot(kPollInterval, owner, [=] { waitBlock(owner, condition, continuation); });
}

bool waitBlockOnMainThread(const Condition& condition, std::chrono::milliseconds timeout) {
    const QDeadlineTimer deadline(timeout);
    bool holds = false;
    const auto ask = [&] { holds = condition(); };
    // Each round is handed only what is left of the timeout.
    while (dispatch::toMainAndWait(ask, std::chrono::milliseconds(deadline.remainingTime())) && !holds &&
           !deadline.hasExpired())
        std::this_thread::sleep_for(kPollInterval);
    return holds;
}

bool checkCancel(const QThread& thread) {
    std::this_thread::sleep_for(kPause);
    return thread.isInterruptionRequested();
}

void terminate(QThread& thread) {
    thread.requestInterruption();
    // Waits 10 ms at most and drops the result, so the thread may still be running afterwards.
    thread.wait(QDeadlineTimer(kPause));
}

}  // namespace pg::waiting
