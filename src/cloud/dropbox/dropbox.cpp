#include "cloud/dropbox/dropbox.h"

#include <QJsonDocument>
#include <QUrlQuery>

#include "cloud/errors.h"
#include "cloud/remote_path.h"
#include "cloud/web/download.h"
#include "cloud/web/listing_pages.h"

namespace pg {
namespace {

using namespace cloud;

// The most that Dropbox takes in one request.
constexpr qint64 kUploadPieceLength = 150 << 20;

OAuthClient oauthClient(const CloudParameters& parameters) {
    return {.authorizationUrl = parameters.endpoint(kDropboxAddress, "https://www.dropbox.com/oauth2/authorize"),
            .tokenUrl = parameters.endpoint(kDropboxAddress, "https://api.dropboxapi.com/oauth2/token"),
            .clientID = parameters.text(kDropboxAppKey),
            .authorizationFields = {{"token_access_type", "offline"}},
            .keychainItemName = cloudClassName(CloudClass::Dropbox),
            .apiUrls = {parameters.endpoint(kDropboxAddress, "https://api.dropboxapi.com/2/"),
                        parameters.endpoint(kDropboxAddress, "https://content.dropboxapi.com/2/")}};
}

// Dropbox calls the root "".
QJsonObject pathArgument(const QString& path) {
    const QStringList names = pathComponents(path);
    return {{"path", names.isEmpty() ? QString() : '/' + names.join('/')}};
}

// JSON that is fit for a header.
QByteArray asciiJson(const QJsonObject& object) {
    QByteArray ascii;
    for (const QChar character : QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact))) {
        if (character.unicode() < 0x7f)
            ascii += character.toLatin1();
        else
            ascii += "\\u" + QByteArray::number(character.unicode(), 16).rightJustified(4, '0');
    }
    return ascii;
}

// Nearly every refusal has the status 409, and its cause in the body.
Failure convertErrorFromSystemError(const Error& failure, const QString& notFoundReason = "File not found") {
    const int status = httpStatus(failure);
    const auto says = [&](std::string_view cause) { return status == 409 && answerMentions(failure, cause); };
    if (status == 404 || says("not_found")) return error(VXCloudErrorNotFound, notFoundReason, failure);
    if (says("conflict") || says("duplicated_or_nested_paths"))
        return error(VXCloudErrorAlreadyExists, "PathAlreadyExist", failure);
    if (says("insufficient_space")) return error(VXCloudErrorSpaceNotEnough, "SpaceNotEnough", failure);
    if (status == 0 || failure.data.value_or("").empty()) return fail(failure);
    return error(status, summaryOf(QByteArray::fromStdString(*failure.data)), failure);
}

VXCloudMetadata entryRecord(const QJsonObject& entry) {
    return {.cloudClassName = cloudClassName(CloudClass::Dropbox),
            .path = entry["path_display"].toString(),
            .lastModifiedDate = dateIn(entry["server_modified"]),
            .uniqueID = entry["id"].toString(),
            .fileHash = entry["rev"].toString(),
            .fileName = entry["name"].toString(),
            .fileSize = integerIn(entry["size"]),
            .isDirectory = entry[".tag"] == "folder",
            .rawData = entry};
}

const char* thumbnailSizeName(VXCloudThumbnailSize size) {
    if (size >= VXCloudThumbnailSize::Large) return "w128h128";
    return size == VXCloudThumbnailSize::Medium ? "w64h64" : "w32h32";
}

}  // namespace

std::unique_ptr<VXCloud> VXCloud_Dropbox::make(const CloudContext& context) {
    if (context.parameters.text(kDropboxAppKey).isEmpty() || context.parameters.text(kDropboxAppSecret).isEmpty())
        return nullptr;
    return std::make_unique<VXCloud_Dropbox>(context);
}

VXCloud_Dropbox::VXCloud_Dropbox(const CloudContext& context)
    : WebCloud(context, oauthClient(context.parameters)),
      api_(context.parameters.endpoint(kDropboxAddress, "https://api.dropboxapi.com/2/")),
      contentApi_(context.parameters.endpoint(kDropboxAddress, "https://content.dropboxapi.com/2/")) {}

