/*
 * Turns a Qt locale into the program's numbers for language and region, and keeps the list of
 * preferred languages in the defaults. Both numbers are positions in the two code tables, so a
 * search turns a code into its number and indexing turns a language number back. Codes missing
 * from a table fall back to English and to the United States. The functions in `languages` share
 * one stored value, which hides the system's list as long as it is there.
 */
#include "foundation/system_info_controller.h"

#include <algorithm>
#include <span>
#include <string_view>

#include "platform/user_defaults.h"

namespace pg {
namespace {

constexpr char kPreferredLanguagesKey[] = "AppleLanguages";

// In the order of SystemLanguage.
constexpr std::string_view kLanguageCodes[] = {
    "en", "zh-Hant", "ko", "ja", "es", "de", "pt", "it", "zh-Hans", "nl", "fr", "da", "fi", "nb", "sv", "ru", "pl",
    "tr", "uk",      "ar", "hr", "cs", "el", "he", "ro", "sk",      "th", "id", "ms", "ca", "hu", "vi", "hi"};

// A region's number is its place in this list.
constexpr std::string_view kRegionCodes[] = {
    "BA", "CM",  "RW", "SZ", "IL",  "PN", "NF", "TZ", "TW", "LI", "TH", "IN", "EA", "GF", "001", "TR", "CH", "TG",
    "NG", "SC",  "HN", "AG", "KZ",  "ET", "MO", "BE", "KH", "MM", "MZ", "GH", "EC", "GB", "ME",  "MK", "MR", "BM",
    "AI", "ES",  "PR", "ML", "MG",  "TL", "LC", "SG", "LV", "US", "PT", "LR", "NL", "CA", "UG",  "MH", "TO", "ZA",
    "MA", "KM",  "AL", "BJ", "VU",  "DE", "CD", "RE", "KE", "GL", "TN", "PA", "PL", "NE", "GQ",  "GN", "PW", "NO",
    "RS", "FR",  "ZW", "BO", "AF",  "BS", "CX", "ZM", "HT", "GP", "GR", "CY", "GT", "HK", "UY",  "NR", "PE", "SN",
    "CZ", "BT",  "JO", "CF", "TD",  "BW", "AS", "BN", "CN", "AM", "CG", "MP", "SA", "FI", "LY",  "AT", "NA", "NU",
    "PH", "KI",  "JE", "AU", "IR",  "UZ", "PF", "IT", "BZ", "KW", "GW", "VC", "DJ", "SV", "MS",  "ST", "SD", "IQ",
    "MT", "GE",  "SR", "DO", "419", "MU", "EE", "IE", "CL", "CV", "CI", "NZ", "KG", "KN", "SJ",  "RU", "AX", "VG",
    "BF", "MW",  "LS", "NC", "IS",  "FO", "LT", "QA", "CO", "AZ", "BI", "VI", "MY", "LU", "SY",  "JM", "PM", "MD",
    "IM", "NI",  "SX", "TC", "EG",  "MC", "CR", "EH", "GD", "BL", "SB", "PK", "SO", "MF", "WS",  "CU", "JP", "IO",
    "GG", "AO",  "RO", "UM", "SE",  "KY", "GI", "BR", "TJ", "PY", "SS", "TK", "LK", "DZ", "AD",  "AR", "SK", "SH",
    "ER", "BQ",  "SI", "GM", "CW",  "HR", "FJ", "BY", "FK", "SL", "BH", "LA", "NP", "IC", "XK",  "HU", "AE", "FM",
    "KP", "150", "MQ", "VE", "WF",  "UA", "TM", "MN", "KR", "DG", "CC", "SM", "TT", "OM", "MX",  "GU", "LB", "TV",
    "AW", "PS",  "BB", "PG", "BD",  "DK", "YT", "YE", "ID", "GY", "DM", "GA", "VN", "CK", "BG"};

// Matching is exact, case included: "zh-Hant" gives 1, "zh-hant" nothing. A code that moves within
// its table changes its number, so "TW" has to stay at 8 and "CN" at 98 to agree with the
// constants in the header.
std::optional<int> placeIn(std::span<const std::string_view> codes, const QString& code) {
    const auto found = std::ranges::find(codes, code.toStdString());
    return found == codes.end() ? std::nullopt : std::optional(static_cast<int>(found - codes.begin()));
}

}  // namespace

std::optional<QString> VXSystemInfoController::localeString(const QLocale& locale) {
    const QString code = QLocale::territoryToCode(locale.territory());
    return code.isEmpty() ? std::nullopt : std::optional(code);
}

bool VXSystemInfoController::isLocaleCountryCodeCN(const QLocale& locale) {
    return locale.territory() == QLocale::China;
}

int VXSystemInfoController::locale(const QLocale& locale) {
    // A locale without a territory becomes an empty code, which is not in the table and so gives
    // 45.
    return placeIn(kRegionCodes, localeString(locale).value_or(QString())).value_or(kRegionUnitedStates);
}

SystemLanguage VXSystemInfoController::language(const QLocale& locale) {
    QString code = QLocale::languageToCode(locale.language());
    // Only a script that the locale names counts. Qt fills in the likely one, which would make "zh_SG" simplified where
    // it is Chinese without a script; a locale of the system's, such as LANG gives, never names one.
    const QString script = QLocale::scriptToCode(locale.script());
    const bool scriptNamed = locale.script() != QLocale::AnyScript && locale.bcp47Name().split('-').contains(script);
    // Builds the form that the table holds: "zh" with a named "Hant" becomes "zh-Hant", number 1.
    // Otherwise the code stays "zh" and the country decides.
    if (code == "zh" && scriptNamed) code += '-' + script;
    return languageWithCode(code, localeString(locale).value_or(QString()));
}

SystemLanguage VXSystemInfoController::languageWithCode(const QString& code, const QString& country) {
    // Plain "zh" is not in the table and would end up as English, so it is settled before the
    // search. "CN" gives 8; "TW", "SG" or no country gives 1.
    if (code == "zh") return country == "CN" ? SystemLanguage::ChineseSimplified : SystemLanguage::ChineseTraditional;
    const std::optional<int> number = placeIn(kLanguageCodes, code);
    return number ? static_cast<SystemLanguage>(*number) : SystemLanguage::English;
}

std::optional<QString> VXSystemInfoController::stringWithLanguage(SystemLanguage language) {
    // A negative number becomes a huge one here, so the one comparison below rejects both ends.
    const auto number = static_cast<std::size_t>(language);
    if (number >= std::size(kLanguageCodes)) return std::nullopt;
    return QString::fromLatin1(kLanguageCodes[number]);
}

namespace languages {

QStringList preferredLanguages(const UserDefaults& defaults, const QStringList& system) {
    const QVariant stored = defaults.value(kPreferredLanguagesKey);
    // A stored list counts even when it is empty; only a missing value lets the system's list
    // through.
    return stored.isValid() ? stored.toStringList() : system;
}

void setAppLanguage(UserDefaults& defaults, const QString& language, const QStringList& system) {
    QStringList list = preferredLanguages(defaults, system);
    // With [en, de, fr], "fr" gives [fr, en, de], while "ja" gives [ja].
    if (!list.removeOne(language)) list.clear();
    list.prepend(language);
    defaults.setValue(kPreferredLanguagesKey, list);
}

void fixPreferredLanguagesWithDefaultLanguage(UserDefaults& defaults, const QString& language, QStringList system) {
    defaults.remove(kPreferredLanguagesKey);
    // In so short a list no language is below second, so nothing is stored and the system's list
    // shows through.
    if (system.size() <= 2) return;
    // [de, fr, en] with "en" becomes [de, en, fr]. A language that is missing has place -1 and
    // moves nothing.
    if (const qsizetype place = system.indexOf(language); place >= 2) system.swapItemsAt(1, place);
    defaults.setValue(kPreferredLanguagesKey, system);
}

}  // namespace languages
}  // namespace pg
