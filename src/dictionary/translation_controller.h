#pragma once

#include <QObject>
#include <functional>
#include <memory>

#include "dictionary/engine.h"
#include "dictionary/prototype_word_controller.h"
#include "platform/user_defaults.h"

namespace pg {

class TextToSpeechController;
class VXOCRController;

enum class TextToSpeechAction { Finished = 1, Stopped = 4 };

// The outcome of a lookup for the entry screen. A miss has empty results, and a page that says so.
struct StyledHTMLResult {
    bool usedOnlineDictionary = false;  // an offline engine had nothing, and the default online engine answered
    QString styledHTML;                 // empty only when no engine is chosen
    QString dictionaryResult;
    QString translationResult;
    std::optional<Error> error;  // why it is a miss, where that is known
};

// What a lookup goes to. A screen can change its own copy without touching the user's preferences.
struct DictionaryChoice {
    DictionaryEngineType engineType = DictionaryEngineType::None;
    QString fromLanguage;
    QString toLanguage;
    BaseSpecialDictionaryModel dictionary = {};  // for the engines of imported dictionaries
};

// The one door to all dictionaries and translators, and the keeper of the user's choices among them. Languages are
// identifiers ("MLS_English").
//
// The three setters are for start-up, and speech is for the main thread. Everything else may be called on any thread;
// a lookup can wait ten seconds for the network, so it belongs on a worker.
class VXDictionaryTranslationController {
public:
    static constexpr char kUsingOnlineDictionaryWhenOfflineFailedKey[] =
        "VXDictionaryTranslationController_UsingOnlineDictionaryWhenOfflineFailed";

    // Loads the four preferences.
    explicit VXDictionaryTranslationController(UserDefaults settings = UserDefaults());
    ~VXDictionaryTranslationController();

    // Until one is installed, the repository is that of the usual folders.
    void setClassOfDataSourceRepository(DictionaryDataSourceRepository repository);
    // The languages that the camera reads; the from-languages of all engines are narrowed to them.
    void setArrayOfAvailableOCRLanguages(QStringList languages);
    void setRootForm(PrototypeWordController::RootForm rootForm, PrototypeWordController::WordForms wordForms = {},
                     PrototypeWordController::WordForms commonerReadings = {});
    // Root forms, word forms and completions from the OCR engine's word lists. The engine must outlive this
    // controller.
    void setRootFormsOf(VXOCRController& ocr);

    const DictionaryDataSourceRepository& classOfDataSourceRepository() const { return repository_; }

    // The preferences in memory. A change lasts until the next load, unless it is saved.
    VXLanguagePreference& dictionaryLanguagePreference() { return dictionaryPreference_; }
    VXLanguagePreference& translationLanguagePreference() { return translationPreference_; }
    VXSpecialDictionaryPreference& starDictPreference() { return starDictPreference_; }
    VXSpecialDictionaryPreference& lingoesPreference() { return lingoesPreference_; }
    // That of StarDict or of Lingoes; null for any other engine.
    const VXSpecialDictionaryPreference* specialPreference(DictionaryEngineType type) const;
    // What the preferences say now.
    DictionaryChoice currentDictionaryChoice() const;

    Status saveDictionaryLanguagePreference();
    Status saveTranslationLanguagePreference();
    Status saveStarDictPreference();
    Status saveLingoesPreference();
    Status saveAllSharedPreferenceToSetting();
    // What a load gives for as long as nothing has been saved.
    void saveDictionaryLanguagePreferenceAsDefault();
    void saveTranslationLanguagePreferenceAsDefault();
    void loadDictionaryLanguagePreference();
    // Whether the settings hold a choice of dictionary that reads as one: an archive naming an engine of ours.
    bool hasReadableDictionaryChoice() const;
    // Removes a stored choice of dictionary that does not read, so that the registered default answers in its place.
    Status forgetUnreadableDictionaryChoice();
    void loadTranslationLanguagePreference();
    void loadAllSharedPreferenceFromSetting();

    // The name keys of the engines whose data is present, in the order in which they are offered.
    QStringList supportDictionaryEngineNames() const;
    QStringList supportedDictionaryEngineNamesWithFromLanguage(const QString& fromLanguage,
                                                               const QString& toLanguage) const;
    QStringList supportTranslationEngineNames() const;
    // Whether the engine is there and has what it needs to answer: an online one, the user's credentials.
    bool isEngineSetUp(DictionaryEngineType type) const;
    static QString engineNameFromEngineType(DictionaryEngineType type) { return pg::engineNameFromEngineType(type); }
    static DictionaryEngineType engineTypeFromEngineName(const QString& name) {
        return pg::engineTypeFromEngineName(name);
    }

