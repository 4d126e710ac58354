/*
 * Keeps a locked map of named tasks whose event loop lockers hold the program open, and ends those
 * left over when a timer fires or the application quits. Closing the last window starts that
 * timer; becoming active again stops it.
 */
#include "foundation/background_task_controller.h"

#include <QGuiApplication>

namespace pg {

VXBackgroundTaskController::VXBackgroundTaskController(std::chrono::milliseconds graceTime) {
    graceTimer_.setSingleShot(true);
    graceTimer_.setInterval(graceTime);
    graceTimer_.callOnTimeout([this] { terminateAll(); });

    // The timer is also the context object, so these connections end with it and no lambda
    // outlives this controller.
    QObject::connect(qGuiApp, &QGuiApplication::lastWindowClosed, &graceTimer_, qOverload<>(&QTimer::start));
    QObject::connect(qGuiApp, &QGuiApplication::aboutToQuit, &graceTimer_, [this] { terminateAll(); });
    QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged, &graceTimer_,
                     [this](Qt::ApplicationState state) {
                         if (state == Qt::ApplicationActive) graceTimer_.stop();
                     });
}

bool VXBackgroundTaskController::addTaskWithKey(const QString& key, TerminateHandler terminate) {
    const std::scoped_lock lock(mutex_);
    // Tested before operator[] below, which would otherwise overwrite the first handler.
    if (key.isEmpty() || taskDict_.contains(key)) return false;
    taskDict_[key].terminate = std::move(terminate);
    return true;
}

void VXBackgroundTaskController::removeTaskWithKey(const QString& key) {
    // Declared first, so that the task is released outside the lock: letting go of the last one may end the program.
    decltype(taskDict_)::node_type removed;
    const std::scoped_lock lock(mutex_);
    removed = taskDict_.extract(key);
}

int VXBackgroundTaskController::taskCount() const {
    const std::scoped_lock lock(mutex_);
    return static_cast<int>(taskDict_.size());
}

void VXBackgroundTaskController::terminateAll() {
    decltype(taskDict_) tasks;
    {
        const std::scoped_lock lock(mutex_);
        // Handlers run on the swapped-out map without the lock, so one may call removeTaskWithKey
        // without deadlock; a second call finds nothing to run twice.
        tasks.swap(taskDict_);
    }
    for (const auto& [key, task] : tasks) {
        if (task.terminate) task.terminate();
    }
}

}  // namespace pg
