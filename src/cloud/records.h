#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QStringList>
#include <optional>

namespace pg {

enum class CloudClass { Dropbox, GoogleDrive, iCloud, OneDrive };

// "VXCloud_Dropbox" and so on.
QString cloudClassName(CloudClass cloudClass);

// The codes of this layer's errors, whose domain names the backend and the request: "VXDropboxOperation_UploadFile".
// Failures in transport come in kURLErrorDomain, and a service's refusals with the HTTP status as their code.
enum VXCloudErrorCode : int {
    VXCloudErrorOperationFailed = 1,
    VXCloudErrorParameterInvalidity = 2,
    VXCloudErrorNoThumbnail = 3,
    VXCloudErrorNoNetwork = 4,
    VXCloudErrorUnknown = 5000,
    VXCloudErrorAuthResult = 5001,
    VXCloudErrorLoginCanceled = 5002,
    VXCloudErrorNotFound = 5003,
    VXCloudErrorAlreadyExists = 5005,
    VXCloudErrorMoreThanOne = 5006,      // Google Drive lets the items of a folder share a name
    VXCloudErrorChunkUnreadable = 5008,  // the service sent other bytes than those asked for
    VXCloudErrorWriteFailed = 5009,
    VXCloudErrorSpaceNotEnough = 5010,
    VXCloudErrorFolderCheckFailed = 5011,
};

enum class VXCloudThumbnailSize { Minimum, Small, Medium, Large, Maximum };

// A remote file or folder. What a service does not tell stays empty.
struct VXCloudMetadata {
    QString cloudClassName = {};
    QString path = {};  // OneDrive: the parent's, as "/drive/root:/Folder"
    QDateTime lastModifiedDate = {};
    QString uniqueID = {};
    // The full paths of a listed folder's children. Dropbox and Google Drive sort them by name; OneDrive lists only
    // files.
    QStringList contents = {};
    QString fileHash = {};
    QString fileName = {};
    std::optional<qint64> fileSize = {};
    bool thumbnailExists = false;
    bool isDirectory = false;
    QJsonObject rawData = {};

    QString description() const;
};

// The keys of a Google Drive record's raw data: the item, and for a listed folder an array of its children, in the
// order of `contents`.
inline constexpr char VXCloud_GoogleDriveRawDataKey_File[] = "file";
inline constexpr char VXCloud_GoogleDriveRawDataKey_FileList[] = "files";

struct VXCloudAccountInfo {
    QString cloudClassName = {};
    QString displayName = {};
    QString userID = {};
    std::optional<qint64> totalBytes = {};
    std::optional<qint64> usedBytes = {};
    QJsonObject rawData = {};

    QString description() const;
};

// The outcome of a copy, a move or an upload.
struct VXCloudPlacedItem {
    // As the backend names it: the source of a copy or a move, the destination of an upload.
    QString path;
    VXCloudMetadata metadata;
};

}  // namespace pg
