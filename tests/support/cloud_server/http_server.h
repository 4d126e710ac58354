#pragma once

#include <QHash>
#include <QJsonObject>
#include <QTcpServer>
#include <QTemporaryDir>
#include <functional>

namespace pg::test {

struct Request {
    QByteArray method;
    QString path;  // decoded
    QHash<QString, QString> query;
    QHash<QByteArray, QByteArray> headers;  // by their names in lower case
    QString bodyFile;                       // lasts as long as the server

    QByteArray body() const;
    QJsonObject json() const;
};

struct Response {
    int status = 200;
    QByteArray body = {};
    QHash<QByteArray, QByteArray> headers = {};
    // In place of `body`.
    QString file = {};
    qint64 offset = 0;
    qint64 length = 0;
};

Response jsonResponse(const QJsonObject& json, int status = 200);
Response redirectTo(const QString& url, int status = 302);
// The file, or the range of it that the request names.
Response fileResponse(const Request& request, const QString& file);
QHash<QString, QString> formFields(const QByteArray& text);

// An HTTP server that keeps bodies on disk, and that can misbehave in the middle of one.
class HttpServer {
public:
    // One that trickles sends its answer's body a byte every tenth of a second; an endless one sends its head, then
    // a chunked body that never ends, as fast as the client takes it.
    enum class Conduct { Sound, Silent, StallsHalfway, HangsUpHalfway, Trickles, Endless };

    HttpServer();

    QString address() const;

    // Asked when the head of a request has come; it may change the request.
    std::function<Conduct(Request&)> conductFor;
    std::function<Response(const Request&)> answer;

private:
    class Connection;

    QTemporaryDir bodies_;
    int bodyCount_ = 0;
    QTcpServer listener_;
};

}  // namespace pg::test
