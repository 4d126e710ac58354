#include <gtest/gtest.h>

#include <QApplication>

#include "tests/support/temp_dir.h"

// Tests on Qt run without a display or the user's keychain, and in a home of their own.
int main(int argc, char** argv) {
    const pg::test::TempDir home;
    qputenv("POLYGLOSSARIUM_HOME", home.path().c_str());
    qputenv("XDG_RUNTIME_DIR", home.path().c_str());
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent");
    qputenv("QT_QPA_PLATFORM", "offscreen");

    testing::InitGoogleTest(&argc, argv);
    const QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
