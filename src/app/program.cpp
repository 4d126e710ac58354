#include "app/program.h"

#include <QApplication>
#include <iostream>

#include "app/app_delegate.h"
#include "base/allocator.h"
#include "platform/bundle.h"
#include "platform/home_folders.h"
#include "ui/kit/support_controller.h"

namespace pg {

int runProgram(int argc, char** argv) {
    keep_picture_buffers();
    const QApplication application(argc, argv);
    QApplication::setApplicationName(Bundle::kDisplayName);
    QApplication::setApplicationVersion(Bundle::kVersion);
    QApplication::setDesktopFileName(Bundle::kIdentifier);

    const Result<LaunchOptions> options = parseCommandLine(QApplication::arguments());
    if (!options) {
        std::cerr << "polyglossarium: " << options.error().alertMessage() << '\n';
        return EXIT_FAILURE;
    }
    VXSupportController::startCrashReporter(home::library() + "/CrashReport.txt");

    PolyglossariumAppDelegate delegate(*options);
    delegate.didFinishLaunching();
    return QApplication::exec();
}

}  // namespace pg
