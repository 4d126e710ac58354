#include "platform/single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalSocket>
#include <QUrl>

namespace pg {
namespace {

constexpr char kLockName[] = "/.running.lock";
constexpr char kSocketName[] = "/.running";
constexpr char kComeForward[] = "come forward";
// Followed by the file's address, in which no line break or blank is left.
constexpr char kOpen[] = "open ";
constexpr int kWaitMilliseconds = 1000;
// Longer paths do not fit a local socket's address.
constexpr qsizetype kLongestSocketPath = 100;

}  // namespace

SingleInstance::SingleInstance(const QString& library) : library_(library), lock_(library + kLockName) {
    // Only a lock whose process is gone is stale, however old.
    lock_.setStaleLockTime(0);
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* peer = server_.nextPendingConnection()) {
            // What was asked is read whole once the other start has hung up.
            connect(peer, &QLocalSocket::disconnected, this, [this, peer] {
                const QList<QByteArray> lines = peer->readAll().split('\n');
                peer->deleteLater();
                if (!lines.contains(kComeForward)) return;
                QStringList files;
                for (const QByteArray& line : lines)
                    if (line.startsWith(kOpen))
                        if (const QUrl url = QUrl::fromEncoded(line.mid(qstrlen(kOpen))); url.isLocalFile())
                            files << url.toLocalFile();
                emit askedToComeForward(files);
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

bool SingleInstance::claim(const QStringList& files) {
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
        QByteArray request = QByteArray(kComeForward) + '\n';
        for (const QString& file : files) request += kOpen + QUrl::fromLocalFile(file).toEncoded() + '\n';
        first.write(request);
        first.waitForBytesWritten(kWaitMilliseconds);
        first.disconnectFromServer();
    }
    return false;
}

}  // namespace pg
