#pragma once

#include <QObject>
#include <QTimer>

class QWidget;

namespace pg {

class PreferenceController;
class VXBackgroundTaskController;

// Watches the main window. Its size and place are kept soon after each change, so that a program ended without
// closing its window (killed, or when the user logs out) still opens where it was, and again when it closes. While
// long work is registered with the keeper, closing first asks; once the user agrees the window goes, and the program
// waits for the work, up to the keeper's limit, before it ends. Main thread only; it lives as long as the window.
class WindowGuard : public QObject {
    Q_OBJECT
public:
    WindowGuard(QWidget& window, PreferenceController& preferences, VXBackgroundTaskController& tasks);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void askToClose();

    QWidget& window_;
    PreferenceController& preferences_;
    VXBackgroundTaskController& tasks_;
    // A move or a resize by hand comes as many events; the place is kept once they have stopped.
    QTimer keeping_;
    bool closingAgreed_ = false;
    bool asking_ = false;
};

}  // namespace pg
