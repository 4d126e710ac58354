#pragma once

#include <QTcpServer>
#include <QUrl>
#include <functional>

namespace pg::cloud {

// The address on this machine to which a service sends the browser after a sign-in.
class RedirectListener {
public:
    // `take` gets each URL that is asked for, and answers whether it was the expected one.
    explicit RedirectListener(std::function<bool(const QUrl&)> take);

    // Nothing when the port is in use.
    std::optional<QUrl> listen(quint16 port);

private:
    QUrl address() const;
    void serve(QTcpSocket& browser);

    std::function<bool(const QUrl&)> take_;
    QTcpServer server_;
};

}  // namespace pg::cloud
