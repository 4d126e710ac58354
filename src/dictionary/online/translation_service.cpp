/*
 * Describes two translation services as tables of constants and function pointers, so that one
 * engine can serve both. For each service, a compose function turns settings, text and language
 * codes into form fields and headers, and fails when a credential is blank; a read function picks
 * the translation or the complaint out of the JSON answer. Neither touches the network, and both
 * report failures through refusal, under the online engine's domain and code.
 */
#include "dictionary/online/translation_service.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QRandomGenerator>

#include "dictionary/online/online_engine.h"
#include "platform/qt_error.h"

namespace pg {
namespace {

Failure refusal(const QString& reason) {
    return failure(kOnlineErrorDomain, kNetworkFailed, reason);
}

// Puts the field of each item on its own line: items holding "a" and "b" give two lines. An item
// without the field leaves an empty line, and an empty array gives an empty text; only a value
// that is no array is refused.
Result<QString> joinedLines(const QJsonValue& items, const char* field) {
    if (!items.isArray()) return refusal("The service's answer holds no translation.");
    QStringList lines;
    for (const QJsonValue item : items.toArray()) lines.append(item[field].toString());
    return lines.join('\n');
}

Result<ServiceRequest> composeGoogle(const UserDefaults& settings, const QString& text, const QString& from,
                                     const QString& to) {
    const QString key = settings.value(online_settings::kGoogleKey).toString().trimmed();
    if (key.isEmpty()) return refusal("No API key is set for Google's translation service.");
    // In a header, the key stays out of addresses, and so out of error texts and logs.
    return ServiceRequest{.form = {{"q", text}, {"source", from}, {"target", to}, {"format", "text"}},
                          .headers = {{"X-Goog-Api-Key", key}}};
}

Result<QString> readGoogle(const QJsonObject& answer) {
    // Missing members read as undefined and then as an empty string, so an error without a message
    // still ends as a refusal.
    if (answer.contains("error")) return refusal("Google: " + answer["error"]["message"].toString());
    return joinedLines(answer["data"]["translations"], "translatedText");
}

// Lists only the codes that differ; the others pass unchanged. So "ja" becomes "jp", while "en"
// stays "en".
QString baiduCode(const QString& code) {
    static const QHash<QString, QString> differing = {
        {"ar", "ara"}, {"bg", "bul"}, {"da", "dan"}, {"es", "spa"},   {"et", "est"},
        {"fi", "fin"}, {"fr", "fra"}, {"ja", "jp"},  {"ko", "kor"},   {"ro", "rom"},
        {"sl", "slo"}, {"sv", "swe"}, {"vi", "vie"}, {"zh-CN", "zh"}, {"zh-TW", "cht"},
    };
    return differing.value(code, code);
}

Result<ServiceRequest> composeBaidu(const UserDefaults& settings, const QString& text, const QString& from,
                                    const QString& to) {
    const QString appID = settings.value(online_settings::kBaiduAppID).toString().trimmed();
    const QString secret = settings.value(online_settings::kBaiduSecret).toString().trimmed();
    if (appID.isEmpty() || secret.isEmpty())
        return refusal("No application identifier and secret key are set for Baidu's translation service.");
    // Drawn anew for each request; the same value must go into the signature and the form.
    const QString salt = QString::number(QRandomGenerator::system()->generate());
    const QByteArray signature =
        QCryptographicHash::hash((appID + text + salt + secret).toUtf8(), QCryptographicHash::Md5).toHex();
    return ServiceRequest{.form = {{"q", text},
                                   {"from", baiduCode(from)},
                                   {"to", baiduCode(to)},
                                   {"appid", appID},
                                   {"salt", salt},
                                   {"sign", signature}}};
}

Result<QString> readBaidu(const QJsonObject& answer) {
    // An error code beside a translation does not count as a failure.
    if (answer.contains("error_code") && !answer.contains("trans_result"))
        return refusal(
            QString("Baidu: %1 (%2)").arg(answer["error_msg"].toString(), answer["error_code"].toVariant().toString()));
    return joinedLines(answer["trans_result"], "dst");
}

}  // namespace

// The header's extern declaration gives this constant external linkage. Being constexpr, it is
// ready before any dynamic initialization, and engines may keep a reference to it.
constexpr TranslationService kGoogleService{
    .plist = "GoogleEngine",
    .addressKey = online_settings::kGoogleAddress,
    .defaultAddress = "https://translation.googleapis.com",
    .path = "/language/translate/v2",
    .credentialKeys = {online_settings::kGoogleKey, nullptr},
    .compose = composeGoogle,
    .read = readGoogle,
};

constexpr TranslationService kBaiduService{
    .plist = "BaiduEngine",
    .addressKey = online_settings::kBaiduAddress,
    .defaultAddress = "https://fanyi-api.baidu.com",
    .path = "/api/trans/vip/translate",
    .credentialKeys = {online_settings::kBaiduAppID, online_settings::kBaiduSecret},
    .compose = composeBaidu,
    .read = readBaidu,
};

}  // namespace pg
