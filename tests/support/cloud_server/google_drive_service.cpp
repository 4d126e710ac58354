/*
 * Answers Drive v3 requests out of the account's file tree. Once the token has been checked, serve
 * hands uploads to their own method and splits other paths into segments, which pick a listing, a
 * creation or work on one item by its id. Folder creation, copies and uploads all end in create,
 * which judges parent and type. An upload takes two requests, joined by an index into uploads_,
 * whose entries stay as long as the service does.
 */
#include <QRegularExpression>

#include "tests/support/cloud_server/service.h"

namespace pg::test {
namespace {

constexpr char kFolderType[] = "application/vnd.google-apps.folder";

Response refusal(int status, const QString& reason) {
    QJsonArray errors;
    errors.append(QJsonObject{{"reason", reason}});
    return jsonResponse({{"error", QJsonObject{{"message", reason}, {"errors", errors}}}}, status);
}

class GoogleDrive final : public Service {
public:
    // Uploads need a prefix of their own, because their paths do not begin with /drive/v3/.
    explicit GoogleDrive(const QString& address)
        : Service({"/o/oauth2/v2/auth",
                   "/token",
                   {"/drive/v3/", "/upload/drive/v3/"},
                   "google-id",
                   "google-secret",
                   {"scope", "/auth/drive openid profile email"}},
                  address) {}

private:
    static QJsonObject briefEntry(const Item& item) {
        return {{"id", item.id}, {"name", item.name}, {"mimeType", item.isFolder() ? kFolderType : "text/plain"}};
    }

    QJsonObject entryOf(const Item& item, const Request& request) const {
        QJsonObject entry = briefEntry(item);
        // A client that does not ask for fields=* gets no parent, size or links.
        if (request.query["fields"] != "*") return entry;
        if (item.parent) entry["parents"] = QJsonArray::fromStringList({item.parent->id});
        entry["modifiedTime"] = "2024-05-06T07:08:09.000Z";
        if (item.isFolder()) return entry;
        // Drive's API writes 64-bit numbers as JSON strings.
        entry["size"] = QString::number(item.size());
        entry["quotaBytesUsed"] = "0";  // as for a file that someone else owns
        entry["webContentLink"] = address_ + "/shared/" + item.id;
        // The thumbnail is the file itself, behind an API path, so fetching it takes a token.
        if (item.name.endsWith(".png")) entry["thumbnailLink"] = address_ + "/drive/v3/files/" + item.id + "?alt=media";
        return entry;
    }

    Response serve(const Request& request) override {
        if (request.path.startsWith("/upload/")) return upload(request);
        // For example, /drive/v3/files/7/copy leaves files, 7 and copy.
        const QStringList route = request.path.split('/').mid(3);
        if (route[0] == "about") {
            return jsonResponse({{"user", QJsonObject{{"displayName", CloudServer::kDisplayName}}},
                                 {"storageQuota", QJsonObject{{"limit", "5000000000"}, {"usage", "1000"}}}});
        }
        // Created here without content, an item can only be a folder; create refuses other types.
        if (route.size() == 1) return request.method == "GET" ? list(request) : create(request.json(), {});
        Item* item = files.withId(route[1]);
        if (!item) return refusal(404, "notFound");
        if (route.value(2) == "copy") return create(request.json(), item->content);
        if (route.value(2) == "permissions") {
            // The whole object is compared, so another role or one extra field gets the 403.
            const bool isReadOnly = request.json() == QJsonObject{{"type", "anyone"}, {"role", "reader"}};
            return isReadOnly ? jsonResponse({{"id", "anyoneWithLink"}}) : refusal(403, "insufficientFilePermissions");
        }
        return serveItem(*item, request);
    }

    Response serveItem(Item& item, const Request& request) {
        if (request.method == "DELETE") {
            files.remove(&item);
            return {204};
        }
        if (request.method == "PATCH") {
            // A move names the new folder in addParents and the old one in removeParents. A rename
            // in place names the present folder in addParents and needs no removeParents.
            Item* folder = files.withId(request.query["addParents"]);
            if (folder != item.parent && request.query["removeParents"] != item.parent->id)
                return refusal(403, "cannotAddParent");
            item.parent = folder;
            item.name = request.json().value("name").toString();
        }
        return request.query["alt"] == "media" ? fileResponse(request, item.content)
                                               : jsonResponse(entryOf(item, request));
    }

    Response list(const Request& request) {
        // Only this form of q is accepted. With 'root' in parents and name='a\'b', the captures
        // are root and a\'b.
        static const QRegularExpression kQuery(
            R"(^trashed=false and '(\w+)' in parents(?: and name='((?:[^'\\]|\\.)*)')?$)");
        static const QRegularExpression kEscape(R"(\\(.))");
        const QRegularExpressionMatch query = kQuery.match(request.query["q"]);
        if (!query.hasMatch()) return refusal(400, "invalid");
        std::vector<Item*> found = files.childrenOf(files.withId(query.captured(1)));
        if (const QString name = query.captured(2).replace(kEscape, "\\1"); !name.isEmpty())
            std::erase_if(found, [&](const Item* item) { return item->name != name; });

        const Page page =
            pageOf(found, request.query["pageToken"].toInt(), [&](const Item& item) { return entryOf(item, request); });
        QJsonObject answer{{"files", page.entries}};
        if (page.next) answer["nextPageToken"] = QString::number(*page.next);
        return jsonResponse(answer);
    }

    Response create(const QJsonObject& description, const QString& content) {
        Item* folder = files.withId(description["parents"][0].toString());
        if (!folder) return refusal(404, "notFound");
        // A folder has the folder type and no content; a file has content and another type. An
        // uploaded file of zero bytes still passes, because content is the path of its body file.
        if (content.isEmpty() != (description["mimeType"] == kFolderType)) return refusal(400, "invalid");
        return jsonResponse(briefEntry(*files.add(folder, description["name"].toString(), content)));
    }

    Response upload(const Request& request) {
        if (isFull) return refusal(403, "storageQuotaExceeded");
        // The second request brings the bytes; the description was kept by the first.
        if (request.method == "PUT")
            return create(uploads_.value(request.query["upload_id"].toInt()), request.bodyFile);
        uploads_ << request.json();
        // The first upload gets upload_id=0. The client finds the session's address in Location,
        // although the status is 200.
        return redirectTo(address_ + request.path + "?upload_id=" + QString::number(uploads_.size() - 1), 200);
    }

    QList<QJsonObject> uploads_;
};

}  // namespace

std::unique_ptr<Service> makeGoogleDrive(const QString& address) {
    return std::make_unique<GoogleDrive>(address);
}

}  // namespace pg::test
