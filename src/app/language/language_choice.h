#pragma once

#include <QStringList>

#include "dictionary/engine_type.h"

namespace pg {

class VXDictionaryTranslationController;
class VXLanguagePreference;
struct PGDictionaryPhraseModel;

enum class LanguagePickType { Dictionary = 1, Translation = 2 };

// The user's engine and pair of languages for lookups, or for translations: what can be chosen, and the choosing.
// Every choice is saved at once. Languages are identifiers.
class LanguageChoice {
public:
    LanguageChoice(VXDictionaryTranslationController& dictionary, LanguagePickType type);

    DictionaryEngineType engineType() const;
    QString fromLanguage() const;
    QString toLanguage() const;
    // An imported dictionary has no to-language.
    bool usesImportedDictionary() const;

    QStringList engineNames() const;
    QStringList fromLanguages() const;
    QStringList toLanguages() const;

    // Both bring along what depends on them: the engine its own pair, a from-language a to-language that goes with it.
    void chooseEngine(DictionaryEngineType engine);
    void chooseFromLanguage(const QString& language);
    void chooseToLanguage(const QString& language);
    void chooseImportedDictionary(const QString& dictionaryID);

    bool isCurrentPreferenceOfLanguagePairSwitchable() const;
    void switchFromAndToLanguage();

    // Replaces a language that the engine does not offer with its first one, saved.
    void correctLanguages();

    // Takes the engine and the pair of a translated phrase, in memory only. The default online engine stands in for one
    // that lacks the pair; when it lacks it too, nothing changes.
    void setFullTextTranslationPreferenceByDictionaryPhrase(const PGDictionaryPhraseModel& phrase);

private:
    VXLanguagePreference& preference() const;
    void save();

    VXDictionaryTranslationController& dictionary_;
    bool forDictionary_;
};

}  // namespace pg
