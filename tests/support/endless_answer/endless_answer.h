#pragma once

#include <QString>
#include <QThread>
#include <atomic>
#include <memory>

namespace pg::test {

// A peer on a loopback port that answers every request with "200 OK" and a chunked body that never ends, sent as
// fast as the client takes it. It serves on a thread of its own, so any thread may wait for it.
class EndlessAnswerServer {
public:
    EndlessAnswerServer();
    ~EndlessAnswerServer();

    // "http://127.0.0.1:PORT", with no path.
    QString address() const { return address_; }
    // The bytes of body sent so far, over all connections.
    qint64 bytesSent() const { return sent_; }

private:
    std::unique_ptr<QThread> thread_;
    QString address_;
    std::atomic<qint64> sent_ = 0;
};

// The most memory that this process has held since the last call, in bytes; the first call starts the count.
qint64 takePeakMemory();

}  // namespace pg::test
