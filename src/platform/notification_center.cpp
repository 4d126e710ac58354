/*
 * Each observation is a connection to the one posted() signal, with the name compared inside the
 * connected function; Qt's connections see to the threads and to receivers that are destroyed.
 */
#include "platform/notification_center.h"

namespace pg {

// Made on first use; the language guarantees a single initialisation even when several threads ask
// at once.
NotificationCenter& NotificationCenter::defaultCenter() {
    static NotificationCenter center;
    return center;
}

void NotificationCenter::post(const QString& name, const QVariantMap& userInfo, const void* sender) {
    emit posted({name, userInfo, sender});
}

QMetaObject::Connection NotificationCenter::addObserver(const QString& name, const QObject* receiver,
                                                        Observer observer) {
    return connect(this, &NotificationCenter::posted, receiver,
                   [name, observer = std::move(observer)](const Notification& notification) {
                       if (notification.name == name) observer(notification);
                   });
}

void NotificationCenter::removeObserver(const QObject* receiver) {
    disconnect(this, &NotificationCenter::posted, receiver, nullptr);
}

}  // namespace pg
