/*
 * Declares a backend that carries out account, file and folder operations on Dropbox by overriding
 * those of WebCloud. The operations return tasks, so results and failures reach the caller when
 * the task is awaited. Two base addresses are kept apart, one for the interface and one for
 * content.
 */
#pragma once

#include "cloud/web/web_cloud.h"

namespace pg {

// Dropbox, through version 2 of its HTTP interface.
class VXCloud_Dropbox final : public WebCloud {
public:
    // Null without the application's key and secret.
    static std::unique_ptr<VXCloud> make(const CloudContext& context);
    explicit VXCloud_Dropbox(const CloudContext& context);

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
    Task<QJsonObject> call(QString route, QJsonObject arguments);
    // Builds a request without sending it. It returns a plain value, so it can borrow its
    // arguments; the functions that return a Task take theirs by value, since a reference could
    // dangle once a coroutine is suspended.
    cloud::HttpRequest contentRequest(const QString& route, const QJsonObject& arguments) const;
    Task<VXCloudPlacedItem> relocate(QString route, QString fromPath, QString toPath);
    Task<QJsonObject> sendFile(cloud::FilePart file, QString path, CloudProgress progress);

    QString api_;
    QString contentApi_;
};

}  // namespace pg
