/*
 * Runs a server on its own thread and event loop, and tops up each socket whenever some of its
 * bytes have gone out, so the client's reading sets the pace. The constructor returns once the
 * port is known, and the destructor stops the loop and joins the thread. A separate function
 * measures the process's peak memory through Linux's /proc.
 */
#include "tests/support/endless_answer/endless_answer.h"

#include <QEventLoop>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <future>

namespace pg::test {
namespace {

constexpr qint64 kChunkLength = 64 << 10;
// What may wait in the socket's own buffer: enough to keep the line full, and little beside what it measures.
constexpr qint64 kMostQueued = 4 * kChunkLength;

// One answer: its head once the request's head has come, then chunks for as long as the client reads.
void serve(QTcpSocket* socket, std::atomic<qint64>& sent) {
    // The length line is in hexadecimal: "10000" for 65536 bytes.
    static const QByteArray chunk =
        QByteArray::number(kChunkLength, 16) + "\r\n" + QByteArray(kChunkLength, 'x') + "\r\n";
    // Shared, because the handlers are copies that must see the same state. The request's head may
    // arrive in several pieces.
    auto request = std::make_shared<QByteArray>();
    auto answering = std::make_shared<bool>(false);
    const auto feed = [socket, &sent] {
        while (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < kMostQueued) {
            socket->write(chunk);
            sent += kChunkLength;
        }
    };
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [=] {
        *request += socket->readAll();
        if (*answering || !request->contains("\r\n\r\n")) return;
        *answering = true;
        // The first chunk is the 6 bytes that open a JSON string; the later ones only lengthen it.
        socket->write(
            "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n"
            "6\r\n{\"a\":\"\r\n");
        feed();
    });
    QObject::connect(socket, &QTcpSocket::bytesWritten, socket, [=] {
        if (*answering) feed();
    });
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
}

}  // namespace

EndlessAnswerServer::EndlessAnswerServer() {
    std::promise<quint16> port;
    auto listening = port.get_future();
    thread_.reset(QThread::create([this, port = std::move(port)]() mutable {
        QTcpServer server;
        QObject::connect(&server, &QTcpServer::newConnection, &server, [&] {
            while (QTcpSocket* socket = server.nextPendingConnection()) serve(socket, sent_);
        });
        QEventLoop serving;
        // Queued, so the port is given out from within the running loop. A failed listen gives 0.
        QMetaObject::invokeMethod(
            &serving, [&] { port.set_value(server.listen(QHostAddress::LocalHost) ? server.serverPort() : 0); },
            Qt::QueuedConnection);
        serving.exec();
    }));
    thread_->start();
    address_ = QString("http://127.0.0.1:%1").arg(listening.get());
}

EndlessAnswerServer::~EndlessAnswerServer() {
    // The thread uses sent_, so it must finish before the members go.
    thread_->quit();
    thread_->wait();
}

qint64 takePeakMemory() {
    QFile status("/proc/self/status");
    QFile reset("/proc/self/clear_refs");
    if (!status.open(QIODevice::ReadOnly) || !reset.open(QIODevice::WriteOnly)) return -1;
    const qint64 kilobytes = QString(status.readAll()).section("VmHWM:", 1).section("kB", 0, 0).toLongLong();
    // Writing 5 resets the peak to the current use, so the old value has to be read first.
    reset.write("5");
    return kilobytes << 10;
}

}  // namespace pg::test
