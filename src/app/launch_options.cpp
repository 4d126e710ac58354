/*
 * Turns the command line into LaunchOptions, or into a failure whose text names what was wrong.
 * Pictures and the camera picture are checked while parsing, so a bad path is known before the
 * options are used. The camera itself is not opened here: the options carry a factory that makes a
 * frame source when it is called.
 */
#include "app/launch_options.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include "foundation/images.h"
#include "platform/bundle.h"
#include "platform/camera/device_source.h"
#include "platform/camera/picture_source.h"
#include "platform/qt_error.h"

namespace pg {
namespace {

constexpr char kDomain[] = "LaunchOptions";

// Looks for cameras when the factory is called, not when the arguments are parsed. If the sample
// page is not in the bundle, the source gets a null image.
std::unique_ptr<FrameSource> cameraOrSamplePage() {
    if (!cameraNames().isEmpty()) return makeDeviceSource();
    const QString page = Bundle::main().pathForResource("SamplePage", "svg").value_or(QString());
    return std::make_unique<PictureSource>(QImage(page));
}

}  // namespace

Result<LaunchOptions> parseCommandLine(const QStringList& arguments) {
    const QCommandLineOption camera(
        "camera", "Use this picture as the camera; drag it, or use the arrow keys, to move it.", "picture");
    const QCommandLineOption quickStart("quick-start",
                                        "Work at once, whatever is missing: show a sample page when there is no "
                                        "camera, and at the first start choose an offline dictionary.");
    QCommandLineParser parser;
    parser.setApplicationDescription("A camera translation dictionary.");
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addOptions({camera, quickStart});
    parser.addPositionalArgument("pictures", "Open this picture, as the gallery button does.", "[picture...]");
    // parse() reports a mistake to this function, where process() would end the program. It runs
    // before the help test, so "--help" beside an unknown option gives the error.
    if (!parser.parse(arguments)) return failure(kDomain, parser.errorText());
    if (parser.isSet(help)) parser.showHelp();
    if (parser.isSet(version)) parser.showVersion();
    LaunchOptions options{.offlineAtFirstStart = parser.isSet(quickStart)};
    // A file that is there but is no picture is told in the window, where a user of a file manager sees it.
    for (const QString& picture : parser.positionalArguments()) {
        const QFileInfo file(picture);
        if (!file.isFile()) return failure(kDomain, "There is no file '" + picture + "'.");
        // Kept as an absolute path, so that it still holds if the working directory changes.
        options.pictures << file.absoluteFilePath();
    }
    // The picture wins over "--quick-start" as the camera, but offlineAtFirstStart stays set when
    // both are given.
    if (parser.isSet(camera)) {
        const Result<images::Photo> photo = images::loadPhoto(parser.value(camera));
        if (!photo) return failure(kDomain, "'" + parser.value(camera) + "' is not a picture that can be opened.");
        // The loaded image is held in the factory, so each call makes a new source without reading
        // the file again.
        options.makeFrameSource = [picture = images::imageByAdjustOrientationWithMaxLength(*photo, 0)] {
            return std::make_unique<PictureSource>(picture);
        };
    } else if (parser.isSet(quickStart)) {
        options.makeFrameSource = cameraOrSamplePage;
    } else {
        options.makeFrameSource = [] { return makeDeviceSource(); };
    }
    return options;
}

}  // namespace pg
