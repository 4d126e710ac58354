#pragma once

#include <QUrl>
#include <QVariantMap>
#include <chrono>

namespace pg {

class UserDefaults;

// The application's registrations with the services.
inline constexpr char kDropboxAppKey[] = "VXCloud_ParameterKey_DropboxAppKey";
inline constexpr char kDropboxAppSecret[] = "VXCloud_ParameterKey_DropboxAppSecret";
inline constexpr char kGoogleDriveClientID[] = "VXCloud_ParameterKey_GoogleDriveClientID";
inline constexpr char kGoogleDriveClientSecret[] = "VXCloud_ParameterKey_GoogleDriveClientSecret";
inline constexpr char kGoogleDriveKeychainItemName[] = "VXCloud_ParameterKey_GoogleDriveKeychainItemName";
inline constexpr char kOneDriveAppKey[] = "VXCloud_ParameterKey_OneDriveAppKey";
// Local folders, such as those that a sync client keeps. The first is the container.
inline constexpr char kiCloudContainers[] = "VXCloud_ParameterKey_iCloudUbiquityContainerIdentifiers";

// Optional. An address takes the place of the scheme, host and port of every endpoint of its service.
inline constexpr char kDropboxAddress[] = "VXCloud_ParameterKey_DropboxAddress";
inline constexpr char kGoogleDriveAddress[] = "VXCloud_ParameterKey_GoogleDriveAddress";
inline constexpr char kOneDriveAddress[] = "VXCloud_ParameterKey_OneDriveAddress";
// Where the browser returns after a sign-in; 0 takes any free port.
inline constexpr char kCloudRedirectPort[] = "VXCloud_ParameterKey_RedirectPort";
// How long a service may stay silent.
inline constexpr char kCloudTimeoutMilliseconds[] = "VXCloud_ParameterKey_TimeoutMilliseconds";

// The values of the keys above.
class CloudParameters {
public:
    // Those of the keys that the settings hold.
    static QVariantMap inSettings(const UserDefaults& settings);

    // An invalid value removes the key; an empty key removes all.
    void set(const QVariant& value, const QString& key);
    QVariant value(const QString& key) const { return values_.value(key); }
    QString text(const QString& key) const { return value(key).toString(); }

    // `usualUrl`, or its path on the address under `addressKey` when there is one.
    QString endpoint(const QString& addressKey, const QString& usualUrl) const;
    quint16 redirectPort() const;
    std::chrono::milliseconds timeout() const;

private:
    QVariantMap values_;
};

}  // namespace pg
