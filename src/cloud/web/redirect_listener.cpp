/*
 * Takes the browser's request that ends a sign-in: it listens on the loopback address, passes the
 * requested URL to the callback and answers with a short page that depends on the callback's
 * verdict. Each connection that listen() lets in is wired to serve(), which may run several times
 * for one request, until the header is whole. Sockets delete themselves once they disconnect.
 */
#include "cloud/web/redirect_listener.h"

#include <QTcpSocket>

#include "foundation/strings.h"

namespace pg::cloud {
namespace {

constexpr qint64 kLongestRequest = 64 << 10;

QByteArray page(const QByteArray& status, const QString& textKey) {
    const QByteArray body =
        "<!doctype html><title>Polyglossarium</title>"
        "<p style='font:20px sans-serif;text-align:center;margin-top:30vh'>" +
        strings::localizedFromTable(textKey, "VXCloudController").toHtmlEscaped().toUtf8();
    // Content-Length counts bytes, so the size is taken after the conversion to UTF-8.
    return "HTTP/1.1 " + status +
           "\r\nContent-Type: text/html; charset=utf-8\r\nConnection: close\r\nContent-Length: " +
           QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

}  // namespace

RedirectListener::RedirectListener(std::function<bool(const QUrl&)> take) : take_(std::move(take)) {
    QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
        while (QTcpSocket* browser = server_.nextPendingConnection()) {
            // With a full buffer Qt stops reading from the socket, so a header that never ends
            // holds 64 KiB at most.
            browser->setReadBufferSize(kLongestRequest);
            QObject::connect(browser, &QTcpSocket::readyRead, &server_, [this, browser] { serve(*browser); });
            QObject::connect(browser, &QTcpSocket::disconnected, browser, &QObject::deleteLater);
        }
    });
}

std::optional<QUrl> RedirectListener::listen(quint16 port) {
    if (!server_.listen(QHostAddress::LocalHost, port)) return std::nullopt;
    return address();
}

QUrl RedirectListener::address() const {
    // Asks the server for its port, so the URL is right even when listen(0) let the system choose
    // one.
    return QUrl(QString("http://127.0.0.1:%1/oauthredirect").arg(server_.serverPort()));
}

void RedirectListener::serve(QTcpSocket& browser) {
    // Peeking leaves the bytes in place: when a header comes in pieces, the next readyRead sees it
    // from its start.
    if (!browser.peek(kLongestRequest).contains("\r\n\r\n")) return;
    // "GET /oauthredirect?code=x HTTP/1.1" gives "/oauthredirect?code=x"; a line without a blank
    // gives an empty target.
    const QByteArray target = browser.readAll().split(' ').value(1);
    const bool taken = take_(address().resolved(QUrl::fromEncoded(target)));
    browser.write(taken ? page("200 OK", "MLS_ReturnToApplication") : page("400 Bad Request", "MLS_UnknownLogin"));
    // The listener goes as soon as the sign-in has its answer.
    browser.flush();
    browser.disconnectFromHost();
}

}  // namespace pg::cloud
