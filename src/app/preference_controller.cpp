/*
 * Gives the settings their first values, picks languages from the system's language and brings
 * stored settings up to the running version. setDefaultPreference does this in a fixed order:
 * plain defaults, then the languages of the dictionary engines, then the upgrade, which relies on
 * the version default to tell a first run from an older installation. The remaining methods read
 * or write single preferences.
 */
#include "app/preference_controller.h"

#include <QVersionNumber>

#include "app/preference_upgrades.h"
#include "dictionary/language_identifiers.h"
#include "dictionary/translation_controller.h"
#include "platform/bundle.h"

namespace pg {
namespace {

constexpr char kNoVersion[] = "0.0.0";
constexpr char kEnglish[] = "MLS_English";
// An alias of the dictionary controller's own key, so that both classes name the same setting.
constexpr const char* kUseOnline = VXDictionaryTranslationController::kUsingOnlineDictionaryWhenOfflineFailedKey;

// Gives every engine English and the user's language. Where an engine lacks that language, the first that it offers
// stands in, and is preferred by later engines that lack it too.
void setDefaultLanguagePreference(VXDictionaryTranslationController& dictionary) {
    using enum DictionaryEngineType;
    // As a target, a language has no direction of print.
    const QString wanted = LanguageIDs::protoLanguageCodeFromMLSLanguageID(
        PreferenceController::stringOfDictionaryTranslationLanguageBySystemLanguage(
            VXSystemInfoController::language()));
    QString standIn;
    const auto offeredBy = [&](DictionaryEngineType engine) -> QString {
        const QStringList offered = dictionary.supportDictionaryToLanguagesWithEngineType(engine, kEnglish);
        if (offered.isEmpty() || offered.contains(wanted)) return wanted;
        if (!offered.contains(standIn)) standIn = offered.front();
        return standIn;
    };

    VXLanguagePreference lookups;
    for (const QString& name : dictionary.supportDictionaryEngineNames()) {
        const DictionaryEngineType engine = engineTypeFromEngineName(name);
        lookups.setFromLanguage(kEnglish, engine);
        if (!isSpecialDictionaryEngine(engine))
            lookups.setToLanguage(engine == Baidu ? "MLS_ChineseSimplified" : offeredBy(engine), engine);
    }
    // These two are offered only once a dictionary has been imported.
    for (const DictionaryEngineType engine : {StarDict, Lingoes}) lookups.setFromLanguage(kEnglish, engine);
    lookups.setEngineType(DefaultOnline);

    VXLanguagePreference translations;
    for (const QString& name : dictionary.supportTranslationEngineNames()) {
        const DictionaryEngineType engine = engineTypeFromEngineName(name);
        translations.setFromLanguage(kEnglish, engine);
        translations.setToLanguage(offeredBy(engine), engine);
    }
    // The country decides here, not the language: a system in Simplified Chinese outside China
    // starts with Google.
    translations.setEngineType(VXSystemInfoController::isLocaleCountryCodeCN() ? Baidu : Google);

    // The save calls take no arguments, so both preferences must be in the dictionary first.
    // Loading comes last, once the defaults exist.
    dictionary.dictionaryLanguagePreference() = lookups;
    dictionary.translationLanguagePreference() = translations;
    dictionary.saveDictionaryLanguagePreferenceAsDefault();
    dictionary.saveTranslationLanguagePreferenceAsDefault();
    dictionary.loadAllSharedPreferenceFromSetting();
}

}  // namespace

void PreferenceController::setDefaultPreference(VXDictionaryTranslationController& dictionary) {
    const bool inHongKong = VXSystemInfoController::locale() == VXSystemInfoController::kRegionHongKong;
    setDefaultStringValue(kNoVersion, kVersion);
    setDefaultIntegerValue(-1, kAppOpenCount);
    setDefaultIntegerValue(static_cast<int>(ListMode::NewestFirst), kHistoryListMode);
    setDefaultIntegerValue(inHongKong, kUseHKCharset);
    for (const char* key : {kAutoSaveToAlbum, kShowPromotion, kShowFullTextGuide, kShowTextSelectionGuide,
                            kShowBrowseResultGuide, kUseOnline, kShowOnlineToast})
        setDefaultIntegerValue(true, key);

    // The upgrade steps work on the same dictionary, so its languages are set up before them.
    setDefaultLanguagePreference(dictionary);
    setVersionUpgradePreference(dictionary);
}

// A difference in either direction counts, so running an older version after a newer one is an
// upgrade too, and so is a first run.
bool PreferenceController::isVersionUpgraded() const {
    return version() != Bundle::kVersion;
}

void PreferenceController::setVersionUpgradePreference(VXDictionaryTranslationController& dictionary) {
    if (!isVersionUpgraded()) return;
    // At most one step runs: 4.6.0 takes the first, 5.0.1 the second, 5.1.0 neither. A first run
    // is left out by name, as 0.0.0 would otherwise pass for a very old version. QVersionNumber
    // compares by parts, so 4.10.0 comes after 4.7.5, which it would not as text.
    if (const QVersionNumber last = QVersionNumber::fromString(version()); version() != kNoVersion) {
        if (last <= QVersionNumber(4, 7, 5)) {
            upgradePreferenceFromV475(*this, dictionary);
        } else if (last <= QVersionNumber(5, 0, 3)) {
            upgradePreferenceFromV503(*this, dictionary);
        }
    }
    // Stored after the steps, so that version() still gives the old one while they run. From here
    // on isVersionUpgraded is false until the version changes again, and each such change turns
    // the promotion back on.
    setVersion(Bundle::kVersion);
    setShowPromotion(true);
}

// Gives the language to translate into. Engines start with English as their source, so an English
// system gets Traditional Chinese instead of English. A system language that is not in the table
// falls back to English.
QString PreferenceController::stringOfDictionaryTranslationLanguageBySystemLanguage(SystemLanguage language) {
    using enum SystemLanguage;
    static const std::map<SystemLanguage, QString> kIdentifiers{
        {English, "MLS_ChineseTraditional"},
        {ChineseTraditional, "MLS_ChineseTraditional"},
        {Korean, "MLS_Korean"},
        {Japanese, "MLS_Japanese(Landscape)"},
        {Spanish, "MLS_Spanish"},
        {German, "MLS_German"},
        {Portuguese, "MLS_Portuguese"},
        {Italian, "MLS_Italian"},
        {ChineseSimplified, "MLS_ChineseSimplified"},
        {Dutch, "MLS_Dutch"},
        {French, "MLS_French"},
        {Danish, "MLS_Danish"},
        {Finnish, "MLS_Finnish"},
        {Norwegian, "MLS_Norwegian"},
        {Swedish, "MLS_Swedish"},
        {Russian, "MLS_Russian"},
        {Polish, "MLS_Polish"},
        {Turkish, "MLS_Turkish"},
        {Ukrainian, "MLS_Ukrainian"},
        {Arabic, "MLS_Arabic"},
        {Czech, "MLS_Czech"},
        {Greek, "MLS_Greek"},
        {Hebrew, "MLS_Hebrew"},
        {Romanian, "MLS_Romanian"},
        {Slovak, "MLS_Slovak"},
        {Thai, "MLS_Thai"},
        {Indonesian, "MLS_Indonesian"},
        {Catalan, "MLS_Catalan"},
        {Hungarian, "MLS_Hungarian"},
        {Vietnamese, "MLS_Vietnamese"},
    };
    const auto found = kIdentifiers.find(language);
    return found == kIdentifiers.end() ? kEnglish : found->second;
}

QString PreferenceController::stringOfOCRLanguageBySystemLanguage(SystemLanguage language) {
    // English must be caught first, because the table of translation targets would turn it into
    // Traditional Chinese.
    if (language == SystemLanguage::English) return kEnglish;
    return LanguageIDs::landscapeMLSLanguageIDFromProtoLanguage(
        stringOfDictionaryTranslationLanguageBySystemLanguage(language));
}

ListMode PreferenceController::historyListMode() const {
    using enum ListMode;
    const qint64 stored = integerValueWithKey(kHistoryListMode);
    // ByRating is not accepted, as the history has no ratings: a stored 3 gives Alphabetical, but
    // 4 gives NewestFirst, like an unknown number.
    for (const ListMode mode : {OldestFirst, Alphabetical}) {
        if (stored == static_cast<int>(mode)) return mode;
    }
    return NewestFirst;
}

bool PreferenceController::useOnlineDictionaryWhenOfflineDictionaryFailed() const {
    return flag(kUseOnline);
}

void PreferenceController::setUseOnlineDictionaryWhenOfflineDictionaryFailed(bool on) {
    setIntegerValue(on, kUseOnline);
}

}  // namespace pg
