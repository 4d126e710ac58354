#pragma once

#include <QStringList>

#include "base/result.h"
#include "platform/camera/frame_source.h"

namespace pg {

struct LaunchOptions {
    // Makes what the screens use as their camera.
    FrameSourceFactory makeFrameSource;
    // A home that has no settings yet gets the bundled word database as its dictionary.
    bool offlineAtFirstStart = false;
    // Pictures named on the command line, as a file manager names them; the first opens as a still.
    QStringList pictures;
};

// Reads the program's arguments, its own name first. "--help" and "--version" print their answer and end the process.
Result<LaunchOptions> parseCommandLine(const QStringList& arguments);

}  // namespace pg
