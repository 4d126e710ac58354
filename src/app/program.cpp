/*
 * Starts the program along one of two paths. A request for help or the version gets a plain core
 * application, and its exit status says whether the command line parsed. Otherwise the graphical
 * application is made, the command line parsed and the single instance claimed, and only then are
 * the crash reporter and the delegate started and the event loop entered.
 */
#include "app/program.h"

#include <QApplication>
#include <algorithm>
#include <iostream>
#include <string_view>

#include "app/app_delegate.h"
#include "base/allocator.h"
#include "platform/bundle.h"
#include "platform/home_folders.h"
#include "platform/single_instance.h"
#include "ui/kit/support_controller.h"

namespace pg {
namespace {

// These are answered on the terminal, so they need no display.
bool asksOnlyForText(int argc, char** argv) {
    // The search begins after the program's own name. Only whole arguments match, so "-hv" takes
    // the graphical path.
    return std::any_of(argv + 1, argv + argc, [](std::string_view argument) {
        return argument == "-h" || argument == "--help" || argument == "--help-all" || argument == "-v" ||
               argument == "--version";
    });
}

void describeProgram() {
    QCoreApplication::setApplicationName(Bundle::kDisplayName);
    QCoreApplication::setApplicationVersion(Bundle::kVersion);
}

}  // namespace

int runProgram(int argc, char** argv) {
    if (asksOnlyForText(argc, argv)) {
        const QCoreApplication terminal(argc, argv);
        describeProgram();
        const Result<LaunchOptions> options = parseCommandLine(QCoreApplication::arguments());
        if (!options) std::cerr << "polyglossarium: " << options.error().alertMessage() << '\n';
        return options ? EXIT_SUCCESS : EXIT_FAILURE;
    }
    keep_picture_buffers();
    const QApplication application(argc, argv);
    describeProgram();
    QApplication::setDesktopFileName(Bundle::kIdentifier);

    const Result<LaunchOptions> options = parseCommandLine(QApplication::arguments());
    if (!options) {
        std::cerr << "polyglossarium: " << options.error().alertMessage() << '\n';
        return EXIT_FAILURE;
    }
    // The claim comes after parsing, so a faulty command line never reaches a running instance.
    // The picture paths go along with the claim.
    SingleInstance instance(home::library());
    if (!instance.claim(options->pictures)) {
        std::cerr << "polyglossarium: already running on this home; its window has been brought forward.\n";
        return EXIT_SUCCESS;
    }
    VXSupportController::startCrashReporter(home::library() + "/CrashReport.txt");

    PolyglossariumAppDelegate delegate(*options);
    // The root window is the context object, so the connection ends when the window is destroyed.
    QObject::connect(&instance, &SingleInstance::askedToComeForward, &delegate.rootWindow(),
                     [&delegate](const QStringList& pictures) {
                         QWidget& window = delegate.rootWindow();
                         // Only a minimized window is restored, because showNormal would also undo
                         // a maximized one.
                         if (window.isMinimized()) window.showNormal();
                         window.raise();
                         window.activateWindow();
                         // Only the first picture is opened, however many were passed on.
                         if (!pictures.isEmpty()) delegate.navigator().openPictureFile(pictures.front());
                     });
    delegate.didFinishLaunching();
    return QApplication::exec();
}

}  // namespace pg
