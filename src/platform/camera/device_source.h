#pragma once

#include <QStringList>

#include "platform/camera/frame_source.h"

namespace pg {

// The names of the cameras that are connected now.
QStringList cameraNames();

// The first camera whose name contains `name`, or the system's default camera when `name` is empty or names none
// of those connected. The camera is looked for at every start.
std::unique_ptr<FrameSource> makeDeviceSource(const QString& name = {});

}  // namespace pg
