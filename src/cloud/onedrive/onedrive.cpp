/*
 * Turns requests on remote paths into HTTP calls and the JSON that comes back into records. Most
 * methods build a URL with urlOf, send it through call, which gives some HTTP failures this
 * layer's own codes, and read the answer with itemRecord. A failure in call ends the awaiting
 * method too, so the lines after it may count on an answer. A copy needs more steps: it is
 * accepted first, then watched until it is done, and only then looked up. Apart from the session,
 * the methods share only drive_ and the parameters, neither of which they change.
 */
#include "cloud/onedrive/onedrive.h"

#include <QDeadlineTimer>
#include <QTimer>

#include "cloud/errors.h"
#include "cloud/remote_path.h"
#include "cloud/web/download.h"
#include "cloud/web/listing_pages.h"

namespace pg {
namespace {

using namespace cloud;
using namespace std::chrono_literals;

// Counts as success in waitForCopy, which turns redirects off so that this status stays visible.
constexpr int kSeeOther = 303;

// All three URLs go through endpoint under the same key, so one configured address moves sign-in,
// token and API together. The API URL repeats the one that the constructor gives drive_; change
// both or neither.
OAuthClient oauthClient(const CloudParameters& parameters) {
    return {.authorizationUrl = parameters.endpoint(kOneDriveAddress, "https://login.live.com/oauth20_authorize.srf"),
            .tokenUrl = parameters.endpoint(kOneDriveAddress, "https://login.live.com/oauth20_token.srf"),
            .clientID = parameters.text(kOneDriveAppKey),
            .authorizationFields = {{"scope", "onedrive.readwrite onedrive.appfolder offline_access"}},
            .keychainItemName = cloudClassName(CloudClass::OneDrive),
            .apiUrls = {parameters.endpoint(kOneDriveAddress, "https://api.onedrive.com/v1.0/drive")},
            .canceledReason = "取消登入"};
}

// Any other failure, a 401 for instance, passes through as it came. The original failure goes
// along as the last argument.
Failure converted(const Error& failure) {
    switch (httpStatus(failure)) {
        case 404: return error(VXCloudErrorNotFound, "File not found", failure);
        case 409: return error(VXCloudErrorAlreadyExists, "PathAlreadyExist", failure);
        case 507: return error(VXCloudErrorSpaceNotEnough, "SpaceNotEnough", failure);
        default: return fail(failure);
    }
}

// The fields that put an item at this path.
QJsonObject placeAt(const QString& path) {
    // "/A/b.txt" gives the parent "/drive/root:/A" and the name "b.txt"; "/b.txt" gives
    // "/drive/root", without the colon. The names are not escaped here, because they travel in a
    // JSON body and not in a URL.
    const QString folder = parentPath(path);
    const QJsonObject parent{{"path", folder == "/" ? QString("/drive/root") : "/drive/root:" + folder}};
    return {{"parentReference", parent}, {"name", lastComponent(path)}};
}

// A field that the answer lacks reads as undefined and becomes an empty string. A folder is known
// by the presence of "folder", since its value may be an empty object.
VXCloudMetadata itemRecord(const QJsonObject& item) {
    return {.cloudClassName = cloudClassName(CloudClass::OneDrive),
            .path = item["parentReference"]["path"].toString(),
            .lastModifiedDate = dateIn(item["lastModifiedDateTime"]),
            .uniqueID = item["id"].toString(),
            .fileHash = item["file"]["hashes"]["crc32Hash"].toString(),
            .fileName = item["name"].toString(),
            .fileSize = integerIn(item["size"]),
            .thumbnailExists = item.contains("thumbnails"),
            .isDirectory = item.contains("folder")};
}

// Suspends the task and leaves the event loop free. If the task is destroyed meanwhile, its Answer
// goes with it, and the timer's late call does nothing.
Task<void> pause(std::chrono::milliseconds time) {
    Answer<bool> over;
    QTimer::singleShot(time, [give = over.giver()] { give(true); });
    co_await over;
    co_return Status();
}

}  // namespace

std::unique_ptr<VXCloud> VXCloud_OneDrive::make(const CloudContext& context) {
    if (context.parameters.text(kOneDriveAppKey).isEmpty()) return nullptr;
    return std::make_unique<VXCloud_OneDrive>(context);
}

// Keeps a reference to the parameters, which must therefore outlive this object. drive_ is worked
// out once, so a later change of address does not reach it, while the timeout is read anew for
// each copy.
VXCloud_OneDrive::VXCloud_OneDrive(const CloudContext& context)
    : WebCloud(context, oauthClient(context.parameters)),
      parameters_(context.parameters),
      drive_(context.parameters.endpoint(kOneDriveAddress, "https://api.onedrive.com/v1.0/drive")) {}

// Each name is escaped by itself, so that the slashes between names survive. "/A/b.txt" with
// "content" ends in "/root:/A/b.txt:/content", where the second colon closes the path; "/" with
// "children" ends in "/root/children".
QString VXCloud_OneDrive::urlOf(const QString& path, const QString& action) const {
    QString names;
    for (const QString& name : pathComponents(path)) names += '/' + escaped(name);
    const QString item = names.isEmpty() ? drive_ + "/root" : drive_ + "/root:" + names + ':';
    return action.isEmpty() ? item : item + '/' + action;
}

// Answers an empty object for an answer without a body.
Task<QJsonObject> VXCloud_OneDrive::call(HttpRequest request) {
    // Taking the outcome keeps a failure from ending this task before it can be converted.
    const Result<HttpResponse> response = co_await session().send(request).outcome();
    if (!response) co_return converted(response.error());
    // An empty body is not JSON, so it must not reach the parser. Deletion relies on this.
    if (response->status == 204) co_return QJsonObject();
    co_return response->json();
}

Task<VXCloudAccountInfo> VXCloud_OneDrive::loadAccountInfo() {
    const HttpRequest request("GET", drive_);
    const QJsonObject drive = co_await call(request);
    const QJsonValue user = drive["owner"]["user"];
    // The email serves as userID, and the id stands in only when the email is missing or not a
    // string.
    co_return VXCloudAccountInfo{.cloudClassName = cloudClassName(CloudClass::OneDrive),
                                 .displayName = user["displayName"].toString(),
                                 .userID = user["email"].toString(user["id"].toString()),
                                 .totalBytes = integerIn(drive["quota"]["total"]),
                                 .usedBytes = integerIn(drive["quota"]["used"]),
                                 .rawData = drive};
}

Task<VXCloudMetadata> VXCloud_OneDrive::createFolder(QString path) {
    // The root has no name to create, so it is refused before anything is sent.
    if (!isItemPath(path)) co_return parameterInvalidity(kOperationDomain);
    // With "fail", a name already taken is answered with 409, which call turns into
    // VXCloudErrorAlreadyExists, instead of replacing or renaming anything.
    const HttpRequest request(
        "POST", urlOf(parentPath(path), "children"),
        {{"name", lastComponent(path)}, {"folder", QJsonObject()}, {"@name.conflictBehavior", "fail"}});
    const QJsonObject folder = co_await call(request);
    co_return itemRecord(folder);
}

// The files of a folder, without its folders.
Task<QStringList> VXCloud_OneDrive::subPathsWithItemID(QString identifier, QString parentPath) {
    // Gathers the names page by page. An error on a later page ends the whole listing, so a caller
    // never gets part of one.
    QStringList paths;
    QString pageUrl = drive_ + "/items/" + escaped(identifier) + "/children";
    ListingPages pages;
    while (!pageUrl.isEmpty()) {
        if (const Status next = pages.follow(pageUrl); !next) co_return fail(next.error());
        const HttpRequest request("GET", pageUrl);
        // The token goes to no other host, whatever a page says.
        if (request.url.authority() != QUrl(drive_).authority()) co_return operationFailed(kOperationDomain);
        const QJsonObject page = co_await call(request);
        const QJsonArray children = page["value"].toArray();
        for (const QJsonValue child : children) {
            if (child["folder"].isUndefined()) paths << childPath(parentPath, child["name"].toString());
        }
        // The last page has no next link, which reads as an empty string and ends the loop.
        pageUrl = page["@odata.nextLink"].toString();
    }
    co_return paths;
}

Task<VXCloudMetadata> VXCloud_OneDrive::loadMetadata(QString path) {
    const HttpRequest request("GET", urlOf(path));
    const QJsonObject item = co_await call(request);
    VXCloudMetadata record = itemRecord(item);
    // Only a folder costs further requests. If its listing fails, the whole method fails, and the
    // record already read is lost.
    if (record.isDirectory) record.contents = co_await subPathsWithItemID(record.uniqueID, path);
    co_return record;
}

// OneDrive copies in its own time, and tells how far it is only when asked. A copy that stops advancing has failed.
Task<void> VXCloud_OneDrive::waitForCopy(QUrl monitor) {
    HttpRequest request("GET", monitor);
    request.followsRedirects = false;
    // Limits the time without progress, not the whole copy: each higher percentage starts it
    // afresh. With 30 seconds, a copy stuck at 40 percent is given up about 30 seconds after it
    // got there.
    QDeadlineTimer deadline(parameters_.timeout());
    double reached = 0;
    // The waits run 50, 100, 200 and so on to 1600 ms, then stay at 2000 ms, so small copies end
    // quickly and long ones are asked about seldom.
    for (std::chrono::milliseconds wait = 50ms; !deadline.hasExpired(); wait = std::min(2 * wait, 2000ms)) {
        // Sent by the HTTP client beneath the session. A failure in transport ends the wait at
        // once.
        const HttpResponse response = co_await session().http().send(request);
        // A body that is not a JSON object counts as no news, and the polling goes on.
        const QJsonObject job = response.json().value_or(QJsonObject());
        if (response.status == kSeeOther || job["status"] == "completed") co_return Status();
        if (job["status"] == "failed") co_return operationFailed(kOperationDomain);
        if (const double percentage = job["percentageComplete"].toDouble(); percentage > reached) {
            reached = percentage;
            deadline.setRemainingTime(parameters_.timeout());
        }
        co_await pause(wait);
    }
    co_return timedOut();
}

Task<VXCloudPlacedItem> VXCloud_OneDrive::copyFrom(QString fromPath, QString toPath) {
    HttpRequest request("POST", urlOf(fromPath, "action.copy"), placeAt(toPath));
    request.headers["Prefer"] = "respond-async";
    const Result<HttpResponse> accepted = co_await session().send(request).outcome();
    if (!accepted) co_return converted(accepted.error());
    // The header holds a URL that is already percent-encoded, so it is parsed as such. The look-up
    // below must wait for this, since the item may not exist at toPath before.
    co_await waitForCopy(QUrl::fromEncoded(accepted->headers["location"]));
    const HttpRequest lookUp("GET", urlOf(toPath));
    const QJsonObject copy = co_await call(lookUp);
    co_return VXCloudPlacedItem{fromPath.mid(1), itemRecord(copy)};
}

Task<VXCloudPlacedItem> VXCloud_OneDrive::moveFrom(QString fromPath, QString toPath) {
    // New parent and new name go in one request, so this renames as well as moves. The answer is
    // the moved item, and no look-up is needed.
    const HttpRequest request("PATCH", urlOf(fromPath), placeAt(toPath));
    const QJsonObject moved = co_await call(request);
    co_return VXCloudPlacedItem{fromPath.mid(1), itemRecord(moved)};
}

Task<QString> VXCloud_OneDrive::deletePath(QString path) {
    const HttpRequest request("DELETE", urlOf(path));
    // The answer is dropped; awaiting it still matters, because a failure must end this method.
    co_await call(request);
    co_return path.mid(1);
}

Task<QString> VXCloud_OneDrive::sharedlinkFile(QString path) {
    const HttpRequest request("POST", urlOf(path, "action.createLink"), {{"type", "view"}});
    const QJsonObject permission = co_await call(request);
    const QString link = permission["link"]["webUrl"].toString();
    // An answer that succeeds but carries no link is reported as a failure, so callers never
    // receive an empty one.
    if (link.isEmpty()) co_return operationFailed(kOperationDomain);
    co_return link;
}

Task<QString> VXCloud_OneDrive::loadFile(QString path, QString /*fileID*/, QString intoPath, qint64 /*knownSize*/,
                                         CloudProgress) {
    const HttpRequest request("GET", urlOf(path, "content"));
    // Goes around call because the body belongs in a file, and so has to convert the failure
    // itself.
    const Status loaded = co_await download(session(), request, intoPath).outcome();
    if (!loaded) co_return converted(loaded.error());
    co_return intoPath;
}

Task<QString> VXCloud_OneDrive::loadThumbnail(QString path, VXCloudThumbnailSize /*size*/, QString /*intoPath*/) {
    // Answers the URL of the image, not a local path; nothing is written to intoPath. Without
    // thumbnails the chain of look-ups ends in an empty string.
    const HttpRequest request("GET", withQuery(urlOf(path), {{"expand", "thumbnails(select=source)"}}));
    const QJsonObject item = co_await call(request);
    const QString url = item["thumbnails"][0]["source"]["url"].toString();
    if (url.isEmpty()) co_return error(VXCloudErrorNoThumbnail, "No Thumbnails for this item");
    co_return url;
}

Task<VXCloudPlacedItem> VXCloud_OneDrive::uploadFile(QString fileName, QString toPath, QString fromPath,
                                                     CloudProgress) {
    // Comes first, so that an unreadable local file fails before any request is made. The file
    // then goes up whole, in one PUT.
    const Result<FilePart> file = FilePart::whole(fromPath);
    if (!file) co_return fail(file.error());
    HttpRequest request("PUT", urlOf(childPath(toPath, fileName), "content"));
    request.headers["Content-Type"] = "application/octet-stream";
    request.file = *file;
    const QJsonObject item = co_await call(request);
    const VXCloudMetadata record = itemRecord(item);
    co_return VXCloudPlacedItem{record.path, record};
}

}  // namespace pg
