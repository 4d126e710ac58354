/*
 * Declares the Google Drive backend, whose operations take paths although Drive works with
 * identifiers. The lookup is left to items_, which shares the session of the base class, and the
 * private helpers turn the items found into addresses, records and uploads.
 */
#pragma once

#include "cloud/google_drive/drive_items.h"
#include "cloud/web/web_cloud.h"

namespace pg {

// Google Drive, through version 3 of its REST interface.
class VXCloud_GoogleDrive final : public WebCloud {
public:
    // Null without a client identifier and the name of a keychain item.
    static std::unique_ptr<VXCloud> make(const CloudContext& context);
    // Public because make builds the object through std::make_unique. It does not check the
    // parameters itself; make does so first.
    explicit VXCloud_GoogleDrive(const CloudContext& context);

    Task<VXCloudAccountInfo> loadAccountInfo() override;
    Task<VXCloudMetadata> createFolder(QString path) override;
    Task<VXCloudMetadata> loadMetadata(QString path) override;
    Task<VXCloudPlacedItem> copyFrom(QString fromPath, QString toPath) override;
    Task<VXCloudPlacedItem> moveFrom(QString fromPath, QString toPath) override;
    Task<QString> deletePath(QString path) override;
    Task<QString> sharedlinkFile(QString path) override;
    Task<QString> loadFile(QString path, QString fileID, QString intoPath, qint64 knownSize,
                           CloudProgress progress) override;
    Task<QString> loadThumbnail(QString path, VXCloudThumbnailSize size, QString intoPath) override;
    Task<VXCloudPlacedItem> uploadFile(QString fileName, QString toPath, QString fromPath,
                                       CloudProgress progress) override;

private:
    QString urlOf(const QJsonObject& item) const { return items_.urlOf(item["id"].toString()); }
    // Takes its arguments by value, as do the other coroutines here, because they must outlive
    // each suspension.
    Task<VXCloudMetadata> listedRecord(QJsonObject item, QString path);
    Task<QJsonObject> fileToLoad(QString path, QString fileID);
    Task<QJsonObject> sendFile(cloud::FilePart file, QJsonObject item, CloudProgress progress);

    // Must stay declared before items_: members are initialized in this order, and items_ is given
    // an address made from api_.
    QString api_;
    QString uploadUrl_;
    cloud::DriveItems items_;
};

}  // namespace pg
