#include "platform/dispatch.h"

#include <QCoreApplication>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <atomic>
#include <memory>

namespace pg::dispatch {

bool isMainThread() {
    const QCoreApplication* application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

void toMain(Block block) {
    if (QCoreApplication* application = QCoreApplication::instance())
        QMetaObject::invokeMethod(application, std::move(block), Qt::QueuedConnection);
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
    QThreadPool::globalInstance()->start(std::move(block));
}

}  // namespace pg::dispatch
