#include "cloud/web/http_client.h"

#include <QFileInfo>
#include <QHostAddress>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

#include "cloud/errors.h"
#include "cloud/parameters.h"

namespace pg::cloud {
namespace {

constexpr int kMostRedirects = 5;
// A server that sends a byte now and then is never silent for long, so each request also has a deadline: this many
// times the allowed silence, and the time that its bytes take at the slowest rate that is still worth waiting for.
constexpr int kDeadlineInSilences = 10;
constexpr qint64 kSlowestBytesPerSecond = 64 << 10;

std::chrono::milliseconds timeToMove(qint64 bytes) {
    return std::chrono::milliseconds(std::max<qint64>(bytes, 0) * 1000 / kSlowestBytesPerSecond);
}
// What may wait in memory for the disk.
constexpr qint64 kReadBufferSize = 1 << 20;
constexpr qsizetype kLargestBody = 32 << 20;
// A refusal explains itself in its first bytes; the rest of a long one is read and dropped.
constexpr qsizetype kLargestRefusalBody = 1 << 20;

// A part of a file, as a device that the network can read and rewind.
class FilePartDevice : public QIODevice {
public:
    explicit FilePartDevice(const FilePart& part) : file_(part.path), part_(part) {
        if (file_.open(ReadOnly)) QIODevice::open(ReadOnly | Unbuffered);
    }

    qint64 size() const override { return part_.length; }

protected:
    qint64 readData(char* data, qint64 most) override {
        return file_.seek(part_.offset + pos()) ? file_.read(data, std::min(most, part_.length - pos())) : -1;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QFile file_;
    FilePart part_;
};

Failure transportFailure(const QNetworkReply& reply) {
    // Qt's own texts may quote the address, and an address may hold a secret.
    switch (reply.error()) {
        case QNetworkReply::TimeoutError: return timedOut();
        case QNetworkReply::SslHandshakeFailedError:
            return fail(kURLErrorDomain, kURLErrorSecureConnectionFailed, "A secure connection could not be made.");
        case QNetworkReply::ConnectionRefusedError:
        case QNetworkReply::HostNotFoundError:
            return fail(kURLErrorDomain, kURLErrorCannotConnectToHost, "The service could not be reached.");
        default: return fail(kURLErrorDomain, kURLErrorNetworkConnectionLost, "The network connection was lost.");
    }
}

Failure refusal(const HttpResponse& response) {
    const QString reason = summaryOf(response.body);
    Error error = errorWithDomain(kHTTPStatusErrorDomain, response.status, reason.toStdString());
    error.data = response.body.toStdString();
    return fail(std::move(error));
}

// One request on the wire. It gives the outcome once; destroying it closes the connection.
class Exchange {
public:
    Exchange(HttpRequest request, std::function<void(Result<HttpResponse>)> give)
        : request_(std::move(request)), give_(std::move(give)) {}

    void start(QNetworkAccessManager& network, std::chrono::milliseconds timeout) {
        QNetworkRequest head(request_.url);
        head.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        for (const auto& [name, value] : request_.headers.asKeyValueRange()) head.setRawHeader(name, value);
        if (request_.file) {
            upload_ = std::make_unique<FilePartDevice>(*request_.file);
            if (!upload_->isOpen()) return give_(error(VXCloudErrorOperationFailed, "The file cannot be read."));
            reply_.reset(network.sendCustomRequest(head, request_.method, upload_.get()));
        } else if (request_.method == "GET") {
            reply_.reset(network.get(head));
        } else {
            reply_.reset(network.sendCustomRequest(head, request_.method, request_.body));
        }
        // The network's thread hears of the bound only from a request that has started, and one with a body starts
        // later: until then the answer would be read as fast as the peer sends it, whatever we take.
        QMetaObject::invokeMethod(
            reply_.get(), [reply = reply_.get()] { reply->setReadBufferSize(kReadBufferSize); }, Qt::QueuedConnection);

        QObject::connect(&silence_, &QTimer::timeout, &silence_, [this] { end(timedOut()); });
        QObject::connect(&deadline_, &QTimer::timeout, &silence_, [this] { end(timedOut()); });
        QObject::connect(reply_.get(), &QNetworkReply::readyRead, &silence_, [this] { receive(); });
        QObject::connect(reply_.get(), &QNetworkReply::finished, &silence_, [this] { finish(); });
        QObject::connect(reply_.get(), &QNetworkReply::uploadProgress, &silence_, [this](qint64 sent) {
            silence_.start();
            if (sent > 0 && request_.onSent) request_.onSent(sent);
        });
        silence_.start(timeout);
        deadline_.setSingleShot(true);
        deadline_.start(kDeadlineInSilences * timeout +
                        timeToMove(request_.file ? request_.file->length : request_.body.size()));
    }

private:
    void receive() {
        silence_.start();
        if (response_.status == 0) {
            response_.status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            for (const auto& [name, value] : reply_->rawHeaderPairs()) response_.headers.insert(name.toLower(), value);
            const qint64 length = response_.headers.value("content-length").toLongLong();
            deadline_.start(deadline_.remainingTimeAsDuration() + timeToMove(length));
        }
        const QByteArray bytes = reply_->readAll();
        received_ += bytes.size();
        if (request_.sink && response_.status / 100 == 2) {
            if (const Status taken = request_.sink(response_, bytes); !taken) end(fail(taken.error()));
        } else if (response_.status >= 400) {
            response_.body += bytes.first(std::min(bytes.size(), kLargestRefusalBody - response_.body.size()));
        } else if ((response_.body += bytes).size() > kLargestBody) {
            end(error(VXCloudErrorUnknown, "The service's answer is too long."));
        }
    }

