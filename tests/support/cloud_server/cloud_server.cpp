/*
 * Plays three cloud services over one HTTP server and iCloud with a plain folder. For a request,
 * conductFor logs it and picks how the transfer behaves, while answer finds the service and lets
 * it build the response. Both read the fault and the services in Parts, which the methods of
 * CloudServer change between requests. Files given by a test go into the same trees that the
 * services work on.
 */
#include "tests/support/cloud_server/cloud_server.h"

#include <QDesktopServices>
#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <map>

#include "cloud/parameters.h"
#include "cloud/remote_path.h"
#include "platform/user_defaults.h"
#include "tests/support/cloud_server/service.h"

namespace pg::test {

struct CloudServer::Parts {
    QTemporaryDir container;
    QTemporaryDir givenFiles;
    // Names the files in givenFiles 1, 2, 3 and so on, so files of the same name in different
    // folders or services never share one file on disk.
    int givenCount = 0;
    std::map<CloudClass, std::unique_ptr<Service>> services;
    CloudFault fault = CloudFault::None;
    std::function<QByteArray(const QByteArray&)> change;
    std::function<void(const Request&, Response&)> changeAnswer;
    QStringList requests;
    bool isBrowser = false;
    QNetworkAccessManager browser;
    // Members are destroyed in reverse order, so the server goes before the services, the fault
    // and the log that its callbacks use.
    HttpServer http;

    Service* serviceFor(const Request& request) const {
        for (const auto& [cloudClass, service] : services) {
            if (service->serves(request)) return service.get();
        }
        return nullptr;
    }

    // Sign-in requests are spared, so a test can set a fault first and still sign in. A request
    // that belongs to no service has no fault either.
    CloudFault faultFor(const Request& request) const {
        const Service* service = serviceFor(request);
        return service && !service->isSignIn(request) ? fault : CloudFault::None;
    }

    HttpServer::Conduct conductFor(Request& request) {
        // The line is written before a fault can remove the range, so the log shows what the
        // program asked for. Without a range the pattern ends in a space, which trimmed() takes
        // off.
        requests << QString("%1 %2 %3").arg(request.method, request.path, request.headers.value("range")).trimmed();
        switch (faultFor(request)) {
            case CloudFault::Stall: return HttpServer::Conduct::Silent;
            case CloudFault::StallBody: return HttpServer::Conduct::StallsHalfway;
            case CloudFault::CutBody: return HttpServer::Conduct::HangsUpHalfway;
            case CloudFault::Trickle: return HttpServer::Conduct::Trickles;
            case CloudFault::Endless: return HttpServer::Conduct::Endless;
            case CloudFault::IgnoreRange: request.headers.remove("range"); break;
            // None, Full and Forbidden leave the transfer alone; answer deals with the last two.
            default: break;
        }
        return HttpServer::Conduct::Sound;
    }

