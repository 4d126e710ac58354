#pragma once

#include <QUrl>
#include <optional>

// Handing an address, a number or a search to another application. For the main thread.
namespace pg::links {

enum class URLType {
    Mail = 1,
    FacebookSearch,
    FaceTime,
    GoogleMaps,
    BaiduMap,
    LinkedIn,  // takes parameterForLinkedIn()
    NaviCon,   // takes parameterForNaviCon()
    TextMessage,
    PhoneCall,
    TwitterSearch,
    WebPage,
    Skype,
};

// Nothing for an unknown type or a blank parameter.
std::optional<QUrl> urlOfType(URLType type, const QString& parameter);

bool canOpenURLType(URLType type);
bool openURLType(URLType type, const QString& parameter);

// Whether some application opens files with the extension.
bool canUseOpenInWithFileExtension(const QString& extension);

// Without white space, and with a pause for each "#" and "*".
QString dialStringFromPhoneNumber(const QString& number);

// The address on one line, without the floor and room that would confuse a map search.
QString googleMapStringFromAddress(const QString& address);

QString parameterForNaviCon(const QString& address, const QString& appName, const QString& title, const QString& text);
std::optional<QString> parameterForLinkedIn(const QString& firstName, const QString& lastName);

}  // namespace pg::links
