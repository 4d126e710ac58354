#include "platform/dispatch.h"

#include <QCoreApplication>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <atomic>
#include <memory>

#include "base/signal_stack.h"

#if defined(__SANITIZE_THREAD__)
extern "C" void __tsan_acquire(void* address);
extern "C" void __tsan_release(void* address);
#endif

namespace pg::dispatch {
namespace {

// A block crosses threads under the lock of a queue that Qt keeps: the main thread's posted events, or the shared
// pool's tasks. Unless Qt itself is built with the thread sanitizer, that lock is hidden from it, and it would see a
// race in every block handed over; these two tell it what the lock does. Each queue is one lock, named by its owner.
void handOver([[maybe_unused]] QObject* queue) {
#if defined(__SANITIZE_THREAD__)
    __tsan_release(queue);
#endif
}

void takeOver([[maybe_unused]] QObject* queue) {
#if defined(__SANITIZE_THREAD__)
    __tsan_acquire(queue);
#endif
}

// Qt moves the block into its own event after the caller last touched it, so the hand-over is marked as it moves.
struct MainThreadBlock {
    Block block;

    explicit MainThreadBlock(Block block) : block(std::move(block)) {}
    MainThreadBlock(MainThreadBlock&& other) noexcept : block(std::move(other.block)) {
        handOver(QCoreApplication::instance());
    }
    MainThreadBlock(const MainThreadBlock&) = delete;
    MainThreadBlock& operator=(const MainThreadBlock&) = delete;
    MainThreadBlock& operator=(MainThreadBlock&&) = delete;
    ~MainThreadBlock() = default;

    void operator()() {
        takeOver(QCoreApplication::instance());
        block();
    }
};

}  // namespace

bool isMainThread() {
    const QCoreApplication* application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

void toMain(Block block) {
    if (QCoreApplication* application = QCoreApplication::instance())
        QMetaObject::invokeMethod(application, MainThreadBlock(std::move(block)), Qt::QueuedConnection);
}

void toMain(QPointer<QObject> receiver, Block block) {
    toMain([receiver = std::move(receiver), block = std::move(block)] {
        if (receiver) block();
    });
}

bool toMainAndWait(const Block& block, std::chrono::milliseconds timeout) {
    if (isMainThread()) {
        block();
        return true;
    }
    // Whichever side claims the call first decides it: the main thread by running it, the waiter by withdrawing it.
    struct Call {
        std::atomic_flag claimed;
        QSemaphore done;
    };
    const auto call = std::make_shared<Call>();
    toMain([call, &block] {
        if (call->claimed.test_and_set()) return;
        block();
        call->done.release();
    });
    if (call->done.tryAcquire(1, static_cast<int>(timeout.count()))) return true;
    if (!call->claimed.test_and_set()) return false;
    call->done.acquire();
    return true;
}

void inBackground(Block block) {
    QThreadPool* pool = QThreadPool::globalInstance();
    Block task = [pool, block = std::move(block)] {
        takeOver(pool);
        give_thread_a_signal_stack();  // so that a crash report is written even for an overflow of this thread's stack
        block();
    };
    handOver(pool);
    pool->start(std::move(task));
}

}  // namespace pg::dispatch
