#pragma once

#include <QDateTime>

#include "cloud/backend.h"
#include "cloud/web/http_client.h"

namespace pg::cloud {

// A service's OAuth 2.0 endpoints, and the application's registration with it.
struct OAuthClient {
    QString authorizationUrl;
    QString tokenUrl;
    QString clientID;
    QString clientSecret = {};
    // What the sign-in page needs besides the standard fields, such as the scope.
    Fields authorizationFields = {};
    QString keychainItemName;
    // Where the service's own requests go; the access token goes to these origins and to no other.
    QStringList apiUrls = {};
    // The reason given when the user declines to sign in; each service has its own.
    QString canceledReason = "Login canceled";
};

// One account at one service: signing in by authorisation code with PKCE, keeping the tokens in the keychain, and
// sending requests in the account's name.
class OAuthSession : public QObject {
public:
    // Asks the keychain for the account of an earlier run.
    OAuthSession(const CloudContext& context, OAuthClient client);

    const OAuthClient& client() const { return client_; }
    bool isLinked() const { return !account_.accessToken.isEmpty(); }
    // Empty when the service does not tell it at the sign-in.
    const QString& email() const { return account_.email; }

    // Until this has succeeded, the previous account stays.
    Task<void> signIn();
    Task<void> signOut();
    // True only for the redirect of the sign-in that is waiting.
    bool handleOpenURL(const QUrl& url) const { return takeRedirect_ && takeRedirect_(url); }

    // Renews an access token that has run out. An account whose grant has been withdrawn is dropped. An address that
    // an answer named on another origin than the service's own gets the request without the credential.
    Task<HttpResponse> send(HttpRequest request);
    Task<QJsonObject> fetchJson(HttpRequest request);
    // For addresses that are their own credential.
    HttpClient& http() { return http_; }

private:
    struct Account {
        QString accessToken;
        QString refreshToken;
        QString email;
        QDateTime expiry;
    };

    bool isServiceOrigin(const QUrl& url) const;
    Task<QUrl> askInBrowser(QUrl page, QString state);
    Task<Account> requestTokens(Fields grant, Account account);
    Task<void> refresh();
    void keep(const Account& account);

    CloudContext context_;
    OAuthClient client_;
    HttpClient http_;
    Account account_;
    bool awaitsKeychain_ = true;
    std::function<bool(const QUrl&)> takeRedirect_;
};

}  // namespace pg::cloud