    Response answer(const Request& request) const {
        Service* service = serviceFor(request);
        if (!service) return {404};
        if (faultFor(request) == CloudFault::Forbidden && request.method != "GET") return {403, "Forbidden"};
        // Set anew for each answer, so a service has room again as soon as the fault is taken
        // back.
        service->isFull = fault == CloudFault::Full;
        Response response = service->answer(request);
        // The body is changed first, so changeAnswer sees the result of change. The 404 and 403
        // above return earlier and reach neither function.
        if (change) response.body = change(response.body);
        if (changeAnswer) changeAnswer(request, response);
        return response;
    }
};

CloudServer::CloudServer() : parts_(std::make_unique<Parts>()) {
    const QString address = parts_->http.address();
    parts_->services[CloudClass::Dropbox] = makeDropbox(address);
    parts_->services[CloudClass::GoogleDrive] = makeGoogleDrive(address);
    parts_->services[CloudClass::OneDrive] = makeOneDrive(address);
    // The callbacks hold a plain pointer to Parts. It stays valid because Parts sits on the heap
    // and owns the server that calls them.
    parts_->http.conductFor = std::bind_front(&Parts::conductFor, parts_.get());
    parts_->http.answer = std::bind_front(&Parts::answer, parts_.get());
    // visit keeps no reply, so the manager has to delete each one when it finishes.
    parts_->browser.setAutoDeleteReplies(true);
}

CloudServer::~CloudServer() {
    // Without this check, a server that never acted as the browser would remove a handler that
    // something else had set, such as Desktop.
    if (parts_->isBrowser) QDesktopServices::unsetUrlHandler("http");
}

QVariantMap CloudServer::parameters() const {
    const auto registration = [this](CloudClass cloudClass) { return parts_->services[cloudClass]->registration(); };
    const QString address = parts_->http.address();
    return {{kDropboxAppKey, registration(CloudClass::Dropbox).clientID},
            {kDropboxAppSecret, "never-sent"},
            {kDropboxAddress, address},
            {kGoogleDriveClientID, registration(CloudClass::GoogleDrive).clientID},
            {kGoogleDriveClientSecret, registration(CloudClass::GoogleDrive).clientSecret},
            {kGoogleDriveKeychainItemName, "Polyglossarium"},
            {kGoogleDriveAddress, address},
            {kOneDriveAppKey, registration(CloudClass::OneDrive).clientID},
            {kOneDriveAddress, address},
            {kiCloudContainers, containerFolder()},
            {kCloudRedirectPort, 0}};
}

void CloudServer::storeParameters() const {
    UserDefaults settings;
    // The stored values are read first and the cloud ones laid over them, so settings under other
    // keys are written back as they were.
    QVariantMap values = settings.persistentDomain();
    values.insert(parameters());
    if (!settings.setPersistentDomain(values)) qFatal("The settings cannot be written.");
}

void CloudServer::actAsBrowser() {
    parts_->isBrowser = true;
    // Qt keeps one handler for a scheme, and the latest call wins. It finds the slot by name, so
    // renaming visit means changing this string too.
    QDesktopServices::setUrlHandler("http", this, "visit");
}

void CloudServer::visit(const QUrl& page) {
    parts_->browser.get(QNetworkRequest(page));
}

void CloudServer::setConsent(bool agrees) {
    for (const auto& [cloudClass, service] : parts_->services) service->userAgrees = agrees;
}

void CloudServer::setFault(CloudFault fault) {
    parts_->fault = fault;
}

void CloudServer::tamper(std::function<QByteArray(const QByteArray&)> change) {
    parts_->change = std::move(change);
}

void CloudServer::tamperWithAnswers(std::function<void(const Request&, Response&)> change) {
    parts_->changeAnswer = std::move(change);
}

void CloudServer::expireTokens() {
    // The refresh tokens stay, so a client can still trade one for a new access token.
    for (const auto& [cloudClass, service] : parts_->services) service->accessTokens.clear();
}

void CloudServer::revokeTokens() {
    expireTokens();
    for (const auto& [cloudClass, service] : parts_->services) service->refreshTokens.clear();
}

void CloudServer::putFile(CloudClass cloudClass, const QString& path, const QByteArray& content) {
    // iCloud has no entry in services; indexing the map with it would insert a null pointer. Its
    // files are written straight into the container, while for the others the content gets a
    // numbered file and the tree an item that points to it.
    const bool isLocal = cloudClass == CloudClass::iCloud;
    QFile local(isLocal ? containerFolder() + path
                        : parts_->givenFiles.filePath(QString::number(++parts_->givenCount)));
    // QFile creates no folders, so they must exist before the file is opened.
    if (isLocal) QDir().mkpath(containerFolder() + cloud::parentPath(path));
    if (local.open(QIODevice::WriteOnly)) local.write(content);
    if (isLocal) return;
    FileTree& files = parts_->services[cloudClass]->files;
    files.add(files.folderAt(cloud::parentPath(path)), cloud::lastComponent(path), local.fileName());
}

std::optional<QByteArray> CloudServer::file(CloudClass cloudClass, const QString& path) const {
    QFile local(containerFolder() + path);
    // For iCloud the path on disk is already right. For a service, the tree tells which file holds
    // the content; a missing item or a folder gives no value.
    if (cloudClass != CloudClass::iCloud) {
        const FileTree::Item* item = parts_->services[cloudClass]->files.at(path);
        if (!item || item->isFolder()) return std::nullopt;
        local.setFileName(item->content);
    }
    if (!local.open(QIODevice::ReadOnly)) return std::nullopt;
    return local.readAll();
}

QStringList CloudServer::names(CloudClass cloudClass, const QString& folder) const {
    QStringList found;
    if (cloudClass == CloudClass::iCloud) {
        found = QDir(containerFolder() + folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    } else {
        FileTree& files = parts_->services[cloudClass]->files;
        // An unknown folder gives an empty list, since at returns null and childrenOf finds
        // nothing for null.
        for (const FileTree::Item* item : files.childrenOf(files.at(folder))) found << item->name;
    }
    // The tree lists its newest items first, so sorting gives tests an order that does not depend
    // on when files were added.
    found.sort();
    return found;
}

QString CloudServer::containerFolder() const {
    return parts_->container.path();
}

QStringList CloudServer::requests() const {
    return parts_->requests;
}

}  // namespace pg::test
