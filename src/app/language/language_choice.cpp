/*
 * Reads and changes the engine and language pair of either lookups or translations, as fixed by
 * the type given at construction. Queries and setters go through preference(), which picks the
 * matching object in the shared controller, so other users of that controller see a change at
 * once. Choosing an engine or a from-language stores it first and then runs correctLanguages,
 * because the lists of offered languages are computed from the current preference.
 */
#include "app/language/language_choice.h"

#include "app/utilities.h"
#include "dictionary/language_identifiers.h"
#include "dictionary/translation_controller.h"

namespace pg {

LanguageChoice::LanguageChoice(VXDictionaryTranslationController& dictionary, LanguagePickType type)
    : dictionary_(dictionary), forDictionary_(type == LanguagePickType::Dictionary) {}

// Returns the controller's own object, not a copy; setting a value on it changes memory only,
// until save() is called.
VXLanguagePreference& LanguageChoice::preference() const {
    return forDictionary_ ? dictionary_.dictionaryLanguagePreference() : dictionary_.translationLanguagePreference();
}

// A failed save is logged and not reported to the caller, and the new value stays in force in
// memory.
void LanguageChoice::save() {
    utilities::logFailure(forDictionary_ ? dictionary_.saveDictionaryLanguagePreference()
                                         : dictionary_.saveTranslationLanguagePreference());
}

DictionaryEngineType LanguageChoice::engineType() const {
    return preference().engineType();
}

QString LanguageChoice::fromLanguage() const {
    return preference().fromLanguage();
}

QString LanguageChoice::toLanguage() const {
    return preference().toLanguage();
}

bool LanguageChoice::usesImportedDictionary() const {
    // Translations never count as using an imported dictionary, whatever their engine.
    return forDictionary_ && isSpecialDictionaryEngine(engineType());
}

QStringList LanguageChoice::engineNames() const {
    return forDictionary_ ? dictionary_.supportDictionaryEngineNames() : dictionary_.supportTranslationEngineNames();
}

QStringList LanguageChoice::fromLanguages() const {
    return forDictionary_ ? dictionary_.supportDictionaryFromLanguagesWithCurrentPreference()
                          : dictionary_.supportTranslationFromLanguagesWithCurrentPreference();
}

QStringList LanguageChoice::toLanguages() const {
    return forDictionary_ ? dictionary_.supportDictionaryToLanguagesWithCurrentPreference()
                          : dictionary_.supportTranslationToLanguagesWithCurrentPreference();
}

void LanguageChoice::chooseEngine(DictionaryEngineType engine) {
    preference().setEngineType(engine);
    save();
    correctLanguages();
}

void LanguageChoice::chooseFromLanguage(const QString& language) {
    preference().setFromLanguage(language);
    save();
    correctLanguages();
}

// Does not call correctLanguages: that method itself comes through here to replace a to-language,
// and the two would call each other.
void LanguageChoice::chooseToLanguage(const QString& language) {
    preference().setToLanguage(language);
    save();
}

// Goes by the engine already stored, and anything but StarDict is taken as Lingoes. An imported
// engine must therefore have been chosen first.
void LanguageChoice::chooseImportedDictionary(const QString& dictionaryID) {
    if (engineType() == DictionaryEngineType::StarDict) {
        dictionary_.starDictPreference().setCurrentDictionaryID(dictionaryID);
        utilities::logFailure(dictionary_.saveStarDictPreference());
    } else {
        dictionary_.lingoesPreference().setCurrentDictionaryID(dictionaryID);
        utilities::logFailure(dictionary_.saveLingoesPreference());
    }
}

bool LanguageChoice::isCurrentPreferenceOfLanguagePairSwitchable() const {
    return forDictionary_ ? dictionary_.isSwitchableDictionaryLanguagePairWithFromLanguage(fromLanguage(), toLanguage(),
                                                                                           engineType())
                          : dictionary_.isSwitchableTranslationLanguagePairWithFromLanguage(fromLanguage(),
                                                                                            toLanguage(), engineType());
}

void LanguageChoice::switchFromAndToLanguage() {
    // The old from-language must be kept before it is overwritten. For a pair A to B, the next
    // step makes the from-language B, and only this copy still has A for the to-language. Each is
    // converted to the identifier form used on its new side.
    const QString oldFrom = fromLanguage();
    preference().setFromLanguage(LanguageIDs::landscapeMLSLanguageIDFromProtoLanguage(toLanguage()));
    chooseToLanguage(LanguageIDs::protoLanguageCodeFromMLSLanguageID(oldFrom));
    // A swap also keeps what a quick switch changed in memory only, in any of the four preferences.
    utilities::logFailure(dictionary_.saveAllSharedPreferenceToSetting());
    // The converted identifiers may not be among those the engine offers in their new places, so
    // the pair is checked last.
    correctLanguages();
}

void LanguageChoice::correctLanguages() {
    // The from-language is settled first, as the to-languages are then asked for with it in place.
    // If X and Y are offered and Z is set, X replaces Z; an empty offer leaves the language alone.
    if (const QStringList offered = fromLanguages(); !offered.isEmpty() && !offered.contains(fromLanguage())) {
        preference().setFromLanguage(offered.front());
        save();
    }
    if (const QStringList offered = toLanguages(); !offered.isEmpty() && !offered.contains(toLanguage()))
        chooseToLanguage(offered.front());
}

void LanguageChoice::setFullTextTranslationPreferenceByDictionaryPhrase(const PGDictionaryPhraseModel& phrase) {
    const QString from = LanguageIDs::mLSLanguageIDbyVXLanguageID(phrase.sourceLanguage);
    const QString to = LanguageIDs::mLSLanguageIDbyVXLanguageID(phrase.targetLanguage);
    // The phrase's own engine is tried before the default one, and the first that accepts the pair
    // ends the loop.
    for (const DictionaryEngineType engine :
         {LanguageIDs::translationEngineTypeFromDataSourceType(phrase.translateSourceType),
          DictionaryEngineType::DefaultOnline}) {
        if (!dictionary_.isTranslationEngine(engine, from, to)) continue;
        // Writes to the translation preference even when this object was made for lookups, and
        // leaves out save() so that the stored choice survives.
        VXLanguagePreference& translations = dictionary_.translationLanguagePreference();
        translations.setEngineType(engine);
        translations.setFromLanguage(from);
        translations.setToLanguage(to);
        return;
    }
}

}  // namespace pg
