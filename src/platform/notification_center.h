#pragma once

#include <QObject>
#include <QVariantMap>
#include <functional>

namespace pg {

struct Notification {
    QString name;
    QVariantMap userInfo;
    // Tells senders apart. Compare it, never follow it: the sender may be gone when the notification arrives.
    const void* sender = nullptr;
};

// Broadcasts named changes to observers that the sender does not know. Any thread may post. An observer is called on
// its receiver's thread: during post() when that is the poster's thread, through its event loop otherwise.
class NotificationCenter : public QObject {
    Q_OBJECT

public:
    using Observer = std::function<void(const Notification&)>;

    using QObject::QObject;

    // The centre that the whole program shares.
    static NotificationCenter& defaultCenter();

    void post(const QString& name, const QVariantMap& userInfo = {}, const void* sender = nullptr);

    // Observes until `receiver` is destroyed or removed, or the connection is disconnected.
    QMetaObject::Connection addObserver(const QString& name, const QObject* receiver, Observer observer);

    // Ends every observation of `receiver`.
    void removeObserver(const QObject* receiver);

signals:
    void posted(const pg::Notification& notification);
};

}  // namespace pg
