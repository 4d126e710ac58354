/*
 * Translates a text by one blocking HTTP exchange with the service picked at construction. The
 * service's table composes the form and headers, post sends them and waits in a local event loop,
 * and the table's reader turns the JSON object into a translation or an error. A failure at one
 * step skips the steps after it. The address and the timeout are read from the settings at each
 * translation.
 */
#include "dictionary/online/online_engine.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QTimer>
#include <algorithm>

#include "dictionary/language_identifiers.h"
#include "dictionary/online/translation_service.h"
#include "platform/qt_error.h"

namespace pg {
namespace {

constexpr int kDefaultTimeoutMilliseconds = 10'000;
constexpr qsizetype kLargestAnswer = 4 << 20;
// What the network may read ahead of us. Without a bound it reads as fast as the peer sends, whatever we take.
constexpr qint64 kReadAhead = 256 << 10;

Failure unreachable(const QString& reason) {
    return failure(kOnlineErrorDomain, kNetworkFailed, reason);
}

bool isLoopback(const QUrl& url) {
    return url.host() == "localhost" || QHostAddress(url.host()).isLoopback();
}

// Only values are encoded, so field names must be plain already. A field q with the value "a&b c"
// becomes "q=a%26b%20c".
QByteArray encodedForm(const ServiceRequest::Fields& form) {
    QByteArrayList fields;
    for (const auto& [name, value] : form) fields.append(name + '=' + QUrl::toPercentEncoding(value));
    return fields.join('&');
}

// The answer's JSON object, whatever its status: the services explain their refusals in it.
Result<QJsonObject> post(const QUrl& url, const ServiceRequest& content, int timeoutMilliseconds) {
    if (url.scheme() != "https" && !(url.scheme() == "http" && isLoopback(url)))
        return unreachable("The service's address does not begin with https.");

    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    // A redirect to another scheme, host or port is not followed, so the text and the credentials
    // go only to the address that was set.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    // Percent-encoding keeps line breaks and characters beyond ASCII out of the header.
    for (const auto& [name, value] : content.headers) request.setRawHeader(name, QUrl::toPercentEncoding(value));

    QNetworkAccessManager network;
    if (isLoopback(url)) network.setProxy(QNetworkProxy::NoProxy);
    // The reply belongs to the local manager and is destroyed with it on each way out.
    QNetworkReply* reply = network.post(request, encodedForm(content.form));
    // The network's thread hears of the bound only from a request that has started, and one with a body starts later.
    QMetaObject::invokeMethod(
        reply, [reply] { reply->setReadBufferSize(kReadAhead); }, Qt::QueuedConnection);
    QByteArray body;
    bool isTooLong = false;
    // The answer is taken as it comes, and given up as soon as it is longer than any answer can be.
    const auto take = [&] {
        // Reading one byte past the limit tells a full answer from one too long: 4,194,304 bytes
        // pass, 4,194,305 do not.
        body += reply->read(kLargestAnswer + 1 - body.size());
        if (body.size() <= kLargestAnswer) return;
        isTooLong = true;
        reply->abort();
    };
    // Declared after what take refers to, so it is destroyed first and its connections end before
    // those variables do.
    QEventLoop waiting;
    QObject::connect(reply, &QNetworkReply::finished, &waiting, &QEventLoop::quit);
    QObject::connect(reply, &QNetworkReply::readyRead, &waiting, take);
    // Bounds the whole exchange, not the pause between two pieces of the answer.
    QTimer::singleShot(timeoutMilliseconds, &waiting, &QEventLoop::quit);
    waiting.exec(QEventLoop::ExcludeUserInputEvents);
    // Collects what arrived after the last readyRead.
    if (!isTooLong && reply->isFinished()) take();

    // Tested first, since an aborted reply also counts as finished.
    if (isTooLong) return unreachable("The service's answer is too long.");
    if (!reply->isFinished()) return unreachable("The service did not answer in time.");
    const QJsonDocument answer = QJsonDocument::fromJson(body);
    if (answer.isObject()) return answer.object();
    if (reply->error() != QNetworkReply::NoError) return unreachable(reply->errorString());
    return unreachable("The service's answer cannot be read.");
}

}  // namespace

OnlineTranslationEngine::OnlineTranslationEngine(DictionaryEngineType type, UserDefaults settings)
    : BaseDictionaryTranslationEngine(type),
      service_(type == DictionaryEngineType::Baidu ? kBaiduService : kGoogleService),
      settings_(std::move(settings)) {}

bool OnlineTranslationEngine::isSetUp() const {
    return std::ranges::all_of(service_.credentialKeys, [this](const char* key) {
        return !key || !settings_.value(key).toString().trimmed().isEmpty();
    });
}

QString OnlineTranslationEngine::fileNameOfPlist() const {
    return service_.plist;
}

Result<QString> OnlineTranslationEngine::translationWithString(const LookupRequest& request) const {
    const QString from = LanguageIDs::languageIDbyLanguageID(request.fromLanguage);
    const QString to = LanguageIDs::languageIDbyLanguageID(request.toLanguage);
    // Compared after conversion, so identifiers that map to one code count as the same language
    // and nothing is sent.
    if (from == to) return request.text;

    QString address = settings_.value(service_.addressKey).toString().trimmed();
    if (address.isEmpty()) address = service_.defaultAddress;
    // The service's path begins with a slash of its own.
    if (address.endsWith('/')) address.chop(1);
    // An unset or unreadable number becomes 0, which, like a negative one, selects the default
    // below.
    const int timeout = settings_.value(online_settings::kTimeoutMilliseconds).toInt();

    return service_.compose(settings_, request.text, from, to)
        .and_then([&](const ServiceRequest& content) {
            return post(QUrl(address + service_.path), content, timeout > 0 ? timeout : kDefaultTimeoutMilliseconds);
        })
        .and_then(service_.read);
}

}  // namespace pg