Task<QJsonObject> VXCloud_Dropbox::call(QString route, QJsonObject arguments) {
    HttpRequest request("POST", api_ + route, arguments);
    if (arguments.isEmpty()) request.body = "null";
    const Result<QJsonObject> answer = co_await session().fetchJson(request).outcome();
    if (!answer) co_return convertErrorFromSystemError(answer.error());
    co_return answer;
}

HttpRequest VXCloud_Dropbox::contentRequest(const QString& route, const QJsonObject& arguments) const {
    HttpRequest request("POST", contentApi_ + route);
    request.headers["Dropbox-API-Arg"] = asciiJson(arguments);
    request.headers["Content-Type"] = "application/octet-stream";
    return request;
}

Task<VXCloudAccountInfo> VXCloud_Dropbox::loadAccountInfo() {
    const QJsonObject account = co_await call("users/get_current_account", QJsonObject());
    const QJsonObject usage = co_await call("users/get_space_usage", QJsonObject());
    co_return VXCloudAccountInfo{.cloudClassName = cloudClassName(CloudClass::Dropbox),
                                 .displayName = account["name"]["display_name"].toString(),
                                 .userID = account["account_id"].toString(),
                                 .totalBytes = integerIn(usage["allocation"]["allocated"]),
                                 .usedBytes = integerIn(usage["used"]),
                                 .rawData = account};
}

Task<VXCloudMetadata> VXCloud_Dropbox::createFolder(QString path) {
    const QJsonObject answer = co_await call("files/create_folder_v2", pathArgument(path));
    VXCloudMetadata folder = entryRecord(answer["metadata"].toObject());
    folder.isDirectory = true;
    co_return folder;
}

Task<VXCloudMetadata> VXCloud_Dropbox::loadMetadata(QString path) {
    QJsonObject page = co_await call("files/list_folder", pathArgument(path));
    QJsonArray entries = page.value("entries").toArray();
    ListingPages pages;
    while (page.value("has_more").toBool()) {
        const QJsonObject cursor{{"cursor", page.value("cursor")}};
        if (const Status next = pages.follow(page.value("cursor").toString()); !next) co_return fail(next.error());
        page = co_await call("files/list_folder/continue", cursor);
        appendAll(entries, page.value("entries"));
    }
    entries = sortedByName(entries);
    page["entries"] = entries;

    VXCloudMetadata folder{
        .cloudClassName = cloudClassName(CloudClass::Dropbox), .path = path, .isDirectory = true, .rawData = page};
    for (const QJsonValue entry : entries) folder.contents << entry["path_display"].toString();
    co_return folder;
}

Task<VXCloudPlacedItem> VXCloud_Dropbox::relocate(QString route, QString fromPath, QString toPath) {
    const QJsonObject paths{{"from_path", fromPath}, {"to_path", toPath}};
    const QJsonObject answer = co_await call(route, paths);
    co_return VXCloudPlacedItem{fromPath, entryRecord(answer["metadata"].toObject())};
}

Task<VXCloudPlacedItem> VXCloud_Dropbox::copyFrom(QString fromPath, QString toPath) {
    return relocate("files/copy_v2", fromPath, toPath);
}

Task<VXCloudPlacedItem> VXCloud_Dropbox::moveFrom(QString fromPath, QString toPath) {
    return relocate("files/move_v2", fromPath, toPath);
}

Task<QString> VXCloud_Dropbox::deletePath(QString path) {
    co_await call("files/delete_v2", pathArgument(path));
    co_return path;
}

Task<QString> VXCloud_Dropbox::sharedlinkFile(QString path) {
    const QJsonObject answer = co_await call("sharing/create_shared_link_with_settings", pathArgument(path));
    QUrl link(answer["url"].toString());
    if (link.isEmpty()) co_return operationFailed(kOperationDomain);
    // With "dl=1" the link leads to the file itself, not to a page about it.
    QUrlQuery query(link);
    query.removeAllQueryItems("dl");
    query.addQueryItem("dl", "1");
    link.setQuery(query);
    co_return link.toString(QUrl::FullyEncoded);
}

