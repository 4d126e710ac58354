#pragma once

#include <QHash>
#include <QString>
#include <QThread>
#include <mutex>

#include "platform/user_defaults.h"

class QHttpServerRequest;
class QJsonObject;

namespace pg::test {

// Google's and Baidu's translation interfaces on a loopback port. It serves on a thread of its own, so any thread may
// wait for it, and it checks credentials and signatures as the services do.
//
// While it lives, the online engines that use these settings talk to it. Afterwards they find the port closed.
class TranslationServer {
public:
    struct Request {
        QString service;  // "Google" or "Baidu"
        QString text;
        QString from;  // in the service's own codes
        QString to;

        bool operator==(const Request&) const = default;
    };

    explicit TranslationServer(UserDefaults settings = UserDefaults());
    ~TranslationServer();

    // Any other text is answered as "[to] text", with the service's code of the target language.
    void setTranslation(const QString& text, const QString& translation);
    // How long each answer is held back.
    void setDelay(std::chrono::milliseconds delay);

    // The requests that were served, oldest first.
    QList<Request> requests() const;

private:
    QJsonObject answerAsGoogle(const QHttpServerRequest& request);
    QJsonObject answerAsBaidu(const QHttpServerRequest& request);
    QString translate(const Request& request);

    std::unique_ptr<QThread> thread_;
    mutable std::mutex mutex_;
    QHash<QString, QString> translations_;
    QList<Request> requests_;
    std::chrono::milliseconds delay_{0};
};

}  // namespace pg::test
