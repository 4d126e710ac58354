/*
 * Looks words up in the dictionary engines and keeps the preferences that choose the engine and
 * its languages. A lookup becomes a LookupRequest; askEngine() tries its text and then the other
 * forms of it, and the result is made into a page, while translationOfWordForms() and
 * translationOfWordInLine() give a bare headword and translation. The search through a word's
 * forms ends at the first answer, or when a service cannot be reached. Preferences are loaded on
 * construction and written only by the save methods. Word forms and completions draw on the
 * recognizer given to setRootFormsOf(), which is held without ownership.
 */
#include "dictionary/translation_controller.h"

#include "dictionary/compound_parts.h"
#include "dictionary/engine_registry.h"
#include "dictionary/finnish_morphology.h"
#include "dictionary/language_identifiers.h"
#include "dictionary/line_phrases.h"
#include "dictionary/neighbour_senses.h"
#include "dictionary/styled_html.h"
#include "dictionary/text_to_speech_controller.h"
#include "ocr/controller/ocr_controller.h"
#include "platform/keyed_archive.h"
#include "platform/qt_error.h"

namespace pg {
namespace {

using Controller = VXDictionaryTranslationController;
using enum DictionaryEngineType;

constexpr char kDomain[] = "VXDictionaryTranslationController";

// These texts are the keys of what is already stored. Under a changed key load() would find
// nothing and decode the preference from an empty archive.
constexpr char kDictionaryPreferenceKey[] = "VXDictionaryTranslationController_DictionaryLanguagePreference";
constexpr char kTranslationPreferenceKey[] = "VXDictionaryTranslationController_TranslationLanguagePreference";
constexpr char kStarDictPreferenceKey[] = "VXDictionaryTranslationController_StarDictPreference";
constexpr char kLingoesPreferenceKey[] = "VXDictionaryTranslationController_LingoesPreference";

// The order here is the order in which engine names are listed. The list also decides which stored
// engine numbers hasReadableDictionaryChoice() accepts, so taking an engine out makes a stored
// choice of it unreadable.
constexpr DictionaryEngineType kDictionaryEngines[] = {DefaultOnline, Quillon, Baidu,    VantaRex,
                                                       Meridex,       Collins, StarDict, Lingoes};

template <typename Preference>
Status save(UserDefaults& settings, const char* key, const Preference& preference) {
    // The settings are written only if the archive could be turned into data; otherwise the stored
    // value stays and the error is returned.
    return KeyedArchive::of(preference).toData().and_then([&](const QByteArray& data) {
        return settings.setValue(key, data);
    });
}

void saveAsDefault(UserDefaults& settings, const char* key, const VXLanguagePreference& preference) {
    // A preference that cannot be archived registers nothing, and the caller is not told.
    if (const auto data = KeyedArchive::of(preference).toData()) settings.registerDefaults({{key, *data}});
}

template <typename Preference>
void load(const UserDefaults& settings, const char* key, Preference& preference) {
    // A missing or unreadable value becomes an empty archive, so the preference is replaced in
    // either case and never keeps what it held before the call.
    preference = Preference::decode(KeyedArchive::fromData(settings.value(key).toByteArray()).value_or(KeyedArchive()));
}

// Separates a failure that would meet every further form as well from one that concerns a single
// lookup, after which the next form is still tried.
bool isUnreachable(const std::optional<Error>& error) {
    return error && error->code == kNetworkFailed;
}

// Puts the entry of the first commoner reading that a dictionary has before the word's own; the request then names
// the reading.
void putCommonerReadingFirst(const BaseDictionaryTranslationEngine& engine, LookupRequest& request,
                             EngineAnswer& answer, const PrototypeWordController& prototypes) {
    // Both the request and the answer are changed in place, and only for the first reading that
    // has something; if none has, both stay as they were.
    for (const QString& reading : prototypes.commonerReadingsOfString(request.text, request.fromLanguage)) {
        LookupRequest other = request;
        other.text = reading;
        // Errors are dropped here, because the word already has an answer and a reading that fails
        // counts merely as one without an entry.
        const QString entry = engine.dictionaryWithString(other).value_or(QString());
        const QString translation = engine.translationWithString(other).value_or(QString());
        if (entry.isEmpty() && translation.isEmpty()) continue;
        answer.dictionaryResult = entry.isEmpty() ? answer.dictionaryResult : entry + answer.dictionaryResult;
        // The separator is set only between two texts: "a" before "one" gives "a; one", while with
        // either one empty the other stands alone.
        answer.translationResult = translation.isEmpty() || answer.translationResult.isEmpty()
                                       ? translation + answer.translationResult
                                       : translation + "; " + answer.translationResult;
        // The caller takes both the translated text and the pinyin from the request afterwards, so
        // they follow the reading that now stands first.
        request.text = reading;
        return;
    }
}

// The request is taken by value because its text is rewritten for each form tried. The caller's
// own request keeps the phrase as it was asked, which the page shows as its heading.
EngineAnswer askEngine(const BaseDictionaryTranslationEngine& engine, LookupRequest request, bool forceTranslate,
                       const PrototypeWordController& prototypes) {
    EngineAnswer answer;
    // Turns a failure into an empty text and remembers the last error, so that a failed lookup and
    // one without a result both count as a miss.
    const auto take = [&answer](const Result<QString>& result) {
        if (!result) answer.error = result.error();
        return result.value_or(QString());
    };
    // The entry of the request's text, and its translation where it has no entry or one is wanted anyway.
    const auto ask = [&] {
        // This runs again only after a miss, when both results are empty. A translation that is
        // not asked for this time therefore cannot be left over from an earlier form.
        answer.dictionaryResult = take(engine.dictionaryWithString(request));
        if (forceTranslate || answer.dictionaryResult.isEmpty())
            answer.translationResult = take(engine.translationWithString(request));
    };

    ask();
    const QString original = request.text;
    // A service that cannot be reached would only keep the user waiting again, once for each form.
    if (answer.isMiss() && !isUnreachable(answer.error) && engine.engineType() != Baidu) {
        // The forms come likeliest first and the first with an answer wins. The request keeps that
        // form, which is how the answer comes to name it.
        for (const QString& form : prototypes.prototypeStringsFromString(original, request.fromLanguage)) {
            request.text = form;
            ask();
            if (!answer.isMiss() || isUnreachable(answer.error)) break;
        }
        // Otherwise a miss would be reported under the last form tried instead of the text that
        // was asked for.
        if (answer.isMiss()) request.text = original;
    }
    // A commoner reading belongs to the word as it stands ("faulen." is "faulen", mostly "faul"), not to another form
    // found in its place ("faultest" is "faulen" only).
    if (!answer.isMiss() && engine.engineType() != Baidu &&
        PrototypeWordController::isWordAsItStands(request.text, original))
        putCommonerReadingFirst(engine, request, answer, prototypes);
    answer.translatedText = request.text;
    if (!answer.isMiss()) {
        answer.pinyin = engine.pinyinWithString(request);
        // A form tried before the successful one may have left an error. Clearing it means that
        // only a miss carries one, which styledHTMLResultWithOriginal() relies on when it tests
        // the online answer.
        answer.error.reset();
    }
    return answer;
}

StyledHTMLResult present(const BaseDictionaryTranslationEngine& engine, const LookupRequest& request,
                         const EngineAnswer& answer) {
    return {.styledHTML = styledHTMLResultWithDictionaryResult(engine, request, answer),
            .dictionaryResult = answer.dictionaryResult,
            .translationResult = answer.translationResult,
            .error = answer.error};
}

// An imported dictionary needs only a text, as its entries are not chosen by a pair of languages;
// every other engine needs both languages too.
bool isComplete(const LookupRequest& request, DictionaryEngineType type) {
    const bool hasLanguages = !request.fromLanguage.isEmpty() && !request.toLanguage.isEmpty();
    return !request.text.isEmpty() && (hasLanguages || isSpecialDictionaryEngine(type));
}

}  // namespace

// The engines are made from the member and not from the parameter, which has been moved from by
// then. This holds only while settings_ is declared before engines_, since members are initialized
// in the order of their declaration.
Controller::VXDictionaryTranslationController(UserDefaults settings)
    : settings_(std::move(settings)), engines_(makeEngines(settings_)) {
    loadAllSharedPreferenceFromSetting();
}

// Destroying speech_ needs the complete TextToSpeechController, which is included here.
Controller::~VXDictionaryTranslationController() = default;

void Controller::setClassOfDataSourceRepository(DictionaryDataSourceRepository repository) {
    repository_ = std::move(repository);
}

// Until a list is set, languagePairs() filters nothing. An empty list is different: it removes
// every pair.
void Controller::setArrayOfAvailableOCRLanguages(QStringList languages) {
    ocrLanguages_ = std::move(languages);
}

// Replaces all three functions together. Without word forms the root form alone is used, without a
// root form words stay as they are, and without commoner readings there are none.
void Controller::setRootForm(PrototypeWordController::RootForm rootForm, PrototypeWordController::WordForms wordForms,
                             PrototypeWordController::WordForms commonerReadings) {
    prototypes_ = PrototypeWordController(std::move(rootForm), std::move(wordForms), std::move(commonerReadings));
}

Status Controller::saveDictionaryLanguagePreference() {
    return save(settings_, kDictionaryPreferenceKey, dictionaryPreference_);
}

Status Controller::saveTranslationLanguagePreference() {
    return save(settings_, kTranslationPreferenceKey, translationPreference_);
}

Status Controller::saveStarDictPreference() {
    return save(settings_, kStarDictPreferenceKey, starDictPreference_);
}

Status Controller::saveLingoesPreference() {
    return save(settings_, kLingoesPreferenceKey, lingoesPreference_);
}

Status Controller::saveAllSharedPreferenceToSetting() {
    // The braced list runs all four saves, in this order, before the loop looks at the first
    // status. One failure therefore does not keep the others from being stored, and the first
    // failure is the one returned.
    for (const Status& status : {saveDictionaryLanguagePreference(), saveTranslationLanguagePreference(),
                                 saveStarDictPreference(), saveLingoesPreference()})
        if (!status) return status;
    return {};
}

void Controller::saveDictionaryLanguagePreferenceAsDefault() {
    saveAsDefault(settings_, kDictionaryPreferenceKey, dictionaryPreference_);
}

void Controller::saveTranslationLanguagePreferenceAsDefault() {
    saveAsDefault(settings_, kTranslationPreferenceKey, translationPreference_);
}

void Controller::loadDictionaryLanguagePreference() {
    load(settings_, kDictionaryPreferenceKey, dictionaryPreference_);
}

// Checks what is stored without decoding it into the preference, since load() accepts unreadable
// data silently and could not tell the difference.
bool Controller::hasReadableDictionaryChoice() const {
    const QVariant stored = settings_.persistentDomain().value(kDictionaryPreferenceKey);
    // The type is compared because QVariant would also convert a string to a byte array, which
    // would hide a value of the wrong kind.
    if (stored.typeId() != QMetaType::QByteArray) return false;
    const Result<KeyedArchive> archive = KeyedArchive::fromData(stored.toByteArray());
    if (!archive || !archive->contains("engineType")) return false;
    // The stored number is cast unchecked and may match no enumerator, so it counts only if it is
    // one of the engines in the list.
    return std::ranges::find(kDictionaryEngines, static_cast<DictionaryEngineType>(archive->decodeInt("engineType"))) !=
           std::end(kDictionaryEngines);
}

Status Controller::forgetUnreadableDictionaryChoice() {
    // Returns success both for a choice that can be read and for none at all, so calling this
    // again does no harm.
    if (hasReadableDictionaryChoice() || !settings_.persistentDomain().contains(kDictionaryPreferenceKey)) return {};
    const Status removed = settings_.remove(kDictionaryPreferenceKey);
    // The preference in memory is reloaded whatever the removal returned, so that it agrees with
    // what the settings now hold; the status is passed on afterwards.
    loadDictionaryLanguagePreference();
    return removed;
}

void Controller::loadTranslationLanguagePreference() {
    load(settings_, kTranslationPreferenceKey, translationPreference_);
}

void Controller::loadAllSharedPreferenceFromSetting() {
    loadDictionaryLanguagePreference();
    loadTranslationLanguagePreference();
    load(settings_, kStarDictPreferenceKey, starDictPreference_);
    load(settings_, kLingoesPreferenceKey, lingoesPreference_);
}

void Controller::setRootFormsOf(VXOCRController& ocr) {
    // The pointer and the three functions below refer to the recognizer itself, so it must outlive
    // this controller or at least every lookup made through it.
    ocr_ = &ocr;
    setRootForm(
        [&ocr](const QString& word, const QString& language) {
            // A failure becomes an empty root, which PrototypeWordController takes as "not known"
            // and leaves the word as it is.
            return ocr.prototypeWordFromString(word, VXOCRController::modeMaskFromString(language)).value_or(QString());
        },
        [&ocr](const QString& word, const QString& language) {
            return ocr.wordFormsFromString(word, VXOCRController::modeMaskFromString(language));
        },
        [&ocr](const QString& word, const QString& language) {
            return ocr.commonerReadingsFromString(word, VXOCRController::modeMaskFromString(language));
        });
}

// Gives null where no engine of the type was made. The engine stays owned by engines_, so callers
// must not keep the pointer beyond the controller.
const BaseDictionaryTranslationEngine* Controller::engine(DictionaryEngineType type) const {
    for (const auto& candidate : engines_)
        if (candidate->engineType() == type) return candidate.get();
    return nullptr;
}

// Null means that the type is not an imported dictionary, and callers use the result as that very
// test.
const VXSpecialDictionaryPreference* Controller::specialPreference(DictionaryEngineType type) const {
    return type == StarDict ? &starDictPreference_ : type == Lingoes ? &lingoesPreference_ : nullptr;
}

LanguagePairs Controller::languagePairs(DictionaryEngineType type) const {
    const auto* found = engine(type);
    LanguagePairs pairs = found ? found->languagePairs(repository_) : LanguagePairs();
    // Only the language translated from must be one that can be recognized; the target languages
    // of a remaining pair are left untouched.
    if (ocrLanguages_) std::erase_if(pairs, [this](const auto& pair) { return !ocrLanguages_->contains(pair.first); });
    return pairs;
}

QStringList Controller::supportDictionaryEngineNames() const {
    QStringList names;
    for (const DictionaryEngineType type : kDictionaryEngines) {
        const auto* imported = specialPreference(type);
        // An imported type is offered once it has at least one dictionary. The others need at
        // least one pair that is left after the filter on recognized languages, so the list can
        // shrink when those change.
        if (imported ? !imported->dictionaryModelArray().empty() : !languagePairs(type).empty())
            names.append(engineNameFromEngineType(type));
    }
    return names;
}

QStringList Controller::supportedDictionaryEngineNamesWithFromLanguage(const QString& fromLanguage,
                                                                       const QString& toLanguage) const {
    QStringList names;
    for (const DictionaryEngineType type : kDictionaryEngines)
        if (isTranslationEngine(type, fromLanguage, toLanguage)) names.append(engineNameFromEngineType(type));
    return names;
}

QStringList Controller::supportTranslationEngineNames() const {
    return {engineNameFromEngineType(Google), engineNameFromEngineType(Baidu)};
}

QStringList Controller::supportDictionaryFromLanguagesWithEngineType(DictionaryEngineType type) const {
    // Imported dictionaries are offered for every language that can be recognized, and for none
    // while no such list has been set.
    if (isSpecialDictionaryEngine(type)) return ocrLanguages_.value_or(QStringList());
    QStringList languages;
    for (const auto& pair : languagePairs(type)) languages.append(pair.first);
    return languages;
}

QStringList Controller::supportDictionaryToLanguagesWithEngineType(DictionaryEngineType type,
                                                                   const QString& fromLanguage) const {
    // The pairs are a temporary copy, so indexing them with an unknown language yields an empty
    // list and adds nothing to the engine's own.
    return languagePairs(type)[fromLanguage];
}

// Writes to the preference it is given: an empty from-language is replaced by the first one
// offered. That is why the two callers for the current preferences are not const. The change is
// kept in memory only, until the preference is saved.
QStringList Controller::toLanguagesOf(VXLanguagePreference& preference) const {
    const DictionaryEngineType type = preference.engineType();
    // With no language on offer value(0) gives an empty text, so the preference stays empty and
    // the result is an empty list.
    if (preference.fromLanguage().isEmpty())
        preference.setFromLanguage(supportDictionaryFromLanguagesWithEngineType(type).value(0));
    return supportDictionaryToLanguagesWithEngineType(type, preference.fromLanguage());
}

QStringList Controller::supportDictionaryFromLanguagesWithCurrentPreference() const {
    return supportDictionaryFromLanguagesWithEngineType(dictionaryPreference_.engineType());
}

QStringList Controller::supportDictionaryToLanguagesWithCurrentPreference() {
    return toLanguagesOf(dictionaryPreference_);
}

QStringList Controller::supportTranslationFromLanguagesWithCurrentPreference() const {
    return supportDictionaryFromLanguagesWithEngineType(translationPreference_.engineType());
}

QStringList Controller::supportTranslationToLanguagesWithCurrentPreference() {
    return toLanguagesOf(translationPreference_);
}

bool Controller::isTranslationEngine(DictionaryEngineType type, const QString& fromLanguage,
                                     const QString& toLanguage) const {
    // Both identifiers must match exactly as listed; a landscape identifier does not stand for the
    // portrait one here.
    return languagePairs(type)[fromLanguage].contains(toLanguage);
}

bool Controller::isSwitchableDictionaryLanguagePairWithFromLanguage(const QString& fromLanguage,
                                                                    const QString& toLanguage,
                                                                    DictionaryEngineType type) const {
    // Swapping turns the old source into a target, which is looked for by its plain code, and the
    // old target into a source, which is looked for as landscape and as portrait. From English to
    // Japanese, the test is whether either form of Japanese leads to plain English.
    const QString newTo = LanguageIDs::protoLanguageCodeFromMLSLanguageID(fromLanguage);
    const QString newFrom = LanguageIDs::protoLanguageCodeFromMLSLanguageID(toLanguage);
    LanguagePairs pairs = languagePairs(type);
    return pairs[LanguageIDs::landscapeMLSLanguageIDFromProtoLanguage(newFrom)].contains(newTo) ||
           pairs[LanguageIDs::portraitMLSLanguageIDFromProtoLanguage(newFrom)].contains(newTo);
}

bool Controller::isSwitchableTranslationLanguagePairWithFromLanguage(const QString& fromLanguage,
                                                                     const QString& toLanguage,
                                                                     DictionaryEngineType type) const {
    // Every engine translates the same pairs that it has entries for.
    return isSwitchableDictionaryLanguagePairWithFromLanguage(fromLanguage, toLanguage, type);
}

LookupRequest Controller::request(const QString& text, const QString& fromLanguage, const QString& toLanguage,
                                  DictionaryEngineType type) const {
    LookupRequest request{text, fromLanguage, toLanguage, repository_};
    // Only imported types fill in the dictionary. If the current model cannot be had, its
    // identifier is passed on alone, so the request still says which dictionary was chosen.
    if (const auto* imported = specialPreference(type))
        request.dictionary = imported->currentDictionaryModel().value_or(
            BaseSpecialDictionaryModel{.dictionaryID = imported->currentDictionaryID()});
    return request;
}

// Looks the text up exactly as given, without trying other forms. That is left to
// translationOfWordForms(), which calls this once for each form.
Result<QString> Controller::translationWithString(const QString& text, const QString& fromLanguage,
                                                  const QString& toLanguage, DictionaryEngineType type) const {
    const auto* translator = engine(type);
    if (!translator) return operationFailed(kDomain);
    const LookupRequest lookup = request(text, fromLanguage, toLanguage, type);
    if (!isComplete(lookup, type)) return parameterInvalidity(kDomain);
    return translator->translationWithString(lookup);
}

// Works in stages: the text itself, the Finnish base forms and verbs, the other printed and root
// forms, and last the parts of a compound. Each stage runs only if those before it found nothing,
// and Baidu gets the first alone. The headword returned is the form that was found, not always the
// text that was asked for.
Controller::WordFormTranslation Controller::translationOfWordForms(const QString& text, const QString& fromLanguage,
                                                                   const QString& toLanguage,
                                                                   DictionaryEngineType type) const {
    WordFormTranslation answer;
    const auto translate = [&](const QString& form) {
        const Result<QString> result = translationWithString(form, fromLanguage, toLanguage, type);
        if (!result) answer.error = result.error();
        if (result && !result->isEmpty()) {
            answer.headword = form;
            answer.translation = *result;
        }
        // True means "stop trying", which is so for an answer and also for a service that cannot
        // be reached. A caller that needs a translation must therefore look at the answer as well.
        return !answer.translation.isEmpty() || isUnreachable(answer.error);
    };
    // A part of a compound that no dictionary lists whole; the last part may be inflected.
    const CompoundPartFinder findPartOf = [&](const QString& part, bool inflected) -> std::optional<CompoundPart> {
        // An error in a part counts as no meaning and does not reach the answer, so a failed
        // attempt to split a word leaves the earlier result unchanged.
        const auto meaning = [&](const QString& form) {
            return translationWithString(form, fromLanguage, toLanguage, type).value_or(QString());
        };
        if (!inflected) {
            const QString translation = meaning(part);
            return translation.isEmpty() ? std::nullopt : std::optional(CompoundPart{part, translation});
        }
        // The forms never include the part as it is spelled, so only its other forms are tried
        // here. The part returned carries the form that has the entry.
        for (const QString& form : prototypes_.prototypeStringsFromString(part, fromLanguage))
            if (const QString translation = meaning(form); !translation.isEmpty())
                return CompoundPart{form, translation};
        return std::nullopt;
    };
    // Finnish's morphology knows its forms and compounds better than the rules of endings do, which often leave a
    // word whole or make a chance word of it; a compound that no dictionary lists whole is shown as the parts that
    // the morphology reads, where each has an entry.
    const bool isFinnish =
        type != Baidu && LanguageIDs::protoLanguageCodeFromMLSLanguageID(fromLanguage) == "MLS_Finnish";
    const std::vector<FinnishReading> readings =
        isFinnish ? finnishReadings(text.trimmed()) : std::vector<FinnishReading>();
    bool found = translate(text);
    // The base forms of all readings are tried before the verb of any, so a verb is used only when
    // no reading has an entry of its own.
    for (const FinnishReading& reading : readings)
        if (!found) found = translate(reading.baseForm);
    for (const FinnishReading& reading : readings)
        if (!found && !reading.verb.isEmpty()) found = translate(reading.verb);
    // A hit in this loop does not set the flag, which is why the stages below test the answer
    // itself.
    if (!found && type != Baidu)
        for (const QString& form : prototypes_.prototypeStringsFromString(text, fromLanguage))
            if (translate(form)) break;
    // The parts that the dictionary lists, the longest first: "salasana + kenttä", though the morphology reads
    // "sala", "sana" and "kenttä". The whole is not one of them, having been looked up.
    for (const FinnishReading& reading : readings) {
        if (!answer.translation.isEmpty() || isUnreachable(answer.error)) break;
        const qsizetype count = reading.parts.size();
        std::vector<CompoundPart> parts;
        qsizetype from = 0;
        // From each position the longest run of parts with an entry is taken. With "sala", "sana"
        // and "kenttä", the first pass starts at two parts and finds "salasana", so the next
        // begins at index 2 and finds "kenttä", which reaches the count of 3.
        while (count > 1 && from < count) {
            std::optional<CompoundPart> part;
            // The first run stops one part short of the end, so that the whole word is not looked
            // up a second time.
            qsizetype to = from == 0 ? count - 1 : count;
            for (; to > from; --to)
                if ((part = findPartOf(reading.parts.mid(from, to - from).join(QString()), false))) break;
            // No run that begins here has an entry. The reading is given up without going back to
            // a shorter earlier part, and the next reading is tried.
            if (!part) break;
            parts.push_back(*part);
            from = to;
        }
        // Only parts that cover the word to its end count. A reading of a single part skips the
        // loop above and never returns here.
        if (count > 1 && from == count) return {headwordOfParts(parts), meaningOfParts(parts), std::nullopt};
    }
    // The general splitting comes last, so a Finnish word reaches it only when none of its
    // readings could be pieced together from entries.
    if (answer.translation.isEmpty() && !isUnreachable(answer.error) && type != Baidu &&
        writesCompoundsAsOneWord(fromLanguage)) {
        const std::vector<CompoundPart> parts = compoundParts(text.trimmed(), fromLanguage, findPartOf);
        if (!parts.empty()) return {headwordOfParts(parts), meaningOfParts(parts), std::nullopt};
    }
    if (answer.translation.isEmpty() || type == Baidu ||
        !PrototypeWordController::isWordAsItStands(answer.headword, text))
        return answer;
    // The meanings of the commoner reading first, then the word's own.
    const WordFormTranslation own = answer;
    // The word's own result is kept aside because translate() writes into the answer, which is
    // emptied for each reading. If no reading has a meaning, the word's own result is returned
    // unchanged.
    for (const QString& reading : prototypes_.commonerReadingsOfString(own.headword, fromLanguage)) {
        answer = {};
        if (translate(reading) && !answer.translation.isEmpty()) {
            // The headword is now the reading, while the translation holds both: "einen" comes
            // back as "ein" with the meanings of "ein" and then its own.
            answer.translation += "; " + own.translation;
            return answer;
        }
    }
    return own;
}

// Prefers an entry for a phrase around the word to the word alone. The phrases are tried in the
// order phrasesAround() gives them and the first accepted entry wins; without one, the word's own
// result is returned, with its senses reordered where it is a pronoun before a verb.
Controller::WordFormTranslation Controller::translationOfWordInLine(const QString& word, const QString& line,
                                                                    qsizetype at, const QString& fromLanguage,
                                                                    const QString& toLanguage,
                                                                    DictionaryEngineType type) const {
    // Only in a phrase of two words (a verb and what it governs: "geçersiz kılmak") is the last word tried in another
    // form as well, for each form costs a search of the dictionary.
    constexpr qsizetype kWordsOfPhraseWithForms = 2;
    constexpr qsizetype kFormsOfLastWord = 2;  // of a headword's spelling, the likeliest
    // A translating service answers any run of words, so that a phrase would always win over the word, and each would
    // cost a request: online, the word is looked up alone.
    if (const auto* chosen = engine(type); !chosen || !chosen->isOffline())
        return translationOfWordForms(word, fromLanguage, toLanguage, type);
    // Each word of the line looked up alone, once: for the form of a phrase's last word, and for its senses.
    QHash<QString, WordFormTranslation> alone;
    const auto aloneOf = [&](const QString& text) {
        auto found = alone.find(text);
        if (found == alone.end())
            found = alone.insert(text, translationOfWordForms(text, fromLanguage, toLanguage, type));
        // The result is returned as a copy. A reference into the hash could be left dangling when
        // a later lookup inserts another word and the hash grows.
        return *found;
    };
    const bool fromEnglish = fromLanguage == QLatin1String("MLS_English");
    WordFormTranslation answer;
    for (const QStringList& phrase : phrasesAround(line, at)) {
        // The phrase as the line holds it; then, with two words, with the word that its last word is a form of: the
        // one that its own lookup reaches ("geçersiz kılar" is "geçersiz kılmak"), or where the word is a headword
        // of its own, the likeliest bases of its spelling ("anlamına gelir", it means, is "anlamına gelmek", though
        // "gelir" is income). An expression of a little word is set, and only as the line prints it: "und das" is
        // never "und da", nor "bir parçasıdır" (is a part of) "bir parça" (a little).
        std::vector<QStringList> readings{phrase};
        const auto isLittle = [&](const QString& text) {
            return isLittleWord({text, aloneOf(text).translation}, fromEnglish);
        };
        // The test for little words stands last because it looks up each word; a longer phrase
        // fails the test of its size first and costs nothing here.
        if (type != Baidu && phrase.size() <= kWordsOfPhraseWithForms && std::ranges::none_of(phrase, isLittle)) {
            const WordFormTranslation last = aloneOf(phrase.back());
            const bool found = !last.translation.isEmpty() && !last.headword.contains(u'+');  // not a compound's parts
            // A last word without an entry adds no reading, which leaves only the phrase as
            // printed.
            const QStringList forms =
                !found ? QStringList()
                : !PrototypeWordController::isWordAsItStands(last.headword, phrase.back())
                    ? QStringList{last.headword}
                    : prototypes_.prototypeStringsFromString(phrase.back(), fromLanguage).mid(0, kFormsOfLastWord);
            for (const QString& form : forms) readings.push_back(phrase.mid(0, phrase.size() - 1) + QStringList{form});
        }
        for (const QStringList& reading : readings) {
            const QString text = reading.join(' ');
            const Result<QString> result = translationWithString(text, fromLanguage, toLanguage, type);
            if (!result) answer.error = result.error();
            // Returns the error without a translation. Going on would send more lookups to an
            // engine that has just proved out of reach.
            if (isUnreachable(answer.error)) return answer;
            if (!result || result->isEmpty()) continue;
            std::vector<PhraseWord> words;
            // A reading differs from the phrase only in its last word, so one index serves both.
            // The word is taken from the reading, but its senses come from the lookup of the
            // printed word, which is remembered and mostly costs nothing more.
            for (qsizetype i = 0; i < phrase.size(); ++i) words.push_back({reading[i], aloneOf(phrase[i]).translation});
            // Having an entry is not enough: it is weighed against the words and their own senses,
            // and when it is turned down the next reading or phrase gets its turn.
            if (!isPhraseOfItsOwn(*result, words, fromEnglish)) continue;
            // A little word and an adjective of the noun after them.
            if (phrase.size() == 2 && isLittleWord(words.front(), fromEnglish) &&
                isAdjectiveOfTheNounAfter(phrase.back(), wordAfterPhrase(line, at, phrase), fromLanguage))
                continue;
            // The headword is the reading that had the entry, so a phrase found through the base
            // of its last word is named by that base.
            return {text, *result, std::nullopt};
        }
    }
    WordFormTranslation own = aloneOf(word);
    // The word after an article that is also a pronoun says which it is.
    if (own.translation.isEmpty() || !isArticleOrObjectPronoun(word, fromLanguage)) return own;
    // At the end of the line there is no next word to decide by, and the senses keep the
    // dictionary's order.
    if (const QString next = wordAfter(line, at); !next.isEmpty()) {
        const WordFormTranslation after = aloneOf(next);
        if (isFormOfVerb(next, after.headword, fromLanguage))
            own.translation = objectPronounSensesFirst(own.translation);
    }
    return own;
}

QStringList Controller::completionsWithPrefix(const QString& prefix, const DictionaryChoice& choice, int most) const {
    // The recognizer does the completing, so there is nothing to offer until setRootFormsOf() has
    // been called.
    if (!ocr_ || prefix.isEmpty()) return {};
    // An imported dictionary reads every language; the word lists of its from-language serve as any other.
    const QString language = choice.fromLanguage.isEmpty() ? QString("MLS_English") : choice.fromLanguage;
    // Handed to the engine, which can pass an index of its own headwords; the call at the end of
    // the method passes none.
    const HeadwordCompletion complete = [&](const QString& text, const ocr::StarDictIndex* headwords,
                                            std::size_t count) {
        return ocr_->prefixStringWithString(text, VXOCRController::modeMaskFromString(language),
                                            static_cast<int>(count), headwords);
    };
    const LookupRequest request{prefix, choice.fromLanguage, choice.toLanguage, repository_, choice.dictionary};
    // A negative limit is raised to zero before the conversion, since -1 would otherwise become
    // the largest value of the unsigned type.
    const std::size_t count = static_cast<std::size_t>(std::max(0, most));
    if (const auto* chosen = engine(choice.engineType))
        if (auto headwords = chosen->headwordsWithPrefix(request, count, complete)) return *headwords;
    return complete(prefix, nullptr, count).value_or(QStringList());
}

DictionaryChoice Controller::currentDictionaryChoice() const {
    const VXLanguagePreference preference = dictionaryPreference_;
    // Built through request() with an empty text, so that the choice also holds the current model
    // of an imported dictionary.
    const LookupRequest lookup =
        request({}, preference.fromLanguage(), preference.toLanguage(), preference.engineType());
    return {preference.engineType(), lookup.fromLanguage, lookup.toLanguage, lookup.dictionary};
}

StyledHTMLResult Controller::styledHTMLResultWithOriginal(const QString& text, bool forceTranslate) const {
    return styledHTMLResultWithOriginal(text, forceTranslate, currentDictionaryChoice());
}

StyledHTMLResult Controller::styledHTMLResultWithOriginal(const QString& text, bool forceTranslate,
                                                          const DictionaryChoice& choice) const {
    const DictionaryEngineType type = choice.engineType;
    const auto* chosen = engine(type);
    // Without an engine there is nothing to build a page from, so only the error is returned. From
    // here on every path gives a page.
    if (!chosen) return {.error = operationFailed(kDomain).value()};
    const LookupRequest lookup{text, choice.fromLanguage, choice.toLanguage, repository_, choice.dictionary};
    if (!isComplete(lookup, type)) return present(*chosen, lookup, {.error = parameterInvalidity(kDomain).value()});

    EngineAnswer answer = askEngine(*chosen, lookup, forceTranslate, prototypes_);
    // Only a service that the user has set up is asked: one without credentials would only explain that it has none.
    const bool mayGoOnline = chosen->isOffline() && !chosen->isSpecialDictionary() &&
                             settings_.value(kUsingOnlineDictionaryWhenOfflineFailedKey).toBool() &&
                             isEngineSetUp(DefaultOnline);
    // The offline page is also the final one for a miss when going online is switched off, the
    // online engine is not set up, or the chosen dictionary is an imported one.
    if (!answer.isMiss() || !mayGoOnline) return present(*chosen, lookup, answer);

    // The pointer cannot be null here, as isEngineSetUp() has already found this engine.
    const auto& online = *engine(DefaultOnline);
    const EngineAnswer onlineAnswer = askEngine(online, lookup, forceTranslate, prototypes_);
    // An error is left only on a miss. An online miss without an error passes this test and is
    // shown as the online engine's page.
    if (onlineAnswer.error) {
        // The screen follows the engine that answered, and must not move to one that cannot be reached; its page
        // says why that one failed, rather than only that the offline one had nothing.
        answer.error = onlineAnswer.error;
        StyledHTMLResult result = present(*chosen, lookup, answer);
        return result;
    }
    // The page names the engine that answered, which is not the one in the choice; the flag lets
    // the caller know.
    StyledHTMLResult result = present(online, lookup, onlineAnswer);
    result.usedOnlineDictionary = true;
    return result;
}

bool Controller::isEngineSetUp(DictionaryEngineType type) const {
    const auto* found = engine(type);
    return found && found->isSetUp();
}

TextToSpeechController& Controller::speech() {
    // Made on first use, because its constructor asks the synthesizer for its voices and works
    // through all languages.
    if (!speech_) speech_ = std::make_unique<TextToSpeechController>();
    return *speech_;
}

// Asking for the languages of speech may create the speech controller, so this method cannot be
// const.
QStringList Controller::supportTextToSpeechLanguageWithEngineType(DictionaryEngineType type) {
    return type == TextToSpeech ? speech().languages() : QStringList();
}

Status Controller::textToSpeechWithString(const QString& text, const QString& language, QObject* receiver,
                                          std::function<void(TextToSpeechAction)> onAction) {
    return speech().speak(text, language, receiver, std::move(onAction));
}

void Controller::textToSpeechStop() {
    // Tests the member and does not call speech(), which would create a controller merely to stop
    // it.
    if (speech_) speech_->stop();
}

}  // namespace pg
