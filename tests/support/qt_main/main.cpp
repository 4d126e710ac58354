#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>

#include "tests/support/temp_dir.h"

// Tests on Qt run without a display or the user's keychain, and in a home of their own. Their screen is that of a
// common laptop, on which the program's window opens at its first size.
int main(int argc, char** argv) {
    const pg::test::TempDir home;
    qputenv("POLYGLOSSARIUM_HOME", home.path().c_str());
    qputenv("XDG_RUNTIME_DIR", home.path().c_str());
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent");
    const QString screens = QString::fromStdString(home.path()) + "/screens.json";
    QFile file(screens);
    if (file.open(QIODevice::WriteOnly))
        file.write(R"({"screens": [{"name": "laptop", "x": 0, "y": 0, "width": 1920, "height": 1080,
                       "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screens).toLocal8Bit());

    testing::InitGoogleTest(&argc, argv);
    const QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
