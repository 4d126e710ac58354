/*
 * Carries out file operations on Google Drive for callers that think in paths. An operation first
 * has items_ resolve its paths to single items, then sends a request built from their identifiers
 * through the shared session, and last turns the JSON answer into a record. Failures travel up
 * through co_await; where one needs a different code, outcome() catches it as a value first.
 * Uploads take two requests, a description and then the bytes.
 */
#include "cloud/google_drive/google_drive.h"

#include <QMimeDatabase>

#include "cloud/errors.h"
#include "cloud/remote_path.h"
#include "cloud/web/download.h"

namespace pg {
namespace {

using namespace cloud;
using Sought = DriveItems::Sought;
using enum DriveItems::Kind;

// In these, the kind is followed by the reason for a path that leads nowhere and the reason for
// one that leads to several items. Only the reasons differ from use to use: the codes are
// VXCloudErrorNotFound and VXCloudErrorMoreThanOne throughout.
constexpr Sought kCopySource{File, "Path not found", "Duplicate folder"};
constexpr Sought kCopyDestination{Folder, "File not found", "Path already exist"};
constexpr Sought kMoveDestination{Folder, "Path Not Exist", "Path already exist"};
constexpr Sought kUploadDestination{Folder, "Path not exist", "Duplicate folder"};
constexpr Sought kParentOfNewFolder{Folder, "Folder not found", "Folder already exist"};
constexpr Sought kItemToList{Any, "Folder not found", "More than one folders"};
constexpr Sought kItemToChange{Any, "File not found", "More than one files"};
constexpr Sought kFileToPreview{File, "File not found", "More than one files"};
constexpr Sought kFileToShare{File, "File not found", "More than one file"};
constexpr Sought kFileToLoad{File, "File not found", "More than one file."};

// Built twice for a backend: by make, to see whether the needed parameters are there, and by the
// constructor, for the session.
OAuthClient oauthClient(const CloudParameters& parameters) {
    return {
        .authorizationUrl = parameters.endpoint(kGoogleDriveAddress, "https://accounts.google.com/o/oauth2/v2/auth"),
        .tokenUrl = parameters.endpoint(kGoogleDriveAddress, "https://oauth2.googleapis.com/token"),
        .clientID = parameters.text(kGoogleDriveClientID),
        .clientSecret = parameters.text(kGoogleDriveClientSecret),
        .authorizationFields = {{"scope", "https://www.googleapis.com/auth/drive openid profile email"}},
        .keychainItemName = parameters.text(kGoogleDriveKeychainItemName),
        .apiUrls = {parameters.endpoint(kGoogleDriveAddress, "https://www.googleapis.com/drive/v3/")},
        .canceledReason = "取消登入"};
}

// The description of an item to be made in a folder, shared by new folders, copies and uploads.
// Drive takes parents as a list of identifiers, so the folder's own goes into a list of one.
QJsonObject newItem(const QString& name, const QJsonObject& folder) {
    QJsonArray parents;
    parents.append(folder["id"]);
    return {{"name", name}, {"parents", parents}};
}

// The path comes from the caller, because a Drive item knows its parents but not its path. Text
// that the answer lacks, such as md5Checksum, comes out empty.
VXCloudMetadata itemRecord(const QJsonObject& item, const QString& path) {
    VXCloudMetadata record{.cloudClassName = cloudClassName(CloudClass::GoogleDrive),
                           .path = path,
                           .lastModifiedDate = dateIn(item["modifiedTime"]),
                           .uniqueID = item["id"].toString(),
                           .thumbnailExists = item.contains("thumbnailLink"),
                           .isDirectory = isDriveFolder(item)};
    record.rawData[VXCloud_GoogleDriveRawDataKey_File] = item;
    // Hash, name and size are set for files only; a folder's record leaves them at their defaults.
    if (!record.isDirectory) {
        record.fileHash = item["md5Checksum"].toString();
        record.fileName = item["name"].toString();
        record.fileSize = integerIn(item["size"]);
    }
    return record;
}

}  // namespace

std::unique_ptr<VXCloud> VXCloud_GoogleDrive::make(const CloudContext& context) {
    const OAuthClient client = oauthClient(context.parameters);
    if (client.clientID.isEmpty() || client.keychainItemName.isEmpty()) return nullptr;
    return std::make_unique<VXCloud_GoogleDrive>(context);
}

// The base class is built first, so session() is ready when items_ takes a reference to it.
VXCloud_GoogleDrive::VXCloud_GoogleDrive(const CloudContext& context)
    : WebCloud(context, oauthClient(context.parameters)),
      api_(context.parameters.endpoint(kGoogleDriveAddress, "https://www.googleapis.com/drive/v3/")),
      uploadUrl_(context.parameters.endpoint(kGoogleDriveAddress, "https://www.googleapis.com/upload/drive/v3/files")),
      items_(session(), api_ + "files") {}

Task<VXCloudAccountInfo> VXCloud_GoogleDrive::loadAccountInfo() {
    // Drive refuses this call unless the wanted fields are named.
    const HttpRequest request("GET", api_ + "about?fields=*");
    const QJsonObject about = co_await session().fetchJson(request);
    co_return VXCloudAccountInfo{.cloudClassName = cloudClassName(CloudClass::GoogleDrive),
                                 .displayName = about["user"]["displayName"].toString(),
                                 .userID = session().email(),
                                 .totalBytes = integerIn(about["storageQuota"]["limit"]),
                                 .usedBytes = integerIn(about["storageQuota"]["usage"]),
                                 .rawData = about};
}

// Makes every missing folder along the path.
Task<VXCloudMetadata> VXCloud_GoogleDrive::createFolder(QString path) {
    // Walks down from the root, looks each level up afresh and makes those that are missing. If
    // only /a exists, then /a/b/c finds /a, makes b in it and then c in the new b. The record
    // describes the last folder made.
    const QStringList names = pathComponents(path);
    if (names.isEmpty()) co_return itemRecord({}, path);

    QJsonObject created;
    QString level = "/";
    for (const QString& name : names) {
        // The new level is worked out from the old one before the exchange, so parentLevel keeps
        // the folder in which this name belongs.
        const QString parentLevel = std::exchange(level, childPath(level, name));
        const Result<QJsonArray> existing = co_await items_.filesForPathComponents(pathComponents(level)).outcome();
        if (!existing)
            co_return error(VXCloudErrorFolderCheckFailed, "Check if a folder exists fail", existing.error());
        // Anything of that name counts as existing, a file or several items included. If a deeper
        // level is still missing, onlyItemAt below refuses such a parent.
        if (!existing->isEmpty()) continue;

        const QJsonObject parent = co_await items_.onlyItemAt(parentLevel, kParentOfNewFolder);
        QJsonObject folder = newItem(name, parent);
        folder["mimeType"] = kDriveFolderType;
        const HttpRequest request("POST", api_ + "files", folder);
        created = co_await session().fetchJson(request);
    }
    // Nothing was made, so the whole path was there already; that is a failure here, not a
    // success.
    if (created.isEmpty()) co_return error(VXCloudErrorAlreadyExists, "Folder already exist");
    co_return itemRecord(created, path);
}

// The record of an item; for a folder, with its contents.
Task<VXCloudMetadata> VXCloud_GoogleDrive::listedRecord(QJsonObject item, QString path) {
    VXCloudMetadata record = itemRecord(item, path);
    if (!record.isDirectory) co_return record;
    // Children are found by the folder's identifier, so its path need not be walked again.
    const QJsonArray unsorted = co_await items_.childrenOf(record.uniqueID);
    const QJsonArray children = sortedByName(unsorted);
    record.rawData[VXCloud_GoogleDriveRawDataKey_FileList] = children;
    // Paths follow the sorted order of the raw list. Children that share a name give the same path
    // more than once.
    for (const QJsonValue child : children) record.contents << childPath(path, child["name"].toString());
    co_return record;
}

Task<VXCloudMetadata> VXCloud_GoogleDrive::loadMetadata(QString path) {
    const QJsonObject item = co_await items_.onlyItemAt(path, kItemToList);
    co_return co_await listedRecord(item, path);
}

// Only a file can be the source, as Drive does not copy folders. For a copy to /b/x.txt, the
// folder /b must exist and x.txt becomes the new name. Whether /b already holds an x.txt is not
// looked up, and Drive allows both.
Task<VXCloudPlacedItem> VXCloud_GoogleDrive::copyFrom(QString fromPath, QString toPath) {
    const QJsonObject source = co_await items_.onlyItemAt(fromPath, kCopySource);
    const QJsonObject folder = co_await items_.onlyItemAt(parentPath(toPath), kCopyDestination);
    const HttpRequest request("POST", urlOf(source) + "/copy", newItem(lastComponent(toPath), folder));
    const QJsonObject copy = co_await session().fetchJson(request);
    co_return VXCloudPlacedItem{fromPath, itemRecord(copy, toPath)};
}

Task<VXCloudPlacedItem> VXCloud_GoogleDrive::moveFrom(QString fromPath, QString toPath) {
    const QJsonObject source = co_await items_.onlyItemAt(fromPath, kItemToChange);
    const QJsonObject folder = co_await items_.onlyItemAt(parentPath(toPath), kMoveDestination);
    QStringList oldParents = source["parents"].toVariant().toStringList();
    // For a rename within one folder, the new parent is also an old one. Left in the list, its
    // identifier would be both added and removed by the same request.
    oldParents.removeAll(folder["id"].toString());
    const Fields parents{{"addParents", folder["id"].toString()}, {"removeParents", oldParents.join(',')}};
    // One request changes both parent and name, so the item is never seen moved but not yet
    // renamed.
    const HttpRequest request("PATCH", withQuery(urlOf(source), parents), {{"name", lastComponent(toPath)}});
    const QJsonObject moved = co_await session().fetchJson(request);
    // A moved folder is listed again for its contents. If that fails, the task fails although the
    // move has been made.
    const VXCloudMetadata record = co_await listedRecord(moved, toPath);
    co_return VXCloudPlacedItem{fromPath, record};
}

// Drive deletes for good here, bypassing the trash, and a folder goes with what it holds. A path
// that leads to several items is refused before anything is deleted.
Task<QString> VXCloud_GoogleDrive::deletePath(QString path) {
    const QJsonObject item = co_await items_.onlyItemAt(path, kItemToChange);
    const HttpRequest request("DELETE", urlOf(item));
    co_await session().send(request);
    co_return path;
}

Task<QString> VXCloud_GoogleDrive::sharedlinkFile(QString path) {
    const QJsonObject file = co_await items_.onlyItemAt(path, kFileToShare);
    // Read before the permission is granted, so that a file without a download link, such as a
    // Google document, is not opened to everyone for nothing.
    const QString link = file["webContentLink"].toString();
    if (link.isEmpty()) co_return operationFailed(kOperationDomain);
    const HttpRequest request("POST", urlOf(file) + "/permissions", {{"type", "anyone"}, {"role", "reader"}});
    co_await session().send(request);
    co_return link;
}

// An identifier takes precedence: the path is then not looked at, which spares the walk and
// reaches one file among several of the same name.
Task<QJsonObject> VXCloud_GoogleDrive::fileToLoad(QString path, QString fileID) {
    if (fileID.isEmpty()) co_return co_await items_.onlyItemAt(path, kFileToLoad);
    const Result<QJsonObject> item = co_await items_.fileForIdentifier(fileID).outcome();
    // Only a 404 is turned into the code that a lookup by path would give, with the refusal kept
    // as its cause; other failures pass through unchanged below.
    if (!item && httpStatus(item.error()) == 404) co_return error(VXCloudErrorNotFound, "File not found", item.error());
    if (item && isDriveFolder(*item)) co_return parameterInvalidity(kOperationDomain);
    co_return item;
}

Task<QString> VXCloud_GoogleDrive::loadFile(QString path, QString fileID, QString intoPath, qint64 /*knownSize*/,
                                            CloudProgress progress) {
    const QJsonObject file = co_await fileToLoad(path, fileID);
    const HttpRequest request("GET", urlOf(file) + "?alt=media");
    // Taken from the item just fetched rather than from the caller. It is empty when Drive reports
    // no size.
    const std::optional<qint64> size = integerIn(file["size"]);
    co_await download(session(), request, intoPath, size, progress);
    co_return intoPath;
}

// Drive offers one size.
Task<QString> VXCloud_GoogleDrive::loadThumbnail(QString path, VXCloudThumbnailSize /*size*/, QString intoPath) {
    const QJsonObject file = co_await items_.onlyItemAt(path, kFileToPreview);
    // The link is used as Drive gave it, from an item fetched for this call, since such links
    // expire after a while.
    if (!file.contains("thumbnailLink")) co_return operationFailed(kOperationDomain);
    const HttpRequest request("GET", file["thumbnailLink"].toString());
    co_await downloadThumbnail(session(), request, intoPath);
    co_return intoPath;
}

// Drive takes the description first, and answers where to send the bytes.
Task<QJsonObject> VXCloud_GoogleDrive::sendFile(FilePart file, QJsonObject item, CloudProgress progress) {
    // Judged by the extension of the local file, without reading its contents. A file with no
    // known extension gets Qt's default type; that is left out of the description, so that Drive
    // can work out the type itself.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(file.path, QMimeDatabase::MatchExtension);
    if (!type.isDefault()) item["mimeType"] = type.name();
    const HttpRequest announcement("POST", uploadUrl_ + "?uploadType=resumable", item);
    const HttpResponse accepted = co_await session().send(announcement);

    // The location is already percent-encoded, and must be taken as it stands so that it is not
    // encoded again. It belongs to this one upload.
    HttpRequest request("PUT", QUrl::fromEncoded(accepted.headers["location"]));
    request.headers["Content-Type"] = type.name().toLatin1();
    request.file = file;
    request.onSent = uploadProgress(progress, file, file.length);
    // The answer to the last byte describes the finished item, and becomes the record in
    // uploadFile.
    co_return co_await session().fetchJson(request);
}

Task<VXCloudPlacedItem> VXCloud_GoogleDrive::uploadFile(QString fileName, QString toPath, QString fromPath,
                                                        CloudProgress progress) {
    // The local file is examined before any request, so an unreadable one costs no traffic and
    // leaves nothing on Drive.
    const Result<FilePart> file = FilePart::whole(fromPath);
    if (!file) co_return fail(file.error());
    const QJsonObject folder = co_await items_.onlyItemAt(toPath, kUploadDestination);
    const Result<QJsonObject> item = co_await sendFile(*file, newItem(fileName, folder), progress).outcome();
    // Drive also answers 403 to a missing right and to too many requests.
    if (!item && httpStatus(item.error()) == 403 && answerMentions(item.error(), "storageQuotaExceeded"))
        co_return error(VXCloudErrorSpaceNotEnough, "SpaceNotEnough");
    if (!item) co_return fail(item.error());
    // An item that already has this name is neither sought nor replaced; the upload becomes
    // another one beside it.
    const QString path = childPath(toPath, fileName);
    co_return VXCloudPlacedItem{path, itemRecord(*item, path)};
}

}  // namespace pg
