/*
 * Gives the navigation tests a window in the shape of a phone, a simulated user attached to it,
 * and screens that write their appearance hooks into one shared log. A test pushes screens, acts
 * as the user and compares the log, whose order is the order of the hooks across all screens.
 */
#pragma once

#include <gmock/gmock.h>

#include "tests/support/qt_main/printers.h"
#include "tests/support/ui/user.h"
#include "ui/kit/navigation_controller.h"

namespace pg::test {

// A titled screen around one view, which writes its appearance hooks into a log.
class ProbeScreen : public VXViewController {
public:
    ProbeScreen(const QString& name, QWidget* content, QStringList& log) : name_(name), log_(log) {
        addNavigationBar(name);
        addContent(content);
    }

    std::function<void()> onAppear;
    bool besideRoot = false;

    bool standsBesideRoot() const override { return besideRoot; }

protected:
    void viewWillAppear() override { log_ << name_ + " will appear"; }
    void viewDidAppear() override {
        // Logged before onAppear runs, so whatever that call sets off comes later in the log.
        log_ << name_ + " did appear";
        if (onAppear) onAppear();
    }
    void viewWillDisappear() override { log_ << name_ + (viewWillDismiss() ? " will leave" : " will be covered"); }
    void viewDidDisappear() override { log_ << name_ + " did disappear"; }

private:
    QString name_;
    QStringList& log_;
};

class Kit : public testing::Test {
protected:
    Kit() {
        window.resize(414, 736);
        user.attach(&window);
    }

    // The window owns the screen; the pointer returned is valid only until the screen leaves.
    ProbeScreen* push(const QString& name, QWidget* content = new QWidget) {
        return window.push(std::make_unique<ProbeScreen>(name, content, log));
    }

    // Declared before the window and so destroyed after it, because screens still in the window
    // hold a reference to the log.
    QStringList log;
    User user;
    VXNavigationController window;
};

}  // namespace pg::test
