/*
 * Runs an HTTP server on a thread of its own, with one route for each service. A route's handler
 * checks the credentials and hands the form's fields to translate(), which logs the request, picks
 * the answer and waits out the delay. The constructor waits for the port from that thread before
 * it writes the address and the accepted credentials into the settings. The log, the translations
 * and the delay are shared between the serving thread and the callers, so they are touched only
 * under mutex_.
 */
#include "tests/support/translation_server/translation_server.h"

#include <QCryptographicHash>
#include <QEventLoop>
#include <QHttpServer>
#include <QJsonArray>
#include <QJsonObject>
#include <QUrlQuery>
#include <future>

#include "dictionary/online/online_engine.h"

namespace pg::test {
namespace {

constexpr char kAcceptedKey[] = "loopback-key";
constexpr char kAcceptedAppID[] = "20240001";
constexpr char kAcceptedSecret[] = "loopback-secret";

// A form writes a space as '+', which QUrlQuery would leave as it is. It is replaced before
// percent-decoding, so that an encoded plus survives: "a+b%2Bc" becomes "a b+c".
QString field(const QHttpServerRequest& request, const char* name) {
    return QUrlQuery(QString::fromUtf8(request.body()).replace('+', ' ')).queryItemValue(name, QUrl::FullyDecoded);
}

}  // namespace

TranslationServer::TranslationServer(UserDefaults settings) {
    std::promise<quint16> port;
    auto listening = port.get_future();
    thread_.reset(QThread::create([this, port = std::move(port)]() mutable {
        QHttpServer server;
        server.route("/language/translate/v2", QHttpServerRequest::Method::Post,
                     [this](const QHttpServerRequest& request) {
                         using enum QHttpServerResponse::StatusCode;
                         const QJsonObject answer = answerAsGoogle(request);
                         return QHttpServerResponse(answer, answer.contains("error") ? BadRequest : Ok);
                     });
        server.route("/api/trans/vip/translate", QHttpServerRequest::Method::Post,
                     [this](const QHttpServerRequest& request) { return answerAsBaidu(request); });
        QEventLoop serving;
        // Queued, so the port is handed over only once the loop runs, and the destructor's quit()
        // then has a loop to end.
        QMetaObject::invokeMethod(
            &serving, [&] { port.set_value(server.listen(QHostAddress::LocalHost)); }, Qt::QueuedConnection);
        serving.exec();
    }));
    thread_->start();

    using namespace online_settings;
    // get() blocks until the server has tried to listen, so the address holds the port that it was
    // given.
    const QString address = QString("http://127.0.0.1:%1").arg(listening.get());
    const QVariantMap values = {{kGoogleAddress, address},
                                {kGoogleKey, kAcceptedKey},
                                {kBaiduAddress, address},
                                {kBaiduAppID, kAcceptedAppID},
                                {kBaiduSecret, kAcceptedSecret}};
    for (const auto& [key, value] : values.asKeyValueRange())
        if (!settings.setValue(key, value)) throw std::runtime_error("the settings cannot be written");
}

TranslationServer::~TranslationServer() {
    thread_->quit();
    thread_->wait();
}

void TranslationServer::setTranslation(const QString& text, const QString& translation) {
    const std::lock_guard lock(mutex_);
    translations_.insert(text, translation);
}

void TranslationServer::setDelay(std::chrono::milliseconds delay) {
    const std::lock_guard lock(mutex_);
    delay_ = delay;
}

QList<TranslationServer::Request> TranslationServer::requests() const {
    const std::lock_guard lock(mutex_);
    return requests_;
}

QString TranslationServer::translate(const Request& request) {
    std::unique_lock lock(mutex_);
    requests_.append(request);
    // arg() with two texts fills both places in one pass, so a "%1" inside the request's text is
    // left alone.
    const QString translation = translations_.value(request.text, QString("[%1] %2").arg(request.to, request.text));
    const auto delay = delay_;
    // Released before the sleep, so that requests() can already show this request, and the setters
    // can run, while its answer is held back.
    lock.unlock();
    std::this_thread::sleep_for(delay);
    return translation;
}

QJsonObject TranslationServer::answerAsGoogle(const QHttpServerRequest& request) {
    // Refused before translate(), so a request with a wrong key never shows up in requests().
    if (request.value("X-Goog-Api-Key") != kAcceptedKey)
        return {{"error", QJsonObject{{"code", 400}, {"message", "API key not valid."}}}};
    const QString translation =
        translate({"Google", field(request, "q"), field(request, "source"), field(request, "target")});
    return {{"data", QJsonObject{{"translations", QJsonArray{QJsonObject{{"translatedText", translation}}}}}}};
}

QJsonObject TranslationServer::answerAsBaidu(const QHttpServerRequest& request) {
    const QString text = field(request, "q");
    // The signature covers the decoded text, in this order: app ID, text, salt, secret.
    const QString signedText = kAcceptedAppID + text + field(request, "salt") + kAcceptedSecret;
    const QByteArray signature = QCryptographicHash::hash(signedText.toUtf8(), QCryptographicHash::Md5).toHex();
    if (field(request, "appid") != kAcceptedAppID || field(request, "sign") != signature)
        return {{"error_code", "54001"}, {"error_msg", "Invalid Sign"}};

    QJsonArray lines;
    // Each line of the translation is an entry of its own: "a\nb" gives two "dst" objects.
    for (const QString& line : translate({"Baidu", text, field(request, "from"), field(request, "to")}).split('\n'))
        lines.append(QJsonObject{{"dst", line}});
    return {{"trans_result", lines}};
}

}  // namespace pg::test
