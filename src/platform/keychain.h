#pragma once

#include <QHash>
#include <QObject>
#include <functional>

namespace pg {

enum class KeychainResult { Success = 1, Failure = 2, NotFound = 3 };

// Secrets in the desktop's keychain service. Where there is none, or it refuses, a secret lives in this object until
// the program ends and keptOnlyInMemory() is emitted; it is never written to a file of ours.
//
// For the main thread. Requests are served in order, and each answers later, through the event loop; the answers of a
// keychain that has been destroyed are dropped, as are those whose `receiver` has been.
class Keychain : public QObject {
    Q_OBJECT

public:
    enum class Storage { System, Memory };
    using Done = std::function<void(KeychainResult)>;
    using DataRead = std::function<void(KeychainResult, const QByteArray& data)>;

    explicit Keychain(Storage storage = Storage::System, QObject* parent = nullptr);

    void read(const QString& key, QObject* receiver, DataRead done);

    // Adds the item or replaces its data.
    void write(const QString& key, const QByteArray& data, QObject* receiver = nullptr, Done done = {});
    void remove(const QString& key, QObject* receiver = nullptr, Done done = {});

    // Whether the item will be lost when the program ends.

signals:
    void keptOnlyInMemory(const QString& key);

private:
    // A request calls finishRequest() when it has its answer.
    void enqueue(std::function<void()> request);
    void finishRequest();
    void keepInMemory(const QString& key, const QByteArray& data);

    Storage storage_;
    QString service_;
    QHash<QString, QByteArray> memory_;
    QList<std::function<void()>> requests_;
};

}  // namespace pg
