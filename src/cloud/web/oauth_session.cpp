/*
 * Signs a user in to one service through the browser, keeps the resulting tokens in memory and in
 * the keychain, and sends requests with them. A sign-in runs from the listener's return address
 * through the browser page and the redirect's code to the token request, and replaces the account
 * only at its last step. Later requests pass through send, which renews the access token when it
 * is about to end or was refused. Both ways of getting tokens share requestTokens and keep;
 * account_ holds the current tokens, and awaitsKeychain_ tells whether the stored ones may still
 * be taken.
 */
#include "cloud/web/oauth_session.h"

#include <QCryptographicHash>
#include <QDesktopServices>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTimer>
#include <QUrlQuery>
#include <algorithm>
#include <array>

#include "cloud/errors.h"
#include "cloud/web/redirect_listener.h"
#include "foundation/strings.h"
#include "platform/keychain.h"

namespace pg::cloud {
namespace {

// Nothing tells us when the user closes the browser.
constexpr std::chrono::minutes kTimeToSignIn{5};
// A token this close to its end is renewed, rather than have a long upload refused.
constexpr int kExpiryMarginSeconds = 60;
constexpr auto kBase64Url = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

// Eight 32-bit words are 32 bytes, which unpadded base64 turns into 43 characters: the shortest
// length that PKCE allows for a verifier.
QByteArray unguessableText() {
    std::array<quint32, 8> words{};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    return QByteArray(reinterpret_cast<const char*>(words.data()), sizeof words).toBase64(kBase64Url);
}

// QUrlQuery leaves a plus sign alone, though form encoding means a space by it. Replacing it while
// the query is still encoded keeps real pluses apart: a+b%2Bc becomes "a b+c". A field that is
// absent reads as empty.
QString fieldOf(const QUrl& url, const QString& name) {
    return QUrlQuery(url.query(QUrl::FullyEncoded).replace('+', "%20")).queryItemValue(name, QUrl::FullyDecoded);
}

// The token came straight from the service, and the address is only shown, so its signature does not matter.
QString emailIn(const QString& identityToken) {
    // The claims are the second of the token's dot-separated parts. A malformed token ends as an
    // empty email, not as a failure.
    const QByteArray claims = QByteArray::fromBase64(identityToken.section('.', 1, 1).toLatin1(), kBase64Url);
    return QJsonDocument::fromJson(claims)["email"].toString();
}

// A reported error outranks a code. With error=access_denied the sign-in counts as canceled by the
// user; any other error is passed on with the service's description. The state has been compared
// in askInBrowser before a redirect gets here.
Result<QString> authorizationCodeIn(const QUrl& redirect, const QString& canceledReason) {
    const QString problem = fieldOf(redirect, "error");
    if (problem == "access_denied") return error(VXCloudErrorLoginCanceled, canceledReason);
    if (!problem.isEmpty()) {
        return error(VXCloudErrorAuthResult,
                     QString("authResult type:%1, %2").arg(problem, fieldOf(redirect, "error_description")));
    }
    const QString code = fieldOf(redirect, "code");
    if (code.isEmpty()) return error(VXCloudErrorUnknown, "unknown error");
    return code;
}

}  // namespace

OAuthSession::OAuthSession(const CloudContext& context, OAuthClient client)
    : context_(context), client_(std::move(client)), http_(context.parameters) {
    context_.keychain.read(client_.keychainItemName, this, [this](KeychainResult, const QByteArray& data) {
        // A sign-in or sign-out may finish before the keychain answers; the stored account must
        // not then replace the newer state.
        if (!awaitsKeychain_) return;
        const QJsonDocument item = QJsonDocument::fromJson(data);
        // Tokens never go to another service than the one that gave them.
        if (item["token_url"] != client_.tokenUrl) return;
        account_ = {item["access_token"].toString(), item["refresh_token"].toString(), item["email"].toString(),
                    QDateTime::fromString(item["expiry"].toString(), Qt::ISODate)};
    });
}

void OAuthSession::keep(const Account& account) {
    account_ = account;
    awaitsKeychain_ = false;
    const QJsonObject item{{"token_url", client_.tokenUrl},
                           {"access_token", account.accessToken},
                           {"refresh_token", account.refreshToken},
                           {"email", account.email},
                           {"expiry", account.expiry.toString(Qt::ISODate)}};
    context_.keychain.write(client_.keychainItemName, QJsonDocument(item).toJson(QJsonDocument::Compact));
}

Task<void> OAuthSession::signIn() {
    RedirectListener listener(context_.openURL);
    const quint16 port = context_.parameters.redirectPort();
    const std::optional<QUrl> returnAddress = listener.listen(port);
    if (!returnAddress) co_return error(VXCloudErrorAuthResult, QString("Port %1 is in use.").arg(port));

    // The browser sees only the hash of the verifier. The verifier itself goes out with the code
    // in the token request, so a code picked up on its way cannot be exchanged without it.
    const QByteArray verifier = unguessableText();
    const QByteArray challenge = QCryptographicHash::hash(verifier, QCryptographicHash::Sha256).toBase64(kBase64Url);
    const QString state = unguessableText();
    const Fields question =
        Fields{{"response_type", "code"}, {"client_id", client_.clientID}, {"redirect_uri", returnAddress->toString()},
               {"state", state},          {"code_challenge", challenge},   {"code_challenge_method", "S256"}} +
        client_.authorizationFields;
    const QUrl redirect = co_await askInBrowser(withQuery(client_.authorizationUrl, question), state);
    const Result<QString> code = authorizationCodeIn(redirect, client_.canceledReason);
    if (!code) co_return fail(code.error());

    const Fields grant{{"grant_type", "authorization_code"},
                       {"code", *code},
                       {"redirect_uri", returnAddress->toString()},
                       {"code_verifier", verifier}};
    // Starting from an empty account keeps a refresh token or email of the previous account from
    // filling in what this answer leaves out.
    const Account nobody;
    keep(co_await requestTokens(grant, nobody));
    co_return Status();
}

Task<QUrl> OAuthSession::askInBrowser(QUrl page, QString state) {
    Answer<Result<QUrl>> redirect;
    const auto give = redirect.giver();
    // An answer that carries the state of another sign-in (an older page of the service, finished late) is not taken,
    // and this sign-in will get no other from that browser: it ends at once, rather than wait for the user to give
    // up. An address without a state is no answer of a sign-in, and changes nothing.
    takeRedirect_ = [give, state](const QUrl& url) {
        const QString answered = fieldOf(url, "state");
        if (answered == state) {
            give(url);
            return true;
        }
        if (!answered.isEmpty())
            give(error(VXCloudErrorAuthResult,
                       strings::localizedFromTable("MLS_SignInAnswerMismatch", "VXCloudController")));
        return false;
    };
    // The handler goes on every way out, including a timeout or a browser that does not open, so
    // that a later redirect finds nothing waiting.
    const auto stopTaking = qScopeGuard([this] { takeRedirect_ = nullptr; });
    QTimer patience;
    patience.callOnTimeout([give] { give(timedOut()); });
    patience.start(kTimeToSignIn);

    if (!HttpClient::isSecure(page) || !QDesktopServices::openUrl(page))
        co_return error(VXCloudErrorAuthResult, "The login page could not be opened in a browser.");
    co_return co_await redirect;
}

// What the answer leaves out stays as it is in `account`.
Task<OAuthSession::Account> OAuthSession::requestTokens(Fields grant, Account account) {
    grant.emplaceBack("client_id", client_.clientID);
    if (!client_.clientSecret.isEmpty()) grant.emplaceBack("client_secret", client_.clientSecret);
    HttpRequest request("POST", client_.tokenUrl);
    request.headers["Content-Type"] = "application/x-www-form-urlencoded";
    request.body = formEncoded(grant);
    const HttpResponse response = co_await http_.send(request);

    // An unreadable answer becomes an empty object and so fails below for want of a token.
    const QJsonObject tokens = response.json().value_or(QJsonObject());
    account.accessToken = tokens["access_token"].toString();
    if (account.accessToken.isEmpty()) co_return error(VXCloudErrorAuthResult, "The service gave no token.");
    account.refreshToken = tokens["refresh_token"].toString(account.refreshToken);
    if (tokens.contains("id_token")) account.email = emailIn(tokens["id_token"].toString());
    const int lifetime = tokens["expires_in"].toInt();
    // Without a positive numeric lifetime the expiry stays invalid. send then uses the token until
    // the service answers 401.
    account.expiry = lifetime > 0 ? QDateTime::currentDateTimeUtc().addSecs(lifetime) : QDateTime();
    co_return account;
}

Task<void> OAuthSession::refresh() {
    const Fields grant{{"grant_type", "refresh_token"}, {"refresh_token", account_.refreshToken}};
    // The outcome is kept as a value, because a failure has to be examined before it is passed on.
    const Result<Account> renewed = co_await requestTokens(grant, account_).outcome();
    if (renewed) {
        keep(*renewed);
        co_return Status();
    }
    // Only invalid_grant shows that the refresh token is of no more use. After a timeout or a
    // server error the account stays, and a later request can try again.
    if (!answerMentions(renewed.error(), "invalid_grant")) co_return fail(renewed.error());
    co_await signOut();
    co_return error(VXCloudErrorAuthResult, "The login has expired. Please log in again.", renewed.error());
}

Task<void> OAuthSession::signOut() {
    account_ = {};
    awaitsKeychain_ = false;
    Answer<KeychainResult> removal;
    const auto give = removal.giver();
    context_.keychain.remove(client_.keychainItemName, this, give);
    // The keychain may not answer in time; the timer then settles the wait as a failure. In memory
    // the account is already gone by then.
    QTimer::singleShot(context_.parameters.timeout(), this, [give] { give(KeychainResult::Failure); });
    const KeychainResult removed = co_await removal;
    if (removed == KeychainResult::Failure)
        co_return error(VXCloudErrorOperationFailed, "The account could not be removed from the keychain.");
    co_return Status();
}

// Scheme, host and port must all match, with the scheme's usual port filled in: an https address
// without a port equals the same host at 443, but not at 8443 or over http.
bool OAuthSession::isServiceOrigin(const QUrl& url) const {
    const auto origin = [](const QUrl& address) {
        const int usualPort = address.scheme() == "https" ? 443 : 80;
        return std::tuple(address.scheme().toLower(), address.host().toLower(), address.port(usualPort));
    };
    return std::ranges::any_of(client_.apiUrls + QStringList{client_.tokenUrl},
                               [&](const QString& own) { return origin(QUrl(own)) == origin(url); });
}

Task<HttpResponse> OAuthSession::send(HttpRequest request) {
    // The account may have gone while the request waited in the queue.
    if (!isLinked()) co_return error(VXCloudErrorAuthResult, "No account is logged in.");
    if (!isServiceOrigin(request.url)) {
        request.headers.remove("Authorization");
        co_return co_await http_.send(request);
    }
    // With a lifetime of 3600 seconds, renewal starts once fewer than 60 remain, that is, after
    // about 3540. An invalid expiry never counts as ending.
    const bool isEnding =
        account_.expiry.isValid() && QDateTime::currentDateTimeUtc().secsTo(account_.expiry) < kExpiryMarginSeconds;
    if (!isEnding) {
        request.headers["Authorization"] = "Bearer " + account_.accessToken.toUtf8();
        Result<HttpResponse> response = co_await http_.send(request).outcome();
        // Only a 401 leads on to a renewal. The body of a refusal does not reach the request's
        // sink, so the second attempt does not add to bytes already taken.
        if (response || httpStatus(response.error()) != 401) co_return response;
    }
    co_await refresh();
    request.headers["Authorization"] = "Bearer " + account_.accessToken.toUtf8();
    // This is the last attempt: another 401 goes to the caller, so a service that refuses fresh
    // tokens cannot cause a loop.
    co_return co_await http_.send(request);
}

// A successful status is not enough here: an empty body, or JSON that is not an object, is a
// failure too.
Task<QJsonObject> OAuthSession::fetchJson(HttpRequest request) {
    const HttpResponse response = co_await send(request);
    co_return response.json();
}

}  // namespace pg::cloud
