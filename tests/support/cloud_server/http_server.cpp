/*
 * Serves HTTP over Qt sockets, one request to a connection, and leaves the answers to two
 * callbacks. A connection reads the head line by line, stores the body in a file of its own, asks
 * conductFor when the head ends and answer when Content-Length bytes have come. Files go out block
 * by block, each bytesWritten signal asking for more. Both callbacks must be set before the first
 * request, as calling an empty std::function throws.
 */
#include "tests/support/cloud_server/http_server.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

namespace pg::test {
namespace {

// 256 KiB bounds what a socket holds unread and when more is queued for sending.
constexpr qint64 kBlockSize = 256 << 10;

}  // namespace

QByteArray Request::body() const {
    QFile file(bodyFile);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QJsonObject Request::json() const {
    return QJsonDocument::fromJson(body()).object();
}

Response jsonResponse(const QJsonObject& json, int status) {
    return {status, QJsonDocument(json).toJson(), {{"Content-Type", "application/json"}}};
}

Response redirectTo(const QString& url, int status) {
    return {.status = status, .headers = {{"Location", url.toUtf8()}}};
}

Response fileResponse(const Request& request, const QString& file) {
    const qint64 size = QFileInfo(file).size();
    // "bytes=100-199" gives 100 and 199. Without the header there is a single empty part, so the
    // whole file is sent.
    const QByteArrayList range = request.headers["range"].mid(qstrlen("bytes=")).split('-');
    if (range.size() != 2) return {.file = file, .length = size};
    const qint64 first = range[0].toLongLong();
    // For a file of 1000 bytes, "bytes=100-" ends at 999. Both ends are inclusive, so the length
    // is 999 - 100 + 1 = 900.
    const qint64 last = range[1].isEmpty() ? size - 1 : range[1].toLongLong();
    const QByteArray sent = QString("bytes %1-%2/%3").arg(first).arg(last).arg(size).toLatin1();
    return {206, {}, {{"Content-Range", sent}}, file, first, last - first + 1};
}

QHash<QString, QString> formFields(const QByteArray& text) {
    QHash<QString, QString> fields;
    for (QByteArray pair : text.split('&')) {
        // A plus becomes a space before decoding, so that an encoded %2B still comes out as a
        // plus. Splitting first likewise keeps %26 and %3D inside their values.
        const QByteArrayList halves = pair.replace('+', ' ').split('=');
        fields.insert(QUrl::fromPercentEncoding(halves[0]), QUrl::fromPercentEncoding(halves.value(1)));
    }
    return fields;
}

// Serves one request and closes.
class HttpServer::Connection : public QObject {
public:
    // The socket owns the connection, so its deleteLater on disconnecting frees both.
    Connection(HttpServer& server, QTcpSocket* socket) : QObject(socket), server_(server), socket_(*socket) {
        socket_.setReadBufferSize(kBlockSize);
        connect(socket, &QTcpSocket::readyRead, this, &Connection::read);
        connect(socket, &QTcpSocket::bytesWritten, this, &Connection::writeFile);
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

private:
    void read() {
        while (!hasHead_ && socket_.canReadLine()) readHeadLine(socket_.readLine().trimmed());
        // The body file is open only from the end of the head to the end of the body; bytes that
        // come later are ignored.
        if (!body_.isOpen()) return;
        body_.write(socket_.readAll());
        const qint64 length = request_.headers["content-length"].toLongLong();
        // A body of 1 MiB is cut off once 512 KiB have been stored; one of 256 KiB or less is
        // received whole.
        if (conduct_ == Conduct::HangsUpHalfway && length > kBlockSize && 2 * body_.pos() >= length)
            return socket_.abort();
        if (body_.pos() < length) return;
        // Closing flushes the file, which the answer may read by its name.
        body_.close();
        if (conduct_ != Conduct::Silent) write(server_.answer(request_));
    }

    void readHeadLine(const QByteArray& line) {
        if (request_.method.isEmpty()) {
            const QByteArrayList words = line.split(' ');
            const QByteArrayList target = words.value(1).split('?');
            request_.method = words[0];
            request_.path = QUrl::fromPercentEncoding(target[0]);
            request_.query = formFields(target.value(1));
        } else if (const qsizetype colon = line.indexOf(':'); colon > 0) {
            // Lower case lets lookups such as headers["range"] work however the client spells the
            // name.
            request_.headers.insert(line.left(colon).toLower(), line.mid(colon + 1).trimmed());
        } else {
            // The blank line after the headers has no colon and ends up here. A request without a
            // body then goes straight on to its answer, its length being 0.
            hasHead_ = true;
            request_.bodyFile = server_.bodies_.filePath(QString::number(++server_.bodyCount_));
            body_.setFileName(request_.bodyFile);
            body_.open(QIODevice::WriteOnly);
            conduct_ = server_.conductFor(request_);
        }
    }

    void write(const Response& response) {
        QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + " Answer\r\nConnection: close\r\n";
        for (const auto& [name, value] : response.headers.asKeyValueRange()) head += name + ": " + value + "\r\n";
        if (conduct_ == Conduct::Endless) {
            socket_.write(head + "Transfer-Encoding: chunked\r\n\r\n");
            return writeEndlessly();
        }
        // The full length is announced even when half will be sent, so the client can tell that
        // the answer was cut short.
        head += "Content-Length: " + QByteArray::number(response.body.size() + response.length) + "\r\n\r\n";
        if (conduct_ == Conduct::Trickles) return trickle(head, response.body);
        socket_.write(head + response.body);
        if (response.file.isEmpty()) return socket_.disconnectFromHost();
        file_.setFileName(response.file);
        file_.open(QIODevice::ReadOnly);
        file_.seek(response.offset);
        // Sending the head raises bytesWritten, which starts writeFile. Only the two halfway
        // conducts get here besides Sound.
        unsent_ = conduct_ == Conduct::Sound ? response.length : response.length / 2;
    }

    void trickle(const QByteArray& head, const QByteArray& body) {
        socket_.write(head);
        auto* clock = new QTimer(this);
        // The body is captured by value because the response is gone before the first tick.
        connect(clock, &QTimer::timeout, this, [this, body, sent = qsizetype{0}]() mutable {
            socket_.write(body.mid(sent++, 1));
            if (sent >= body.size()) socket_.disconnectFromHost();
        });
        clock->start(std::chrono::milliseconds(100));
    }

    void writeEndlessly() {
        static const QByteArray chunk =
            QByteArray::number(kBlockSize, 16) + "\r\n" + QByteArray(kBlockSize, 'x') + "\r\n";
        // Stops with more than one block queued; writeFile resumes it as the client reads.
        while (socket_.state() == QAbstractSocket::ConnectedState && socket_.bytesToWrite() <= kBlockSize)
            socket_.write(chunk);
    }

    void writeFile() {
        if (conduct_ == Conduct::Endless && hasHead_ && !body_.isOpen()) return writeEndlessly();
        if (!file_.isOpen() || socket_.bytesToWrite() > kBlockSize) return;
        unsent_ -= socket_.write(file_.read(std::min(unsent_, kBlockSize)));
        if (unsent_ > 0) return;
        file_.close();
        // A stalled connection stays open, and with the file closed later signals do nothing.
        if (conduct_ != Conduct::StallsHalfway) socket_.disconnectFromHost();
    }

    HttpServer& server_;
    QTcpSocket& socket_;
    Request request_;
    bool hasHead_ = false;
    Conduct conduct_ = Conduct::Sound;
    QFile body_;
    QFile file_;
    qint64 unsent_ = 0;
};

HttpServer::HttpServer() {
    // No port is named, so the system picks a free one, which address() reports.
    listener_.listen(QHostAddress::LocalHost);
    QObject::connect(&listener_, &QTcpServer::newConnection, &listener_, [this] {
        while (QTcpSocket* socket = listener_.nextPendingConnection()) new Connection(*this, socket);
    });
}

QString HttpServer::address() const {
    return QString("http://127.0.0.1:%1").arg(listener_.serverPort());
}

}  // namespace pg::test
