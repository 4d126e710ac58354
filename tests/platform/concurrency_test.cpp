/*
 * Checks the order, cancellation and thread of work that runs away from the main thread: operation
 * queues, dispatch helpers, notifications and the keychain. The tests run on the main thread and
 * use semaphores to know that work has begun. Results that come back through the event loop are
 * awaited with QTest::qWaitFor, which handles events while it waits; a plain blocking wait would
 * hold them up.
 */
#include <gtest/gtest.h>

#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <thread>

#include "platform/dispatch.h"
#include "platform/keychain.h"
#include "platform/notification_center.h"
#include "platform/operation_queue.h"

namespace pg {
namespace {

using namespace std::chrono_literals;

// Stays unfinished after main returns, because it is concurrent: only release marks it as
// finished. This lets a test keep a queue occupied for as long as it needs.
class HeldOperation : public Operation {
public:
    bool isConcurrent() const override { return true; }
    void release() { setFinished(true); }

    QSemaphore started;

private:
    void main() override { started.release(); }
};

TEST(OperationQueue, RunsInOrderBehindAConcurrentOperationAndSkipsCancelledOnes) {
    OperationQueue queue;
    std::vector<int> order;
    const auto held = std::make_shared<HeldOperation>();
    queue.addOperation(held);
    queue.addOperation([&](const Operation&) { order.push_back(1); });
    const auto skipped = queue.addOperation([&](const Operation&) { order.push_back(2); });
    queue.addOperation([&](const Operation&) { order.push_back(3); });
    QObject receiver;
    bool isIdle = false;
    queue.whenIdle(&receiver, [&] { isIdle = true; });

    held->started.acquire();
    skipped->cancel();
    // The held operation is still in front, so the queue has not reached the cancelled one. Until
    // then it is neither finished nor gone from the count of 4.
    EXPECT_FALSE(skipped->waitUntilFinished(20ms));
    EXPECT_EQ(queue.operationCount(), 4);

    held->release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return isIdle; }));
    EXPECT_EQ(order, (std::vector{1, 3}));
    EXPECT_TRUE(skipped->isFinished());
}

TEST(OperationQueue, DestructionStopsRunningWorkAndLeavesAConcurrentOperationBehind) {
    QSemaphore started;
    bool hasStopped = false;
    const auto held = std::make_shared<HeldOperation>();
    {
        OperationQueue busy;
        OperationQueue waiting;
        busy.addOperation([&](const Operation& self) {
            started.release();
            while (!self.isCancelled()) std::this_thread::yield();
            hasStopped = true;
        });
        waiting.addOperation(held);
        // Both operations must have begun before the queues are destroyed. Otherwise the loop
        // might never run and hasStopped would stay false.
        started.acquire();
        held->started.acquire();
    }
    // The flag is a local captured by reference, so the queue's destructor has to cancel the loop
    // and wait for it. The held operation is never released, so there the destructor must not
    // wait.
    EXPECT_TRUE(hasStopped);
    EXPECT_TRUE(held->isCancelled());
}

TEST(Dispatch, AnswersOnTheMainThreadUnlessTheReceiverIsGone) {
    auto doomed = std::make_unique<QObject>();
    const auto late = dispatch::mainThreadCallback(doomed.get(), [](int) { ADD_FAILURE(); });
    // Called on the main thread, the callback must still be queued and not run at once: the
    // receiver is destroyed next, and the call has to be dropped with it.
    late(1);
    doomed.reset();

    QObject receiver;
    bool hasAnswered = false;
    dispatch::inBackground(&receiver, dispatch::isMainThread, [&](bool workedOnMain) {
        EXPECT_FALSE(workedOnMain);
        hasAnswered = dispatch::isMainThread();
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return hasAnswered; }));
}

TEST(Dispatch, WithdrawsABlockThatTheMainThreadDoesNotReach) {
    int runs = 0;
    // The join blocks the main thread, so the block cannot run within its 1 ms. Were it left in
    // the queue, the wait below would run it and runs would become 10 or 11 instead of 1.
    std::thread([&] { EXPECT_FALSE(dispatch::toMainAndWait([&] { runs += 10; }, 1ms)); }).join();
    const std::jthread patient([&] { EXPECT_TRUE(dispatch::toMainAndWait([&] { ++runs; }, 60s)); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return runs != 0; }));
    EXPECT_EQ(runs, 1);
}

TEST(NotificationCenter, DeliversByNameOnTheReceiversThread) {
    NotificationCenter center;
    QObject receiver;
    QVariantList seen;
    center.addObserver("Changed", &receiver, [&](const Notification& notification) {
        EXPECT_TRUE(dispatch::isMainThread());
        seen << notification.userInfo["value"];
    });
    center.post("Other", {{"value", 0}});
    center.post("Changed", {{"value", 1}});
    // The main thread is held in join here, so post has to return without waiting for the
    // observer, which runs later in qWaitFor.
    std::thread([&] { center.post("Changed", {{"value", 2}}); }).join();
    EXPECT_TRUE(QTest::qWaitFor([&] { return seen.size() == 2; }));
    center.removeObserver(&receiver);
    center.post("Changed", {{"value", 3}});
    EXPECT_EQ(seen, (QVariantList{1, 2}));
}

TEST(Keychain, WithoutAServiceKeepsSecretsInMemoryAndSaysSo) {
    for (const Keychain::Storage storage : {Keychain::Storage::System, Keychain::Storage::Memory}) {
        Keychain keychain(storage);
        const QSignalSpy warnings(&keychain, &Keychain::keptOnlyInMemory);
        QByteArrayList answers;
        const auto record = [&](KeychainResult, const QByteArray& data) { answers << data; };

        keychain.write("token", "first");
        keychain.write("token", "second");
        keychain.read("token", &keychain, record);
        keychain.remove("token");
        keychain.read("token", &keychain, record);

        ASSERT_TRUE(QTest::qWaitFor([&] { return answers.size() == 2; }, 60'000));
        EXPECT_EQ(answers, (QByteArrayList{"second", ""}));
        // Two writes, two reads and a removal give a single warning for each keychain, not one for
        // each call.
        EXPECT_EQ(warnings.count(), 1);
    }
}

}  // namespace
}  // namespace pg