Task<QString> VXCloud_Dropbox::loadFile(QString path, QString /*fileID*/, QString intoPath, qint64 knownSize,
                                        CloudProgress progress) {
    const QString notFound = "Deleted file path not found";
    std::optional<qint64> size;
    if (knownSize > 0) {
        size = knownSize;
    } else {
        const HttpRequest lookUp("POST", api_ + "files/get_metadata", pathArgument(path));
        const Result<QJsonObject> entry = co_await session().fetchJson(lookUp).outcome();
        if (!entry) co_return convertErrorFromSystemError(entry.error(), notFound);
        size = integerIn(entry->value("size"));
    }
    // The service would refuse to send a folder, and say so as it says of a path that is not there.
    if (!size) co_return error(VXCloudErrorNotFound, notFound);

    const HttpRequest request = contentRequest("files/download", pathArgument(path));
    const Status loaded = co_await download(session(), request, intoPath, size, progress).outcome();
    if (!loaded) co_return convertErrorFromSystemError(loaded.error(), notFound);
    co_return intoPath;
}

Task<QString> VXCloud_Dropbox::loadThumbnail(QString path, VXCloudThumbnailSize size, QString intoPath) {
    const QJsonObject arguments{{"path", path},
                                {"format", path.endsWith(".png") ? "png" : "jpeg"},
                                {"size", thumbnailSizeName(size)},
                                {"mode", "fitone_bestfit"}};
    const HttpRequest request = contentRequest("files/get_thumbnail", arguments);
    const Status loaded = co_await downloadThumbnail(session(), request, intoPath).outcome();
    if (!loaded) co_return convertErrorFromSystemError(loaded.error());
    co_return intoPath;
}

// Answers the new file's entry. A file too large for one request goes in the pieces of an upload session.
Task<QJsonObject> VXCloud_Dropbox::sendFile(FilePart file, QString path, CloudProgress progress) {
    const auto pieceAt = [&](qint64 offset, const QString& route, const QJsonObject& arguments) {
        HttpRequest request = contentRequest(route, arguments);
        request.file = FilePart{file.path, offset, std::min(kUploadPieceLength, file.length - offset)};
        request.onSent = uploadProgress(progress, *request.file, file.length);
        return request;
    };
    if (file.length <= kUploadPieceLength) {
        const HttpRequest whole = pieceAt(0, "files/upload", pathArgument(path));
        co_return co_await session().fetchJson(whole);
    }

    const HttpRequest first = pieceAt(0, "files/upload_session/start", {});
    const QJsonObject started = co_await session().fetchJson(first);
    const auto cursorAt = [&](qint64 offset) {
        return QJsonObject{{"session_id", started["session_id"]}, {"offset", offset}};
    };
    qint64 offset = kUploadPieceLength;
    for (; file.length - offset > kUploadPieceLength; offset += kUploadPieceLength) {
        const HttpRequest next = pieceAt(offset, "files/upload_session/append_v2", {{"cursor", cursorAt(offset)}});
        co_await session().send(next);
    }
    const HttpRequest last =
        pieceAt(offset, "files/upload_session/finish", {{"cursor", cursorAt(offset)}, {"commit", pathArgument(path)}});
    co_return co_await session().fetchJson(last);
}

Task<VXCloudPlacedItem> VXCloud_Dropbox::uploadFile(QString fileName, QString toPath, QString fromPath,
                                                    CloudProgress progress) {
    const Result<FilePart> file = FilePart::whole(fromPath);
    if (!file) co_return fail(file.error());
    const QString path = childPath(toPath, fileName);
    const Result<QJsonObject> entry = co_await sendFile(*file, path, progress).outcome();
    if (!entry) co_return convertErrorFromSystemError(entry.error());
    co_return VXCloudPlacedItem{path, entryRecord(*entry)};
}

}  // namespace pg
