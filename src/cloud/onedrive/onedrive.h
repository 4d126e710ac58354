#pragma once

#include "cloud/web/web_cloud.h"

namespace pg {

// OneDrive, through its interface of items. The paths that it reports back have no leading slash, and an upload reports
// the folder that it went into, as "/drive/root:/Folder". It tells no progress.
class VXCloud_OneDrive final : public WebCloud {
public:
    // Null without the application's identifier.
    static std::unique_ptr<VXCloud> make(const CloudContext& context);
    explicit VXCloud_OneDrive(const CloudContext& context);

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
    QString urlOf(const QString& path, const QString& action = {}) const;
    Task<QJsonObject> call(cloud::HttpRequest request);
    Task<QStringList> subPathsWithItemID(QString identifier, QString parentPath);
    Task<void> waitForCopy(QUrl monitor);

    const CloudParameters& parameters_;
    QString drive_;
};

}  // namespace pg
