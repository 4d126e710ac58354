/*
 * Imitates the HTTP API of Dropbox on top of a FileTree. serve checks the request, finds its
 * arguments and picks a handler by route; the handlers read or change the tree and answer in JSON.
 * An upload in pieces gathers in the file of its first piece and enters the tree only when commit
 * accepts it. Missing items and conflicts are answered with status 409 and a summary of the cause.
 */
#include <QFileInfo>
#include <QJsonDocument>

#include "cloud/remote_path.h"
#include "tests/support/cloud_server/service.h"

namespace pg::test {
namespace {

// 157,286,400 bytes; a body of exactly this size is still accepted.
constexpr qint64 kLargestRequest = 150 << 20;

Response refusal(const QString& summary) {
    return jsonResponse({{"error_summary", summary}}, 409);
}

// Begins as a folder's entry, and a file then overwrites the tag and adds its own fields. The
// revision comes from the identifier, so it survives a move, while a copy gets a new one.
QJsonObject entryOf(const FileTree::Item& item) {
    QJsonObject entry{{".tag", "folder"}, {"id", item.id}, {"name", item.name}, {"path_display", item.path()}};
    if (item.isFolder()) return entry;
    entry[".tag"] = "file";
    entry["size"] = item.size();
    entry["rev"] = "rev" + item.id;
    entry["server_modified"] = "2024-05-06T07:08:09Z";
    return entry;
}

void append(const QString& piece, const QString& toFile) {
    QFile from(piece);
    QFile to(toFile);
    if (!from.open(QIODevice::ReadOnly) || !to.open(QIODevice::Append)) return;
    while (!from.atEnd()) to.write(from.read(1 << 20));
}

class Dropbox final : public Service {
public:
    explicit Dropbox(const QString& address)
        : Service({"/oauth2/authorize", "/oauth2/token", {"/2/"}, "dropbox-key", {}, {"token_access_type", "offline"}},
                  address) {}

private:
    Response serve(const Request& request) override {
        // Drops the leading "/2/", so "/2/files/upload" becomes "files/upload".
        const QString route = request.path.mid(3);
        const QByteArray header = request.headers["dropbox-api-arg"];
        if (request.method != "POST" || std::ranges::any_of(header, [](char byte) { return byte & 0x80; }))
            return {400, "Error in call to API function"};
        // Where the body carries a file's content, the arguments come in the header; otherwise the
        // body itself is the JSON.
        const QJsonObject arguments = header.isEmpty() ? request.json() : QJsonDocument::fromJson(header).object();

        if (route == "users/get_current_account") {
            return jsonResponse(
                {{"account_id", "dbid:1"}, {"name", QJsonObject{{"display_name", CloudServer::kDisplayName}}}});
        }
        if (route == "users/get_space_usage")
            return jsonResponse({{"used", 1000}, {"allocation", QJsonObject{{"allocated", 5'000'000'000LL}}}});
        if (route.startsWith("files/upload")) return upload(route, arguments, request.bodyFile);
        if (route == "files/copy_v2" || route == "files/move_v2") return relocate(route, arguments);
        if (route == "files/list_folder/continue") {
            // A cursor is a folder's identifier and the index of the next entry, as list writes
            // it: "id5 3" goes on in id5 at index 3. A missing or unreadable index counts as 0. If
            // the folder has been deleted since, the client is told to start over.
            const QStringList cursor = arguments["cursor"].toString().split(' ');
            const Item* folder = files.withId(cursor[0]);
            return folder ? list(*folder, std::max(0, cursor.value(1).toInt())) : refusal("reset/");
        }
        return servePath(route, arguments["path"].toString(), request);
    }

    Response servePath(const QString& route, const QString& path, const Request& request) {
        // The tree takes "/" for the root as well, so the stricter rule must be applied here.
        if (path == "/") return {400, "Specify the root folder as an empty string"};
        const Item* item = files.at(path);
        // Comes before the check for a missing item, because this is the one route here whose path
        // must not exist yet. folderAt also makes missing parents.
        if (route == "files/create_folder_v2")
            return item ? refusal("path/conflict/folder/")
                        : jsonResponse({{"metadata", entryOf(*files.folderAt(path))}});
        if (!item) return refusal("path/not_found/");

        if (route == "files/list_folder") return list(*item, 0);
        if (route == "files/get_metadata") return jsonResponse(entryOf(*item));
        if (route == "files/download" || route == "files/get_thumbnail") return fileResponse(request, item->content);
        if (route == "sharing/create_shared_link_with_settings")
            return jsonResponse({{"url", address_ + "/shared/" + item->id + "?dl=0&key=k0"}});
        if (route != "files/delete_v2") return {400, "Unknown API function"};
        // The answer is built before the removal, which destroys the item.
        const Response deleted = jsonResponse({{"metadata", entryOf(*item)}});
        files.remove(item);
        return deleted;
    }

    Response list(const Item& folder, int first) {
        const Page page = pageOf(files.childrenOf(&folder), first, entryOf);
        // On the last page the cursor holds index 0, so a client must go by has_more; following
        // that cursor would list the folder from the start.
        return jsonResponse({{"entries", page.entries},
                             {"has_more", page.next.has_value()},
                             {"cursor", folder.id + ' ' + QString::number(page.next.value_or(0))}});
    }

    Response relocate(const QString& route, const QJsonObject& arguments) {
        Item* item = files.at(arguments["from_path"].toString());
        const QString path = arguments["to_path"].toString();
        if (!item) return refusal("from_lookup/not_found/");
        if (files.at(path)) return refusal("to/conflict/file/");
        // A copy is a new item that points to the same content file. From here on, item is the
        // copy or the moved original, and both get their new place and name in the same way. What
        // lies in a moved folder follows it, since paths are worked out from parents.
        if (route == "files/copy_v2") item = files.add(item->parent, "", item->content);
        item->parent = files.folderAt(cloud::parentPath(path));
        item->name = cloud::lastComponent(path);
        return jsonResponse({{"metadata", entryOf(*item)}});
    }

    // The name of the file that gathers a session's pieces serves as its identifier.
    Response upload(const QString& route, const QJsonObject& arguments, const QString& piece) {
        if (QFileInfo(piece).size() > kLargestRequest) return {413};
        if (route == "files/upload") return commit(arguments["path"].toString(), piece);
        if (route == "files/upload_session/start") return jsonResponse({{"session_id", piece}});
        const QString gathered = arguments["cursor"]["session_id"].toString();
        // The offset must equal what has been gathered so far: after a first piece of 4,000 bytes,
        // the next must say 4000. A piece sent twice is thus refused, not added again.
        if (arguments["cursor"]["offset"].toInteger() != QFileInfo(gathered).size())
            return refusal("incorrect_offset/");
        append(piece, gathered);
        if (route == "files/upload_session/append_v2") return {200, "null"};
        // The route that finishes a session may bring a last piece too, which is appended above
        // before the commit.
        return commit(arguments["commit"]["path"].toString(), gathered);
    }

    Response commit(const QString& path, const QString& content) {
        if (isFull) return refusal("path/insufficient_space/");
        // An upload never replaces an item: the path has to be free.
        if (files.at(path)) return refusal("path/conflict/file/");
        Item* folder = files.folderAt(cloud::parentPath(path));
        return jsonResponse(entryOf(*files.add(folder, cloud::lastComponent(path), content)));
    }
};

}  // namespace

std::unique_ptr<Service> makeDropbox(const QString& address) {
    return std::make_unique<Dropbox>(address);
}

}  // namespace pg::test
