/*
 * Moves languages, engine choices and imported dictionaries from older settings keys into the
 * dictionary controller's preference objects, then has the controller save them. The two upgrade
 * functions read different layouts: the first finds languages as plain strings, one key per engine
 * and direction, the second finds them in keyed archives indexed by engine number. Small helpers
 * turn absent or unreadable values into empty ones, so the upgrades run straight through without
 * checks. The settings are only read here, and writing goes through the controller.
 */
#include "app/preference_upgrades.h"

#include "app/utilities.h"
#include "dictionary/language_identifiers.h"
#include "dictionary/translation_controller.h"
#include "foundation/settings_controller.h"
#include "platform/keyed_archive.h"

namespace pg {
namespace {

using enum DictionaryEngineType;

QString textUnder(const VXSettingsController& settings, const QString& key) {
    return settings.stringValueWithKey(key).value_or(QString());
}

KeyedArchive archiveUnder(const VXSettingsController& settings, const QString& key) {
    // There are two fallbacks in a row: a missing value becomes empty data, and data that does not
    // decode becomes an empty archive. Callers can therefore decode from the result without a
    // check.
    return KeyedArchive::fromData(settings.dataValueWithKey(key).value_or(QByteArray())).value_or(KeyedArchive());
}

void takeImportedDictionaries(const VXSettingsController& settings, const QString& keyPrefix,
                              VXSpecialDictionaryPreference& preference) {
    const KeyedArchive archive = archiveUnder(settings, keyPrefix + "DictionaryModel");
    for (const auto& model : archive.decodeObjects<BaseSpecialDictionaryModel>("models"))
        preference.addDictionaryModel(model);
    // The choice is set after the models have been added, so the dictionary it names is already
    // there. An empty or missing ID leaves the present choice alone.
    if (const QString current = textUnder(settings, keyPrefix + "CurrentDictionaryID"); !current.isEmpty())
        preference.setCurrentDictionaryID(current);
}

void takeEngineType(qint64 stored, VXLanguagePreference& preference) {
    // The number is checked before the cast, because it comes from storage and may lie outside the
    // enumeration. None and anything above Lingoes leave the engine as it was.
    if (stored > static_cast<int>(None) && stored <= static_cast<int>(Lingoes))
        preference.setEngineType(static_cast<DictionaryEngineType>(stored));
}

void takeLanguages(const VXSettingsController& settings, const QString& keyPrefix, const QStringList& engineNames,
                   VXLanguagePreference& preference) {
    // With the prefix "PreferenceController_Dictionary" the two archives are read from
    // "PreferenceController_DictionaryFromLanguage" and
    // "PreferenceController_DictionaryToLanguage".
    const KeyedArchive from = archiveUnder(settings, keyPrefix + "FromLanguage");
    const KeyedArchive to = archiveUnder(settings, keyPrefix + "ToLanguage");
    for (const QString& name : engineNames) {
        const DictionaryEngineType engine = engineTypeFromEngineName(name);
        // The archives use the engine's number in decimal as the key, so renumbering
        // DictionaryEngineType would break the reading of old settings.
        const QString key = QString::number(static_cast<int>(engine));
        preference.setFromLanguage(from.decodeString(key), engine);
        preference.setToLanguage(to.decodeString(key), engine);
    }
}

}  // namespace

void upgradePreferenceFromV475(const VXSettingsController& settings, VXDictionaryTranslationController& dictionary) {
    // A source that was never stored reads as the missing value, which names no source: the default engine takes it.
    auto source = static_cast<TranslateSourceType>(settings.integerValueWithKey("DefaultTranslateSource"));
    // A stored choice of Bing is carried over as Google, and this must come before the source is
    // mapped to an engine.
    if (source == TranslateSourceType::Bing) source = TranslateSourceType::Google;
    dictionary.translationLanguagePreference().setEngineType(
        LanguageIDs::dictionaryEngineTypeFromDataSourceType(source));

    // Whole patterns are kept rather than prefixes, since some keys have the engine's name at the
    // end. "DefaultDictionary%1LanguageID_Collins" gives "DefaultDictionaryFromLanguageID_Collins"
    // and "DefaultDictionaryToLanguageID_Collins".
    const std::pair<DictionaryEngineType, QString> keyPatterns[] = {
        {DefaultOnline, "DefaultDictionary%1LanguageID"},   {Baidu, "DefaultBaiduDictionary%1LanguageID"},
        {VantaRex, "DefaultOfflineDictionary%1LanguageID"}, {Quillon, "DefaultDictionary%1LanguageID_Quillon"},
        {Meridex, "DefaultMeridexDictionary%1LanguageID"},  {Collins, "DefaultDictionary%1LanguageID_Collins"},
    };
    const auto languageUnder = [&](const QString& key) {
        return LanguageIDs::mLSLanguageIDbyVXLanguageID(textUnder(settings, key));
    };
    VXLanguagePreference& lookups = dictionary.dictionaryLanguagePreference();
    for (const auto& [engine, pattern] : keyPatterns) {
        lookups.setFromLanguage(languageUnder(pattern.arg("From")), engine);
        lookups.setToLanguage(languageUnder(pattern.arg("To")), engine);
    }

    takeImportedDictionaries(settings, "PreferenceController_StarDict", dictionary.starDictPreference());
    // StarDict has only a source language to carry over, and its text is taken as stored, without
    // the mapping that languageUnder applies.
    lookups.setFromLanguage(textUnder(settings, "PreferenceController_StarDictCurrentOCRMask"), StarDict);
    // One save at the end covers all the changes above. Its failure is only handed to the log, so
    // the caller does not learn of it.
    utilities::logFailure(dictionary.saveAllSharedPreferenceToSetting());
}

void upgradePreferenceFromV503(const VXSettingsController& settings, VXDictionaryTranslationController& dictionary) {
    VXLanguagePreference& lookups = dictionary.dictionaryLanguagePreference();
    VXLanguagePreference& translations = dictionary.translationLanguagePreference();
    takeEngineType(settings.integerValueWithKey("PreferenceController_DictionaryEngineType"), lookups);
    takeEngineType(settings.integerValueWithKey("PreferenceController_TranslateEngine"), translations);

    // First the imported dictionaries: their engines are offered, and so get their languages, only once they have some.
    takeImportedDictionaries(settings, "VXDictionaryTranslationController_StarDict", dictionary.starDictPreference());
    takeImportedDictionaries(settings, "VXDictionaryTranslationController_Lingoes", dictionary.lingoesPreference());

    takeLanguages(settings, "PreferenceController_Dictionary", dictionary.supportDictionaryEngineNames(), lookups);
    takeLanguages(settings, "PreferenceController_Translation", dictionary.supportTranslationEngineNames(),
                  translations);
    utilities::logFailure(dictionary.saveAllSharedPreferenceToSetting());
}

}  // namespace pg
