#pragma once

#include <QJsonArray>

#include "cloud/web/oauth_session.h"

namespace pg::cloud {

inline constexpr char kDriveFolderType[] = "application/vnd.google-apps.folder";

inline bool isDriveFolder(const QJsonObject& item) {
    return item["mimeType"] == kDriveFolderType;
}

// Finds Google Drive's items by path. Drive knows only identifiers, and lets the items of a folder share a name, so a
// path may lead to several. Items in the trash are never found, and nothing is remembered between calls.
class DriveItems {
public:
    enum class Kind { Any, File, Folder };

    // What a path must lead to, and the reasons to give when it does not.
    struct Sought {
        Kind kind;
        const char* whenNone;
        const char* whenSeveral;
    };

    // `filesUrl` is the address of the collection of files.
    DriveItems(OAuthSession& session, QString filesUrl) : session_(session), filesUrl_(std::move(filesUrl)) {}

    QString urlOf(const QString& identifier) const { return filesUrl_ + '/' + escaped(identifier); }

    // With all of its fields.
    Task<QJsonObject> fileForIdentifier(QString identifier);
    // Every item that the names lead to from the root.
    Task<QJsonArray> filesForPathComponents(QStringList names);
    Task<QJsonObject> onlyItemAt(QString path, Sought sought);
    // Those of one name, or all of them.
    Task<QJsonArray> childrenOf(QString folderIdentifier, std::optional<QString> name = std::nullopt);

private:
    OAuthSession& session_;
    QString filesUrl_;
};

}  // namespace pg::cloud
