#pragma once

#include <QJsonArray>

#include "cloud/web/oauth_session.h"

namespace pg {

// A backend that talks to a web service in the name of one account, and has all twelve requests.
class WebCloud : public VXCloud {
public:
    bool supports(CloudRequest) const override { return true; }
    bool isLinked() const override { return session_.isLinked(); }
    bool isReachable() const override;
    bool handleOpenURL(const QUrl& url) override { return session_.handleOpenURL(url); }

    Task<void> link() override { return session_.signIn(); }
    Task<void> unlink() override { return session_.signOut(); }

protected:
    WebCloud(const CloudContext& context, cloud::OAuthClient client) : session_(context, std::move(client)) {}

    cloud::OAuthSession& session() { return session_; }
    const cloud::OAuthSession& session() const { return session_; }

private:
    cloud::OAuthSession session_;
};

// Reading the services' answers.
namespace cloud {

// A number, or a text that holds one.
std::optional<qint64> integerIn(const QJsonValue& value);
QDateTime dateIn(const QJsonValue& value);
void appendAll(QJsonArray& items, const QJsonValue& page);
QJsonArray sortedByName(const QJsonArray& items);

// Turns the bytes that a request has sent of its part into the share of the whole file that has gone.
std::function<void(qint64)> uploadProgress(const CloudProgress& progress, const FilePart& part, qint64 fileSize);

}  // namespace cloud
}  // namespace pg
