/*
 * Turns paths into Google Drive items by walking down from the root, one query per parent and
 * name. The walk keeps all matches at each level, and onlyItemAt then insists on a single one of
 * the wanted kind. Listings are gathered page by page, and a failed request ends the whole lookup.
 */
#include "cloud/google_drive/drive_items.h"

#include "cloud/errors.h"
#include "cloud/remote_path.h"
#include "cloud/web/listing_pages.h"
#include "cloud/web/web_cloud.h"

namespace pg::cloud {
namespace {

// A text as a literal of Drive's query language.
QString quoted(QString text) {
    // Backslashes are doubled first; otherwise those added before the quotes would be doubled too,
    // and the quote would end the literal. The name it's becomes 'it\'s'.
    return '\'' + text.replace('\\', "\\\\").replace('\'', "\\'") + '\'';
}

}  // namespace

Task<QJsonObject> DriveItems::fileForIdentifier(QString identifier) {
    return session_.fetchJson({"GET", withQuery(urlOf(identifier), {{"fields", "*"}})});
}

Task<QJsonArray> DriveItems::childrenOf(QString folderIdentifier, std::optional<QString> name) {
    QString condition = "trashed=false and " + quoted(folderIdentifier) + " in parents";
    if (name) condition += " and name=" + quoted(*name);

    QJsonArray children;
    QString pageToken;
    ListingPages pages;
    do {
        if (const Status next = pages.follow(pageToken); !next) co_return fail(next.error());
        Fields query{{"q", condition}};
        // A search by name yields items that callers go on to use, with their parents, links and
        // sizes, so it asks for all fields.
        if (name) query.emplaceBack("fields", "*");
        if (!pageToken.isEmpty()) query.emplaceBack("pageToken", pageToken);
        const HttpRequest request("GET", withQuery(filesUrl_, query));
        const QJsonObject page = co_await session_.fetchJson(request);
        appendAll(children, page["files"]);
        pageToken = page["nextPageToken"].toString();
    } while (!pageToken.isEmpty());
    co_return children;
}

// No names lead to the root itself. With two folders "a" that each hold a "b", the names a, b give
// two items.
Task<QJsonArray> DriveItems::filesForPathComponents(QStringList names) {
    const QJsonObject root = co_await fileForIdentifier("root");
    QJsonArray found;
    found.append(root);
    for (const QString& name : names) {
        const QJsonArray parents = std::exchange(found, {});
        for (const QJsonValue parent : parents) {
            const QJsonArray matches = co_await childrenOf(parent["id"].toString(), name);
            appendAll(found, matches);
        }
    }
    co_return found;
}

Task<QJsonObject> DriveItems::onlyItemAt(QString path, Sought sought) {
    // The number is checked before the kind, so a file and a folder of the same name count as
    // several even when only a folder is sought.
    const QJsonArray found = co_await filesForPathComponents(pathComponents(path));
    if (found.isEmpty()) co_return error(VXCloudErrorNotFound, sought.whenNone);
    if (found.size() > 1) co_return error(VXCloudErrorMoreThanOne, sought.whenSeveral);
    const QJsonObject item = found.first().toObject();
    if (sought.kind != Kind::Any && isDriveFolder(item) != (sought.kind == Kind::Folder))
        co_return parameterInvalidity(kOperationDomain);
    co_return item;
}

}  // namespace pg::cloud
