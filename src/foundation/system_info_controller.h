#pragma once

#include <QLocale>
#include <optional>

namespace pg {

class UserDefaults;

// The numbers are stored in preferences.
enum class SystemLanguage {
    English,
    ChineseTraditional,
    Korean,
    Japanese,
    Spanish,
    German,
    Portuguese,
    Italian,
    ChineseSimplified,
    Dutch,
    French,
    Danish,
    Finnish,
    Norwegian,
    Swedish,
    Russian,
    Polish,
    Turkish,
    Ukrainian,
    Arabic,
    Croatian,
    Czech,
    Greek,
    Hebrew,
    Romanian,
    Slovak,
    Thai,
    Indonesian,
    Malay,
    Catalan,
    Hungarian,
    Vietnamese,
    Hindi,
};

// The user's language and region. They are those of the default QLocale, which is the system's unless it was set.
class VXSystemInfoController {
public:
    static constexpr int kRegionTaiwan = 8;
    static constexpr int kRegionUnitedStates = 45;
    static constexpr int kRegionHongKong = 85;
    static constexpr int kRegionChina = 98;

    // The country code, such as "TW".
    static std::optional<QString> localeString(const QLocale& locale = {});
    static bool isLocaleCountryCodeCN(const QLocale& locale = {});

    // The region number; that of the United States for a country without one.
    static int locale(const QLocale& locale = {});

    // English for a language without a number.
    static SystemLanguage language(const QLocale& locale = {});
    static SystemLanguage languageWithCode(const QString& code, const QString& country);

    // The code of a language, such as "zh-Hans".
    static std::optional<QString> stringWithLanguage(SystemLanguage language);
};

// The list of preferred languages that the program keeps in its defaults, in front of the system's own.
namespace languages {

QStringList preferredLanguages(const UserDefaults& defaults, const QStringList& system = QLocale().uiLanguages());

// Moves a language to the front of the list. One that is not in the list replaces all of it.
void setAppLanguage(UserDefaults& defaults, const QString& language,
                    const QStringList& system = QLocale().uiLanguages());

// Returns to the system's list, with the default language no further down than second.
void fixPreferredLanguagesWithDefaultLanguage(UserDefaults& defaults, const QString& language,
                                              QStringList system = QLocale().uiLanguages());

}  // namespace languages
}  // namespace pg
