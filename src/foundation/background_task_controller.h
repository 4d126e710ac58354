#pragma once

#include <QEventLoopLocker>
#include <QTimer>
#include <functional>
#include <map>
#include <mutex>

namespace pg {

// Lets named work, such as an upload or a migration, finish after the user has closed the window: the program does not
// quit by itself while a task is registered. When the grace time has run out, or the program is made to quit, the
// tasks' terminate handlers are called on the main thread and the tasks are dropped.
//
// Make it on the main thread, after the application; any thread may add and remove tasks.
class VXBackgroundTaskController {
public:
    using TerminateHandler = std::function<void()>;

    explicit VXBackgroundTaskController(std::chrono::milliseconds graceTime = std::chrono::seconds(170));

    // False for an empty key, and for one that is registered already: its first handler stays.
    bool addTaskWithKey(const QString& key, TerminateHandler terminate = {});
    void removeTaskWithKey(const QString& key);
    int taskCount() const;

private:
    struct Task {
        TerminateHandler terminate;
        QEventLoopLocker keepsProgramRunning;
    };

    void terminateAll();

    mutable std::mutex mutex_;
    std::map<QString, Task> taskDict_;
    QTimer graceTimer_;
};

}  // namespace pg
