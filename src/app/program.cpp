#include "app/program.h"

#include <QApplication>
#include <iostream>

#include "app/app_delegate.h"
#include "base/allocator.h"
#include "platform/bundle.h"
#include "platform/home_folders.h"
#include "platform/single_instance.h"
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
    SingleInstance instance(home::library());
    if (!instance.claim()) {
        std::cerr << "polyglossarium: already running on this home; its window has been brought forward.\n";
        return EXIT_SUCCESS;
    }
    VXSupportController::startCrashReporter(home::library() + "/CrashReport.txt");

    PolyglossariumAppDelegate delegate(*options);
    QObject::connect(&instance, &SingleInstance::askedToComeForward, &delegate.rootWindow(), [&delegate] {
        QWidget& window = delegate.rootWindow();
        if (window.isMinimized()) window.showNormal();
        window.raise();
        window.activateWindow();
    });
    delegate.didFinishLaunching();
    return QApplication::exec();
}

}  // namespace pg
