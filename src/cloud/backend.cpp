#include "cloud/backend.h"

#include "cloud/errors.h"

namespace pg {
namespace {

template <typename T>
Task<T> unsupported() {
    co_return operationFailed(cloud::kOperationDomain);
}

}  // namespace

Task<void> VXCloud::link() {
    return unsupported<void>();
}

Task<void> VXCloud::unlink() {
    return unsupported<void>();
}

Task<VXCloudAccountInfo> VXCloud::loadAccountInfo() {
    return unsupported<VXCloudAccountInfo>();
}

Task<VXCloudPlacedItem> VXCloud::copyFrom(QString, QString) {
    return unsupported<VXCloudPlacedItem>();
}

Task<VXCloudPlacedItem> VXCloud::moveFrom(QString, QString) {
    return unsupported<VXCloudPlacedItem>();
}

Task<QString> VXCloud::loadThumbnail(QString, VXCloudThumbnailSize, QString) {
    return unsupported<QString>();
}

Task<QString> VXCloud::sharedlinkFile(QString) {
    return unsupported<QString>();
}

}  // namespace pg