    void finish() {
        receive();
        if (response_.status >= 400) return end(refusal(response_));
        if (reply_->error() != QNetworkReply::NoError || isCutShort()) return end(transportFailure(*reply_));
        end(std::move(response_));
    }

    // Qt does not always notice when a connection closes in the middle of a body.
    bool isCutShort() const {
        const bool isCompressed = response_.headers.value("content-encoding", "identity") != "identity";
        return !isCompressed && received_ < response_.headers.value("content-length").toLongLong();
    }

    void end(Result<HttpResponse> outcome) {
        reply_->disconnect(&silence_);
        silence_.stop();
        deadline_.stop();
        give_(std::move(outcome));
    }

    HttpRequest request_;
    std::function<void(Result<HttpResponse>)> give_;
    HttpResponse response_;
    qint64 received_ = 0;
    // Each of these must go before the one above it.
    std::unique_ptr<FilePartDevice> upload_;
    std::unique_ptr<QNetworkReply> reply_;
    QTimer silence_;
    QTimer deadline_;
};

}  // namespace

QString escaped(const QString& pathSegment) {
    return QUrl::toPercentEncoding(pathSegment);
}

QByteArray formEncoded(const Fields& fields) {
    QByteArrayList pairs;
    for (const auto& [name, value] : fields) pairs << name.toUtf8() + '=' + QUrl::toPercentEncoding(value);
    return pairs.join('&');
}

QUrl withQuery(const QString& url, const Fields& fields) {
    return QUrl(url + '?' + formEncoded(fields));
}

Result<QJsonObject> HttpResponse::json() const {
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (!document.isObject()) return error(VXCloudErrorUnknown, "The service's answer cannot be read.");
    return document.object();
}

Result<FilePart> FilePart::whole(const QString& path) {
    const QFileInfo file(path);
    if (!file.isFile()) return error(VXCloudErrorOperationFailed, "There is no file at " + path);
    return FilePart{path, 0, file.size()};
}

HttpRequest::HttpRequest(QByteArray verb, QUrl address, const QJsonObject& json)
    : HttpRequest(std::move(verb), std::move(address)) {
    headers["Content-Type"] = "application/json";
    body = QJsonDocument(json).toJson(QJsonDocument::Compact);
}

HttpClient::HttpClient(const CloudParameters& parameters) : parameters_(parameters) {}

HttpClient::~HttpClient() = default;

bool HttpClient::isSecure(const QUrl& url) {
    const bool isLocal = url.host() == "localhost" || QHostAddress(url.host()).isLoopback();
    return url.scheme() == "https" || (url.scheme() == "http" && isLocal);
}

Task<HttpResponse> HttpClient::exchange(HttpRequest request) {
    if (!isSecure(request.url))
        co_return fail(kURLErrorDomain, kURLErrorSecureConnectionFailed, "The service's address is not an https one.");
    if (!network_) network_ = std::make_unique<QNetworkAccessManager>();
    Answer<Result<HttpResponse>> outcome;
    Exchange onTheWire(std::move(request), outcome.giver());
    onTheWire.start(*network_, parameters_.timeout());
    co_return co_await outcome;
}

Task<HttpResponse> HttpClient::send(HttpRequest request) {
    for (int redirects = 0;; ++redirects) {
        const HttpResponse response = co_await exchange(request);
        if (response.status / 100 == 2 || !request.followsRedirects) co_return response;
        if (request.method != "GET" || !response.headers.contains("location") || redirects == kMostRedirects)
            co_return refusal(response);
        request.url = request.url.resolved(QUrl::fromEncoded(response.headers["location"]));
        request.headers.remove("Authorization");
    }
}

}  // namespace pg::cloud
