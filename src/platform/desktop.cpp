/*
 * Looks up which types and schemes installed applications handle, and holds off the screen saver
 * over D-Bus. IdleTimer keeps the wanted state beside the service's cookie, and tellScreenSaver
 * sends whichever call brings the two into line.
 */
#include "platform/desktop.h"

#include <QDBusConnection>
#include <QDBusPendingReply>
#include <QFile>
#include <QStandardPaths>

#include "platform/bundle.h"

namespace pg::desktop {
namespace {

QDBusPendingCall callScreenSaver(const QString& method, const QVariantList& arguments) {
    QDBusMessage message = QDBusMessage::createMethodCall("org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver",
                                                          "org.freedesktop.ScreenSaver", method);
    message.setArguments(arguments);
    return QDBusConnection::sessionBus().asyncCall(message);
}

}  // namespace

bool canOpenMimeType(const QString& mimeType) {
    // The newline and the equals sign make only a whole key match, so text/x is not found in a
    // line for text/x-c.
    const QByteArray entry = '\n' + mimeType.toUtf8() + '=';
    for (const QString& path : QStandardPaths::locateAll(QStandardPaths::ApplicationsLocation, "mimeinfo.cache")) {
        QFile handlers(path);
        if (handlers.open(QIODevice::ReadOnly) && handlers.readAll().contains(entry)) return true;
    }
    return false;
}

bool canOpenScheme(const QString& scheme) {
    // Qt finds a browser by more ways than the desktop's list.
    return scheme == "http" || scheme == "https" || canOpenMimeType("x-scheme-handler/" + scheme);
}

void IdleTimer::setDisabled(bool disabled) {
    disabled_ = disabled;
    tellScreenSaver();
}

void IdleTimer::tellScreenSaver() {
    // While Inhibit is unanswered there is no cookie to withdraw it with, so a change made
    // meanwhile waits for the reply.
    if (awaitsCookie_ || disabled_ == cookie_.has_value()) return;
    if (!disabled_) {
        callScreenSaver("UnInhibit", {*std::exchange(cookie_, std::nullopt)});
        return;
    }
    awaitsCookie_ = true;
    auto* call = new QDBusPendingCallWatcher(callScreenSaver("Inhibit", {Bundle::kDisplayName, "In use"}), this);
    connect(call, &QDBusPendingCallWatcher::finished, this, [this, call] {
        call->deleteLater();
        awaitsCookie_ = false;
        const QDBusPendingReply<uint> reply = *call;
        // No cookie is stored after an error, so the next setDisabled(true) asks again.
        if (reply.isError()) return;
        cookie_ = reply.value();
        // If the wish was dropped during the wait, this sends UnInhibit with the new cookie at
        // once.
        tellScreenSaver();
    });
}

}  // namespace pg::desktop
