/*
 * Answers OneDrive requests, which mostly name items by path, out of the account's file tree.
 * serve takes signed addresses first, then listings by folder id, then paths, and gives the owner
 * and quota for what remains. Downloads are redirected to signed addresses. A move happens at
 * once, while a copy waits in copy_ until its monitor has been polled, so one copy at a time can
 * be pending.
 */
#include <QRegularExpression>

#include "cloud/remote_path.h"
#include "tests/support/cloud_server/service.h"

namespace pg::test {
namespace {

Response refusal(int status, const QString& code) {
    return jsonResponse({{"error", QJsonObject{{"code", code}, {"message", code}}}}, status);
}

QJsonObject entryOf(const FileTree::Item& item) {
    QJsonObject entry{{"id", item.id},
                      {"name", item.name},
                      {"size", item.size()},
                      {"lastModifiedDateTime", "2024-05-06T07:08:09Z"},
                      {item.isFolder() ? "folder" : "file", QJsonObject()}};
    // An item in /Docs gets /drive/root:/Docs, and one in the root gets /drive/root:, the root's
    // path being empty.
    if (item.parent) entry["parentReference"] = QJsonObject{{"path", "/drive/root:" + item.parent->path()}};
    return entry;
}

class OneDrive final : public Service {
public:
    explicit OneDrive(const QString& address)
        : Service({"/oauth20_authorize.srf",
                   "/oauth20_token.srf",
                   {"/v1.0/drive", "/signed/"},
                   "onedrive-id",
                   {},
                   {"scope", "offline_access"}},
                  address) {}

private:
    // For these paths Service::answer turns the rule round: a request that brings a bearer token
    // is refused.
    bool isSigned(const Request& request) const override { return request.path.startsWith("/signed/"); }

    Response serve(const Request& request) override {
        // /v1.0/drive/root:/a/b.txt:/content gives /a/b.txt and content; /v1.0/drive/root/children
        // gives an empty path, the root's, and children.
        static const QRegularExpression kByPath(R"(^/v1.0/drive/root(?::(.+):)?(?:/([\w.]+))?$)");
        // This has to precede the signed branch, which would take "copy" for an item's id.
        if (request.path == "/signed/copy") return advanceCopy();
        if (isSigned(request)) {
            const Item* file = files.withId(request.path.section('/', 2));
            return file ? fileResponse(request, file->content) : refusal(404, "itemNotFound");
        }
        if (request.path.startsWith("/v1.0/drive/items/")) return list(request);
        if (const auto match = kByPath.match(request.path); match.hasMatch())
            return servePath(match.captured(1), match.captured(2), request);
        const QJsonObject user{{"displayName", CloudServer::kDisplayName}, {"email", CloudServer::kEmail}};
        return jsonResponse({{"owner", QJsonObject{{"user", user}}},
                             {"quota", QJsonObject{{"total", 5'000'000'000LL}, {"used", 1000}}}});
    }

    Response servePath(const QString& path, const QString& action, const Request& request) {
        // An upload comes before the lookup because its target need not exist yet.
        if (request.method == "PUT") return upload(path, request.bodyFile);
        Item* item = files.at(path);
        if (!item) return refusal(404, "itemNotFound");
        // The client must follow this redirect without its token.
        if (action == "content") return redirectTo(address_ + "/signed/" + item->id);
        if (action == "action.copy" || request.method == "PATCH") return relocate(*item, request);
        if (action == "action.createLink" && request.json().value("type") == "view")
            return jsonResponse({{"link", QJsonObject{{"webUrl", address_ + "/shared/" + item->id}}}}, 201);
        if (action == "children") {
            const QString name = request.json().value("name").toString();
            // The name is checked before adding, so a second folder of that name gets 409. Added
            // without content, the new item is a folder.
            if (files.at(path + '/' + name)) return refusal(409, "nameAlreadyExists");
            return jsonResponse(entryOf(*files.add(item, name)), 201);
        }
        if (request.method == "DELETE") {
            files.remove(item);
            return {204};
        }
        QJsonObject entry = entryOf(*item);
        if (request.query.contains("expand") && item->name.endsWith(".png")) {
            QJsonArray sets;
            sets.append(QJsonObject{{"source", QJsonObject{{"url", address_ + "/signed/" + item->id}}}});
            entry["thumbnails"] = sets;
        }
        return jsonResponse(entry);
    }

    Response list(const Request& request) {
        // In /v1.0/drive/items/7/children the fourth section, counted from zero, is 7.
        const Item* folder = files.withId(request.path.section('/', 4, 4));
        const Page page = pageOf(files.childrenOf(folder), request.query["skip"].toInt(), entryOf);
        QJsonObject answer{{"value", page.entries}};
        // The link is a complete address that the client can follow as it stands. A request
        // without skip starts at 0.
        if (page.next) answer["@odata.nextLink"] = address_ + request.path + "?skip=" + QString::number(*page.next);
        return jsonResponse(answer);
    }

    Response upload(const QString& path, const QString& content) {
        if (isFull) return refusal(507, "quotaLimitReached");
        // An existing file is removed first, so that the path keeps naming a single item. Folders
        // missing on the way are made below.
        if (const Item* old = files.at(path)) files.remove(old);
        Item* folder = files.folderAt(cloud::parentPath(path));
        return jsonResponse(entryOf(*files.add(folder, cloud::lastComponent(path), content)), 201);
    }

    Response relocate(Item& item, const Request& request) {
        const QJsonObject place = request.json();
        // The part after the colon is the path in the tree: /drive/root:/Docs gives /Docs.
        Item* folder = files.at(place["parentReference"]["path"].toString().section(':', 1));
        const QString name = place["name"].toString();
        if (!folder) return refusal(404, "itemNotFound");
        if (files.at(folder->path() + '/' + name)) return refusal(409, "nameAlreadyExists");
        // A PATCH takes both folder and name from the body, so a rename must repeat the folder and
        // a move the name.
        if (request.method == "PATCH") {
            item.parent = folder;
            item.name = name;
            return jsonResponse(entryOf(item));
        }
        // The content's path is taken now, so removing the source does not stop the copy. The
        // target folder is held by pointer and must stay until the copy completes.
        copy_ = {"", name, folder, item.content};
        copyPercentage_ = 0;
        return redirectTo(address_ + "/signed/copy", 202);
    }

    // A copy is there only when its monitor has been asked twice.
    Response advanceCopy() {
        // The first poll reaches 50 and answers 202; the second reaches 100 and adds the file.
        copyPercentage_ += 50;
        if (copyPercentage_ < 100)
            return jsonResponse({{"status", "inProgress"}, {"percentageComplete", copyPercentage_}}, 202);
        files.add(copy_.parent, copy_.name, copy_.content);
        return jsonResponse({{"status", "completed"}});
    }

    Item copy_;
    int copyPercentage_ = 0;
};

}  // namespace

std::unique_ptr<Service> makeOneDrive(const QString& address) {
    return std::make_unique<OneDrive>(address);
}

}  // namespace pg::test
