#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>

namespace pg {

// One running copy of the program for each home: two would each overwrite what the other writes. The first to start
// holds a lock file in the home's Library for as long as it runs, and listens on a local socket beside it; a later
// start finds the lock taken, asks the first to come forward, and does not run. A copy that was killed leaves a lock
// that the next start takes over. The main thread's; the signal comes on it.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    // The Library folder of the home.
    explicit SingleInstance(const QString& library);

    // True when this is the one copy. Otherwise the running one has been asked to come forward, and to open the files
    // (absolute paths), as far as it could be reached within a second.
    bool claim(const QStringList& files = {});

signals:
    // Another start on this home asked this copy to show itself, and to open these files, which may be none.
    void askedToComeForward(const QStringList& files);

private:
    QString socketPath() const;

    QString library_;
    QLockFile lock_;
    QLocalServer server_;
};

}  // namespace pg
