/*
 * Signs the user in by OAuth with PKCE and guards each service's API. authorize keeps a sound
 * question under a fresh code, redeem spends that code or a refresh token, and giveTokens then
 * issues new tokens into the sets that answer and redeem consult. Requests that pass the token
 * check go on to the service's own serve.
 */
#include "tests/support/cloud_server/service.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QUuid>

namespace pg::test {
namespace {

constexpr auto kBase64Url = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

// With signs that a careless client would garble.
QString newSecret() {
    // A plus sent unencoded reaches formFields as a space, so the code or token is no longer
    // recognised.
    return "s/+" + QUuid::createUuid().toString(QUuid::Id128);
}

}  // namespace

bool Service::isSignIn(const Request& request) const {
    return request.path == registration_.authorizationPath || request.path == registration_.tokenPath;
}

bool Service::serves(const Request& request) const {
    return isSignIn(request) || std::ranges::any_of(registration_.apiPaths,
                                                    [&](const QString& path) { return request.path.startsWith(path); });
}

Response Service::answer(const Request& request) {
    if (request.path == registration_.authorizationPath) return authorize(request.query);
    if (request.path == registration_.tokenPath) return giveTokens(formFields(request.body()));
    const QString token = QString::fromUtf8(request.headers["authorization"]).section("Bearer ", 1);
    // A signed address is served only without a token, any other only with a known one.
    if (isSigned(request) ? token.isEmpty() : accessTokens.contains(token)) return serve(request);
    Response refusal = jsonResponse({{"error", "invalid_access_token"}}, 401);
    refusal.headers["WWW-Authenticate"] = "Bearer";
    return refusal;
}

Response Service::authorize(const QHash<QString, QString>& question) {
    const auto& [field, needed] = registration_.neededField;
    // Each condition is required; state needs at least 16 characters, and the needed field may
    // hold more than the needed text.
    const bool isSound = question["client_id"] == registration_.clientID && question["response_type"] == "code" &&
                         question["code_challenge_method"] == "S256" && question["state"].size() >= 16 &&
                         QUrl(question["redirect_uri"]).host() == "127.0.0.1" && question[field].contains(needed);
    if (!isSound) return jsonResponse({{"error", "invalid_request"}}, 400);

    const QString back = question["redirect_uri"] + "?state=" + QUrl::toPercentEncoding(question["state"]);
    if (!userAgrees) return redirectTo(back + "&error=access_denied");
    const QString code = newSecret();
    // The whole question is kept because redeem compares its challenge and redirect address.
    questionsByCode_.insert(code, question);
    return redirectTo(back + "&code=" + QUrl::toPercentEncoding(code));
}

// A code, and a refresh token, is good once.
bool Service::redeem(const QHash<QString, QString>& grant) {
    if (grant["grant_type"] == "refresh_token") return refreshTokens.remove(grant["refresh_token"]);
    // take removes the code whatever follows, so a wrong verifier spends it too. An unknown code
    // gives an empty question.
    const QHash<QString, QString> question = questionsByCode_.take(grant["code"]);
    const QByteArray digest = QCryptographicHash::hash(grant["code_verifier"].toLatin1(), QCryptographicHash::Sha256);
    return grant["grant_type"] == "authorization_code" && question["code_challenge"] == digest.toBase64(kBase64Url) &&
           question["redirect_uri"] == grant["redirect_uri"];
}

Response Service::giveTokens(const QHash<QString, QString>& grant) {
    if (grant["client_id"] != registration_.clientID || grant["client_secret"] != registration_.clientSecret)
        return jsonResponse({{"error", "invalid_client"}}, 401);
    if (!redeem(grant)) return jsonResponse({{"error", "invalid_grant"}}, 400);
    const QByteArray claims = QJsonDocument(QJsonObject{{"email", CloudServer::kEmail}}).toJson();
    // insert returns an iterator to the stored token, hence the star. Tokens issued earlier stay
    // valid.
    return jsonResponse({{"access_token", *accessTokens.insert(newSecret())},
                         {"refresh_token", *refreshTokens.insert(newSecret())},
                         {"expires_in", 3600},
                         {"id_token", QString("head." + claims.toBase64(kBase64Url) + ".signature")}});
}

Service::Page Service::pageOf(const std::vector<Item*>& items, int first,
                              const std::function<QJsonObject(const Item&)>& entry) {
    Page page;
    const int count = static_cast<int>(items.size());
    const int end = std::min(first + CloudServer::kPageSize, count);
    for (int i = first; i < end; ++i) page.entries.append(entry(*items[i]));
    // With pages of 2 and 5 items, the page from 2 names 4 as next, and the page from 4 holds one
    // entry and names none.
    if (end < count) page.next = end;
    return page;
}

}  // namespace pg::test
