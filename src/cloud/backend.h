#pragma once

#include <QUrl>

#include "cloud/parameters.h"
#include "cloud/records.h"
#include "cloud/task.h"

namespace pg {

class Keychain;

enum class CloudRequest {
    Copy,
    CreateFolder,
    Delete,
    Link,
    LoadAccountInfo,
    LoadFile,
    LoadMetadata,
    LoadThumbnail,
    Move,
    Unlink,
    UploadFile,
    Sharedlink,
};

// Told how much of a transfer is done, from 0 to 1.
using CloudProgress = std::function<void(double)>;

// What the controller lends to a backend.
struct CloudContext {
    const CloudParameters& parameters;
    Keychain& keychain;
    // Takes the redirects that come back from the browser.
    std::function<bool(const QUrl&)> openURL;
};

// A storage service. The controller checks the arguments and the account, and runs one task at a time; the requests
// are described in cloud_controller.h.
class VXCloud {
public:
    virtual ~VXCloud() = default;

    virtual bool supports(CloudRequest request) const = 0;
    virtual bool isLinked() const = 0;
    virtual bool isReachable() const { return true; }
    virtual bool handleOpenURL(const QUrl& /*url*/) { return false; }

    // Every backend has these.
    virtual Task<VXCloudMetadata> createFolder(QString path) = 0;
    virtual Task<QString> deletePath(QString path) = 0;
    // `knownSize` is the file's size in bytes as the caller knows it, or 0.
    virtual Task<QString> loadFile(QString path, QString fileID, QString intoPath, qint64 knownSize,
                                   CloudProgress progress) = 0;
    virtual Task<VXCloudMetadata> loadMetadata(QString path) = 0;
    virtual Task<VXCloudPlacedItem> uploadFile(QString fileName, QString toPath, QString fromPath,
                                               CloudProgress progress) = 0;

    // These fail unless the backend supports them.
    virtual Task<void> link();
    virtual Task<void> unlink();
    virtual Task<VXCloudAccountInfo> loadAccountInfo();
    virtual Task<VXCloudPlacedItem> copyFrom(QString fromPath, QString toPath);
    virtual Task<VXCloudPlacedItem> moveFrom(QString fromPath, QString toPath);
    virtual Task<QString> loadThumbnail(QString path, VXCloudThumbnailSize size, QString intoPath);
    virtual Task<QString> sharedlinkFile(QString path);
};

}  // namespace pg
