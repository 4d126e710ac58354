#include "platform/single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalSocket>

namespace pg {
namespace {

constexpr char kLockName[] = "/.running.lock";
constexpr char kSocketName[] = "/.running";
constexpr char kComeForward[] = "come forward\n";
constexpr int kWaitMilliseconds = 1000;
// Longer paths do not fit a local socket's address.
constexpr qsizetype kLongestSocketPath = 100;

}  // namespace

SingleInstance::SingleInstance(const QString& library) : library_(library), lock_(library + kLockName) {
    // Only a lock whose process is gone is stale, however old.
    lock_.setStaleLockTime(0);
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* peer = server_.nextPendingConnection()) {
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            connect(peer, &QLocalSocket::readyRead, this, [this, peer] {
                if (peer->readAll().contains(kComeForward)) emit askedToComeForward();
            });
        }
    });
}

QString SingleInstance::socketPath() const {
    const QString path = library_ + kSocketName;
    if (path.size() <= kLongestSocketPath) return path;
    const QByteArray digest = QCryptographicHash::hash(library_.toUtf8(), QCryptographicHash::Sha1).toHex();
    return QDir::tempPath() + "/polyglossarium-" + QString::fromLatin1(digest);
}

bool SingleInstance::claim() {
    if (lock_.tryLock(0)) {
        // What a killed copy left is no one's.
        QLocalServer::removeServer(socketPath());
        server_.setSocketOptions(QLocalServer::UserAccessOption);
        server_.listen(socketPath());
        return true;
    }
    // A home where no lock can be made at all is still used.
    if (lock_.error() != QLockFile::LockFailedError) return true;
    QLocalSocket first;
    first.connectToServer(socketPath());
    if (first.waitForConnected(kWaitMilliseconds)) {
        first.write(kComeForward);
        first.waitForBytesWritten(kWaitMilliseconds);
        first.disconnectFromServer();
    }
    return false;
}

}  // namespace pg
