/*
 * Builds the address that hands a mail, call, search or map request to another program, and opens
 * it. openURLType has urlOfType join the type's prefix to the prepared parameter, then checks that
 * the desktop has a handler for the scheme before it opens anything. The prefix table serves both
 * steps, so the scheme that is checked comes from the same text as the address. The remaining
 * functions prepare parameters from phone numbers, postal addresses and names, or ask whether a
 * file type can be opened elsewhere.
 */
#include "foundation/external_links.h"

#include <QDesktopServices>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <algorithm>

#include "platform/desktop.h"

namespace pg::links {
namespace {

QString prefixOf(URLType type) {
    switch (type) {
        case URLType::Mail: return "mailto:";
        case URLType::FacebookSearch: return "https://m.facebook.com/findfriends/search/?q=";
        case URLType::FaceTime: return "facetime://";
        case URLType::GoogleMaps: return "https://maps.google.com/maps?ie=utf8&q=";
        case URLType::BaiduMap: return "https://api.map.baidu.com/geocoder?output=html&address=";
        case URLType::LinkedIn: return "https://www.linkedin.com/pub/dir/?";
        case URLType::NaviCon: return "navicon://navicon.denso.co.jp/setPOI?ver=1.2&addr=";
        case URLType::TextMessage: return "sms:";
        case URLType::PhoneCall: return "tel:";
        case URLType::TwitterSearch: return "https://mobile.twitter.com/search?q=";
        case URLType::WebPage: return "http://";
        case URLType::Skype: return "skype:";
    }
    // An empty prefix marks a type without an address; urlOfType and canOpenURLType both refuse
    // it.
    return {};
}

QString addressOf(URLType type, const QString& parameter, QString trimmed) {
    constexpr qsizetype kShortestNumber = 3;
    const QString prefix = prefixOf(type);
    switch (type) {
        case URLType::Mail: return prefix + trimmed;
        case URLType::FaceTime: return prefix + trimmed.remove(u' ');
        case URLType::TextMessage:
        case URLType::PhoneCall: {
            const QString number = dialStringFromPhoneNumber(trimmed);
            // With fewer than three characters left, the number is dropped and the bare scheme
            // remains.
            return number.size() < kShortestNumber ? prefix : prefix + number;
        }
        // A parameter with a double slash is taken to bring its own scheme, which a second prefix
        // would spoil.
        case URLType::WebPage: return trimmed.contains("//") ? trimmed : prefix + trimmed;
        case URLType::Skype: return prefix + parameter + "?call";
        // These parameters are whole queries, and keep their separators.
        case URLType::LinkedIn:
        // "first=A B&last=C" becomes "first=A%20B&last=C". In the default case below, "&" and "="
        // are encoded too, so that the text stays a single value.
        case URLType::NaviCon: return prefix + QUrl::toPercentEncoding(trimmed, "&=");
        default: return prefix + QUrl::toPercentEncoding(trimmed);
    }
}

// Where a house number such as "12-34" ends, when the address has one in its second half. A Japanese postal code,
// "〒123-4567", looks like one.
std::optional<qsizetype> endOfHouseNumber(const QString& address) {
    // Answers a null character outside the text, so the tests below need no bounds checks, even
    // when there is no hyphen and the index is -1.
    const auto at = [&](qsizetype index) { return index >= 0 && index < address.size() ? address[index] : QChar(); };
    const qsizetype hyphen = address.lastIndexOf(u'-');
    // The mark stands four places before the hyphen in "〒123-4567", and five when a space follows
    // it.
    const bool isPostalCode = at(hyphen - 4) == u'〒' || at(hyphen - 5) == u'〒';
    const bool joinsDigits = at(hyphen - 1).isDigit() && at(hyphen + 1).isDigit();
    if (address.size() <= 5 || hyphen <= address.size() / 2 || isPostalCode || !joinsDigits) return std::nullopt;
    // In "Oak Road 12-34 B" the hyphen is at 11 of 16 characters, past the middle; the digits run
    // to 13, so the answer is 14.
    qsizetype end = hyphen + 1;
    while (at(end).isDigit()) ++end;
    return end;
}

}  // namespace

std::optional<QUrl> urlOfType(URLType type, const QString& parameter) {
    static const QRegularExpression leadingSpaces("^ +");
    const QString trimmed = QString(parameter).remove(leadingSpaces);
    // Only leading spaces are removed, so a parameter made of nothing but spaces ends here.
    if (trimmed.isEmpty() || prefixOf(type).isEmpty()) return std::nullopt;
    const QUrl url(addressOf(type, parameter, trimmed));
    return url.isValid() ? std::optional(url) : std::nullopt;
}

bool canOpenURLType(URLType type) {
    // The scheme is what precedes the first colon, such as "tel" from "tel:".
    const QString scheme = prefixOf(type).section(u':', 0, 0);
    return !scheme.isEmpty() && desktop::canOpenScheme(scheme);
}

bool openURLType(URLType type, const QString& parameter) {
    const std::optional<QUrl> url = urlOfType(type, parameter);
    return url && canOpenURLType(type) && QDesktopServices::openUrl(*url);
}

bool canUseOpenInWithFileExtension(const QString& extension) {
    // MatchExtension goes by the name alone, so no such file has to exist. An unknown extension
    // yields the default type, which is refused below.
    const QMimeType type = QMimeDatabase().mimeTypeForFile("check." + extension, QMimeDatabase::MatchExtension);
    return !type.isDefault() && desktop::canOpenMimeType(type.name());
}

QString dialStringFromPhoneNumber(const QString& number) {
    // simplified turns tabs and line breaks into spaces first, so that removing spaces clears them
    // all: "12 34#5" becomes "1234,5".
    return number.simplified().remove(u' ').replace(u'#', u',').replace(u'*', u',');
}

QString googleMapStringFromAddress(const QString& address) {
    static const QRegularExpression lineBreak(R"(\R)");
    QString text = QString(address).replace(lineBreak, " ");

    const qsizetype lane = text.lastIndexOf(u'巷');
    // The lane sign wins over the house number signs even when they come later: "5巷3號2樓" is cut to
    // "5巷". Without any of them the index is -1 and the text stays whole.
    const qsizetype last = lane >= 0 ? lane : std::max(text.lastIndexOf(u'號'), text.lastIndexOf(u'号'));
    if (last >= 0) text.truncate(last + 1);
    if (const std::optional<qsizetype> end = endOfHouseNumber(text)) text.truncate(*end);
    // Removes the comma but leaves the space before it.
    if (text.endsWith(" ,")) text.chop(1);
    return text;
}

QString parameterForNaviCon(const QString& address, const QString& appName, const QString& title, const QString& text) {
    if (address.isEmpty()) return {};
    QString parameter = googleMapStringFromAddress(address);
    // The pieces are joined unencoded; addressOf encodes them later and keeps "&" and "=". The
    // address comes first because the prefix ends in "addr=".
    if (!appName.isEmpty()) parameter += "&appName=" + appName;
    if (!title.isEmpty()) parameter += "&title=" + title;
    if (!text.isEmpty()) parameter += "&text=" + text;
    return parameter;
}

std::optional<QString> parameterForLinkedIn(const QString& firstName, const QString& lastName) {
    // One name is enough; the other then stays as an empty value, as in "first=A&last=".
    if (firstName.isEmpty() && lastName.isEmpty()) return std::nullopt;
    return "first=" + firstName + "&last=" + lastName;
}

}  // namespace pg::links
