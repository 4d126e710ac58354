/*
 * Holds the configured values by key and supplies usual ones where none is set.
 */
#include "cloud/parameters.h"

#include "platform/user_defaults.h"

namespace pg {
namespace {

// Dropbox sends the browser back only to an address that was registered with it, port and all.
constexpr quint16 kUsualRedirectPort = 48213;
// Also used when the setting is zero, negative or not a number, since toInt gives 0 for text that
// it cannot read.
constexpr std::chrono::seconds kUsualTimeout{30};

}  // namespace

QVariantMap CloudParameters::inSettings(const UserDefaults& settings) {
    QVariantMap values;
    for (const char* key : {kDropboxAppKey, kDropboxAppSecret, kGoogleDriveClientID, kGoogleDriveClientSecret,
                            kGoogleDriveKeychainItemName, kOneDriveAppKey, kiCloudContainers, kDropboxAddress,
                            kGoogleDriveAddress, kOneDriveAddress, kCloudRedirectPort, kCloudTimeoutMilliseconds}) {
        // Absent keys stay out of the map, so that the defaults below still apply to them.
        if (const QVariant value = settings.value(key); value.isValid()) values.insert(key, value);
    }
    return values;
}

void CloudParameters::set(const QVariant& value, const QString& key) {
    // Tested first, so the value is ignored when the key is empty.
    if (key.isEmpty())
        values_.clear();
    else if (value.isValid())
        values_.insert(key, value);
    else
        values_.remove(key);
}

QString CloudParameters::endpoint(const QString& addressKey, const QString& usualUrl) const {
    const QString address = text(addressKey);
    if (address.isEmpty()) return usualUrl;
    // Only the path of the usual URL is kept: "/v1.0/drive" follows the configured host and port,
    // and any path in the address is dropped.
    return QUrl(address).toString(QUrl::StripTrailingSlash | QUrl::RemovePath) + QUrl(usualUrl).path();
}

quint16 CloudParameters::redirectPort() const {
    // The default serves only when the key is absent; a stored 0 stays 0.
    return static_cast<quint16>(values_.value(kCloudRedirectPort, kUsualRedirectPort).toUInt());
}

std::chrono::milliseconds CloudParameters::timeout() const {
    const int milliseconds = value(kCloudTimeoutMilliseconds).toInt();
    return milliseconds > 0 ? std::chrono::milliseconds(milliseconds) : kUsualTimeout;
}

}  // namespace pg