    // Sorted lists. An imported dictionary reads every language of the camera and has no to-language.
    QStringList supportDictionaryFromLanguagesWithEngineType(DictionaryEngineType type) const;
    QStringList supportDictionaryToLanguagesWithEngineType(DictionaryEngineType type,
                                                           const QString& fromLanguage) const;
    // The same for a preference's engine. A preference without a from-language is given the first.
    QStringList supportDictionaryFromLanguagesWithCurrentPreference() const;
    QStringList supportDictionaryToLanguagesWithCurrentPreference();
    QStringList supportTranslationFromLanguagesWithCurrentPreference() const;
    QStringList supportTranslationToLanguagesWithCurrentPreference();

    bool isTranslationEngine(DictionaryEngineType type, const QString& fromLanguage, const QString& toLanguage) const;
    // Whether the engine also serves the pair the other way round.
    bool isSwitchableDictionaryLanguagePairWithFromLanguage(const QString& fromLanguage, const QString& toLanguage,
                                                            DictionaryEngineType type) const;
    bool isSwitchableTranslationLanguagePairWithFromLanguage(const QString& fromLanguage, const QString& toLanguage,
                                                             DictionaryEngineType type) const;

    // One engine's short answer as plain text. An empty text is a miss; so is an error, whose code is kNetworkFailed
    // when an online service could not be used.
    Result<QString> translationWithString(const QString& text, const QString& fromLanguage, const QString& toLanguage,
                                          DictionaryEngineType type) const;

    // The camera's lookup of a recognised text with one engine: the text, and when that has no answer, each of its
    // other forms in turn (none with Baidu, and none after the service could not be reached), until one has. Where
    // print mostly uses the text as another word's form, that word's answer comes first. A compound that has none
    // answers with its parts (`compoundParts`): "configuratie + bestand", "configuration + file".
    struct WordFormTranslation {
        QString headword;            // what was found: the text, one of its forms, or nothing
        QString translation;         // empty for a miss
        std::optional<Error> error;  // the last reported on the way
    };
    WordFormTranslation translationOfWordForms(const QString& text, const QString& fromLanguage,
                                               const QString& toLanguage, DictionaryEngineType type) const;
    // The same for a word read in a line, where it begins at index `at`: first the phrases of the words around it
    // (`phrasesAround`), each as it stands and then, in two words, with the word that its last word is a form of
    // ("geçersiz kılar" is listed as "geçersiz kılmak"), until one is found that means more than its words
    // (`isPhraseOfItsOwn`); then the word alone, whose senses the word after it may order (`neighbour_senses.h`:
    // "la" before a verb is "it"). An online engine looks the word up alone.
    WordFormTranslation translationOfWordInLine(const QString& word, const QString& line, qsizetype at,
                                                const QString& fromLanguage, const QString& toLanguage,
                                                DictionaryEngineType type) const;

    // At most `most` words that begin with the prefix, for a lookup with that choice: the headwords of an imported
    // StarDict dictionary, or the words of the from-language. Empty until an OCR engine is set.
    QStringList completionsWithPrefix(const QString& prefix, const DictionaryChoice& choice, int most) const;

    // Looks the text up as the dictionary preference says: the entry; the translation, when forced or when there is
    // no entry; the translation of the base form; and, if the settings allow, the default online engine.
    StyledHTMLResult styledHTMLResultWithOriginal(const QString& text, bool forceTranslate) const;
    // The same with a choice of the caller's in place of the preferences.
    StyledHTMLResult styledHTMLResultWithOriginal(const QString& text, bool forceTranslate,
                                                  const DictionaryChoice& choice) const;

    // The languages that can be spoken, Chinese and Japanese in all their forms. Empty for any other engine.
    QStringList supportTextToSpeechLanguageWithEngineType(DictionaryEngineType type);
    // Stops what is being spoken and begins the text. Unless that fails, `onAction` is called once, when speech ends,
    // if `receiver` is still there.
    Status textToSpeechWithString(const QString& text, const QString& language, QObject* receiver,
                                  std::function<void(TextToSpeechAction)> onAction);
    void textToSpeechStop();

private:
    const BaseDictionaryTranslationEngine* engine(DictionaryEngineType type) const;
    LanguagePairs languagePairs(DictionaryEngineType type) const;
    QStringList toLanguagesOf(VXLanguagePreference& preference) const;
    LookupRequest request(const QString& text, const QString& fromLanguage, const QString& toLanguage,
                          DictionaryEngineType type) const;
    TextToSpeechController& speech();

    UserDefaults settings_;
    DictionaryDataSourceRepository repository_;
    std::optional<QStringList> ocrLanguages_;
    PrototypeWordController prototypes_;
    VXOCRController* ocr_ = nullptr;  // for completions; not owned
    std::vector<std::unique_ptr<BaseDictionaryTranslationEngine>> engines_;
    std::unique_ptr<TextToSpeechController> speech_;

    VXLanguagePreference dictionaryPreference_;
    VXLanguagePreference translationPreference_;
    VXSpecialDictionaryPreference starDictPreference_;
    VXSpecialDictionaryPreference lingoesPreference_;
};

}  // namespace pg
