#pragma once

#include <QJsonObject>
#include <QList>
#include <array>

#include "base/result.h"
#include "platform/user_defaults.h"

namespace pg {

inline constexpr char kOnlineErrorDomain[] = "OnlineTranslationEngine";

// A form to be posted.
struct ServiceRequest {
    using Fields = QList<std::pair<QByteArray, QString>>;

    Fields form;
    Fields headers;
};

// How one service is spoken to.
struct TranslationService {
    const char* plist;
    const char* addressKey;
    const char* defaultAddress;
    const char* path;
    // The settings that hold the service's credentials, which the user gives; unused places are null.
    std::array<const char*, 2> credentialKeys;
    // Languages are plain codes. Fails when the settings lack the service's credentials.
    Result<ServiceRequest> (*compose)(const UserDefaults& settings, const QString& text, const QString& from,
                                      const QString& to);
    // The translation, or the service's complaint.
    Result<QString> (*read)(const QJsonObject& answer);
};

extern const TranslationService kGoogleService;
extern const TranslationService kBaiduService;

}  // namespace pg
