#pragma once

#include <QObject>

class QWidget;

namespace pg {

class PreferenceController;
class VXBackgroundTaskController;

// Watches the main window. When it closes, its size and place are kept. While long work is registered with the
// keeper, closing first asks; once the user agrees the window goes, and the program waits for the work, up to the
// keeper's limit, before it ends. Main thread only; it lives as long as the window.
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
    bool closingAgreed_ = false;
    bool asking_ = false;
};

}  // namespace pg
