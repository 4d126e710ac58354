/*
 * Starts a queued request at most once and puts the request's name into errors of the backend's
 * own.
 */
#include "cloud/operation.h"

#include <array>

#include "cloud/errors.h"

namespace pg {

void VXCloudOperation::start(std::function<void()> onFinished) {
    // The flag is set before run, so even a call made from within run does nothing.
    if (!std::exchange(started_, true)) run(dispatch::mainThreadCallback(this, std::move(onFinished)));
}

void VXCloudOperation::nameAsReporter(Error& error) const {
    static constexpr std::array kRequestNames{"Copy",       "CreateFolder", "Delete",        "Link", "LoadAccountInfo",
                                              "LoadFile",   "LoadMetadata", "LoadThumbnail", "Move", "Unlink",
                                              "UploadFile", "Sharedlink"};
    if (error.domain != cloud::kOperationDomain) return;
    const std::string service = cloudClassName(cloudClass_).section('_', 1).toStdString();
    // The table's order must match CloudRequest, whose value is the index. "VXCloud_OneDrive" with
    // index 10 gives "VXOneDriveOperation_UploadFile".
    error.domain = "VX" + service + "Operation_" + kRequestNames.at(static_cast<size_t>(request_));
}

}  // namespace pg
