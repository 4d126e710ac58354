#pragma once

#include <QJsonArray>
#include <QSet>
#include <memory>
#include <optional>

#include "tests/support/cloud_server/cloud_server.h"
#include "tests/support/cloud_server/file_tree.h"
#include "tests/support/cloud_server/http_server.h"

namespace pg::test {

// What the services have in common: one account, its files, and OAuth with PKCE.
class Service {
public:
    struct Registration {
        QString authorizationPath;
        QString tokenPath;
        QStringList apiPaths;  // how the paths of its other requests begin
        QString clientID;
        QString clientSecret = {};
        // The field without which the sign-in gives no lasting access, and what it must hold.
        std::pair<QString, QString> neededField;
    };

    Service(Registration registration, QString address)
        : address_(std::move(address)), registration_(std::move(registration)) {}
    virtual ~Service() = default;

    const Registration& registration() const { return registration_; }
    bool isSignIn(const Request& request) const;
    bool serves(const Request& request) const;
    Response answer(const Request& request);

    FileTree files;
    QSet<QString> accessTokens;
    QSet<QString> refreshTokens;
    bool userAgrees = true;
    bool isFull = false;

protected:
    using Item = FileTree::Item;

    // A page of a listing, and where the next begins.
    struct Page {
        QJsonArray entries;
        std::optional<int> next;
    };
    static Page pageOf(const std::vector<Item*>& items, int first,
                       const std::function<QJsonObject(const Item&)>& entry);

    virtual Response serve(const Request& request) = 0;
    // Whether the address itself is the credential; a token must never be sent to such a one.
    virtual bool isSigned(const Request& /*request*/) const { return false; }

    QString address_;

private:
    Response authorize(const QHash<QString, QString>& question);
    Response giveTokens(const QHash<QString, QString>& grant);
    bool redeem(const QHash<QString, QString>& grant);

    Registration registration_;
    QHash<QString, QHash<QString, QString>> questionsByCode_;
};

std::unique_ptr<Service> makeDropbox(const QString& address);
std::unique_ptr<Service> makeGoogleDrive(const QString& address);
std::unique_ptr<Service> makeOneDrive(const QString& address);

}  // namespace pg::test
