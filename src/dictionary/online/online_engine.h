#pragma once

#include "dictionary/engine.h"
#include "platform/user_defaults.h"

namespace pg {

struct TranslationService;

// The settings of the online services. An address is https, or http to this computer; no credential is built in.
namespace online_settings {
inline constexpr char kGoogleAddress[] = "OnlineTranslationEngine_GoogleAddress";
inline constexpr char kGoogleKey[] = "OnlineTranslationEngine_GoogleAPIKey";
inline constexpr char kBaiduAddress[] = "OnlineTranslationEngine_BaiduAddress";
inline constexpr char kBaiduAppID[] = "OnlineTranslationEngine_BaiduAppID";
inline constexpr char kBaiduSecret[] = "OnlineTranslationEngine_BaiduSecretKey";
inline constexpr char kTimeoutMilliseconds[] = "OnlineTranslationEngine_TimeoutMilliseconds";  // 10,000 unless set
}  // namespace online_settings

// Google, Baidu and the default online engine, which is served by Google. A translation blocks its thread until the
// service has answered; whatever keeps the service from translating is an error of the code kNetworkFailed.
class OnlineTranslationEngine final : public BaseDictionaryTranslationEngine {
public:
    OnlineTranslationEngine(DictionaryEngineType type, UserDefaults settings);

    Result<QString> translationWithString(const LookupRequest& request) const override;
    bool hasHTMLEntries() const override { return false; }
    bool isSetUp() const override;

private:
    QString fileNameOfPlist() const override;

    const TranslationService& service_;
    UserDefaults settings_;
};

}  // namespace pg
