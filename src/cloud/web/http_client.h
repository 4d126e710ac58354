#pragma once

#include <QHash>
#include <QJsonObject>
#include <QUrl>

#include "cloud/task.h"

class QNetworkAccessManager;

namespace pg {

class CloudParameters;

namespace cloud {

using Fields = QList<std::pair<QString, QString>>;

QByteArray formEncoded(const Fields& fields);
QUrl withQuery(const QString& url, const Fields& fields);
QString escaped(const QString& pathSegment);

struct HttpResponse {
    int status = 0;
    QHash<QByteArray, QByteArray> headers;  // by their names in lower case
    QByteArray body;                        // empty when a sink took it

    // Fails unless the body is a JSON object.
    Result<QJsonObject> json() const;
};

// Bytes of a local file, which are read as they are sent.
struct FilePart {
    QString path;
    qint64 offset = 0;
    qint64 length = 0;

    static Result<FilePart> whole(const QString& path);
};

struct HttpRequest {
    HttpRequest(QByteArray verb, QUrl address) : method(std::move(verb)), url(std::move(address)) {}
    HttpRequest(QByteArray verb, QUrl address, const QJsonObject& json);

    QByteArray method;
    QUrl url;
    QHash<QByteArray, QByteArray> headers;
    QByteArray body;
    std::optional<FilePart> file;  // in place of `body`
    std::function<void(qint64 bytes)> onSent;
    // Takes the body of a successful answer piece by piece; its failure is the request's.
    std::function<Status(const HttpResponse& head, const QByteArray& bytes)> sink;
    // Only a GET is ever sent on, and without its credentials.
    bool followsRedirects = true;
};

// Sends requests over https, or over http to this machine.
class HttpClient {
public:
    explicit HttpClient(const CloudParameters& parameters);
    ~HttpClient();

    static bool isSecure(const QUrl& url);

    // A status from 400 up is a failure in kHTTPStatusErrorDomain, with the first megabyte of the body as its data and
    // a short reason. Silence for longer than the parameters allow is one in kURLErrorDomain, as is a connection that
    // breaks, and a request that outlasts ten such silences and the time its bytes need at 64 KiB/s.
    Task<HttpResponse> send(HttpRequest request);

private:
    Task<HttpResponse> exchange(HttpRequest request);

    const CloudParameters& parameters_;
    std::unique_ptr<QNetworkAccessManager> network_;
};

}  // namespace cloud
}  // namespace pg
