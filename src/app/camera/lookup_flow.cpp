#include "app/camera/lookup_flow.h"

#include "app/camera/search_translation_operation.h"
#include "app/utilities.h"
#include "dictionary/language_identifiers.h"
#include "dictionary/translation_controller.h"
#include "foundation/indexing_controller.h"
#include "foundation/strings.h"
#include "ocr/controller/ocr_controller.h"
#include "platform/dispatch.h"
#include "userdata/history_store.h"

namespace pg {
namespace {

constexpr int kFailuresBeforeNotice = 5;

// What the candidate says when its lookup found nothing: a dictionary on this computer lacks the word; an online
// service cannot be reached, or says what it lacks, such as the key that the user has not given it yet.
QString failureMessage(const std::optional<Error>& error, bool engineIsSetUp) {
    if (!error) return strings::localizedFromTable("MLS_NotInDictionary", "VXDictionaryTranslationController");
    return error->code == kNetworkFailed && engineIsSetUp ? strings::localized("MLS_Network_Connection_Failed")
                                                          : QString::fromStdString(error->alertMessage());
}

}  // namespace

LookupFlow::LookupFlow(const VXDictionaryTranslationController& dictionary, PGHistoryDataController& history)
    : dictionary_(dictionary), history_(history) {}

// A camera that rests on a page reads the same misreading again and again, so that the rule alone would let it through:
// what is not even written in the language's letters never passes.
void LookupFlow::handlePhrases(const std::vector<RecognizedPhrase>& phrases) {
    if (mode_ == PreviewMode::Static && !phrases.empty()) emit stillPhraseFound(phrases.front().rect);
    const ocr::Language language =
        VXOCRController::modeMaskFromString(dictionary_.currentDictionaryChoice().fromLanguage).language();
    for (int slot = 0; slot < std::min(std::ssize(phrases), std::ssize(slots_)); ++slot) {
        const RecognizedPhrase& read = phrases[slot];
        const bool live = mode_ == PreviewMode::Live;
        if (live && !holdsLetterOf(read.text, language)) break;
        if (live && !slots_[slot].checkOCRResult(read.text, read.hasRootForm)) break;
        placeCandidate(dictionaryPhraseWithPhoneticAndSourcePhrase(read.text), read, slot);
    }
    updateLiveOverlay();
}

// A success does not reset the count: it counts the failures since the camera last focused.
void LookupFlow::handleFailure() {
    ++OCRFailCount_;
    if (mode_ == PreviewMode::Static) {
        emit stillPhraseFound({});
        emit nothingFoundOnStill();
    } else if (OCRFailCount_ >= kFailuresBeforeNotice) {
        emit liveLabelChanged({.sourcePhrase = strings::localized("MLS_Recognize_NoResult")}, {});
    }
    if (OCRFailCount_ > kFailuresBeforeNotice) {
        OCRFailCount_ = 0;
        emit refocusNeeded();
    }
}

PGDictionaryPhraseModel LookupFlow::dictionaryPhraseWithPhoneticAndSourcePhrase(const QString& text) const {
    PGDictionaryPhraseModel phrase =
        utilities::dictionaryPhraseFromPreference(dictionary_.currentDictionaryChoice(), text);
    if (LanguageIDs::languageIDbyLanguageID(phrase.sourceLanguage) == "ja") {
        const QString reading = VXIndexingController::phoneticOfString(text, IndexStyle::Japanese).value_or(text);
        if (reading != text) phrase.sourcePhonetic = reading;
    }
    return phrase;
}

// A candidate that is listed already keeps its translation when it moves.
void LookupFlow::placeCandidate(const PGDictionaryPhraseModel& phrase, const RecognizedPhrase& read, int slot) {
    const std::optional<int> listedAt = candidates_.indexOfDictionaryPhraseInCandidates(phrase);
    PGDictionaryPhraseModel candidate = listedAt ? *candidates_.dictionaryPhraseAtIndex(*listedAt) : phrase;
    if (listedAt != slot) candidates_.insertDictionaryPhrase(candidate, slot);
    // A phrase's translation does not hold for the word read in another line.
    if (const auto line = lineOfTranslation_.constFind(candidate.sourcePhrase);
        line != lineOfTranslation_.cend() && *line != read.line && !candidate.targetPhrase.isEmpty()) {
        lineOfTranslation_.erase(line);
        candidate.targetPhrase.clear();
        candidates_.updateDictionaryPhrase(candidate);
    }

    // A lookup that failed is not tried again on every frame: its candidate shows why until the list is cleared.
    if (!candidate.targetPhrase.isEmpty() || isDictionaryPhraseIsCurrentSearchingTranslation(candidate) ||
        !candidates_.failureOf(candidate).isEmpty())
        return;
    // This service is slow: the word under the crosshair does not wait behind words that the camera has left.
    if (slot == 0 && phrase.translateSourceType == TranslateSourceType::Baidu) cancelLookups();
    lookUp(phrase, read);
}

// The phrase under the crosshair is sought first among those that the words around it make on its line.
void LookupFlow::lookUp(const PGDictionaryPhraseModel& phrase, const RecognizedPhrase& read) {
    const quint64 ticket = ++lastTicket_;
    lookups_.push_back({ticket, phrase.sourcePhrase, read.line});
    const auto finish = dispatch::mainThreadCallback(this, std::bind_front(&LookupFlow::finishLookup, this, ticket));
    const auto record = [&history = history_, finish](const PGDictionaryPhraseModel& result,
                                                      const std::optional<Error>& error, bool ofTheLine) {
        utilities::logFailure(history.recordLookup(result));
        finish(result, error, ofTheLine);
    };
    searchTranslationOperationQueue_.addOperation(std::make_shared<SearchTranslationOperation>(
        dictionary_, phrase, record, SearchTranslationOperation::Line{read.line, read.lineAt}));
}

void LookupFlow::finishLookup(quint64 ticket, const PGDictionaryPhraseModel& phrase, const std::optional<Error>& error,
                              bool ofTheLine) {
    const auto lookup = std::ranges::find(lookups_, ticket, &Lookup::ticket);
    if (lookup == lookups_.end()) return;
    if (ofTheLine) {
        lineOfTranslation_.insert(phrase.sourcePhrase, lookup->line);
    } else {
        lineOfTranslation_.remove(phrase.sourcePhrase);
    }
    lookups_.erase(lookup);
    candidates_.updateDictionaryPhrase(phrase);
    if (!phrase.targetPhrase.isEmpty()) return updateLiveOverlay();
    const QString failure = failureMessage(
        error,
        dictionary_.isEngineSetUp(LanguageIDs::dictionaryEngineTypeFromDataSourceType(phrase.translateSourceType)));
    candidates_.setFailure(phrase, failure);
    updateLiveOverlay();
    if (error && error->code == kNetworkFailed) emit liveLabelChanged(phrase, failure);
}

void LookupFlow::cancelLookups() {
    searchTranslationOperationQueue_.cancelAllOperations();
    lookups_.clear();
}

// The readings counted so far were of another page or another language.
void LookupFlow::clearCandidates() {
    slots_ = {};
    cancelLookups();
    lineOfTranslation_.clear();
    candidates_.removeAllDictionaryPhrase();
    updateLiveOverlay();
}

bool LookupFlow::isDictionaryPhraseIsCurrentSearchingTranslation(const PGDictionaryPhraseModel& phrase) const {
    return std::ranges::count(lookups_, phrase.sourcePhrase, &Lookup::text) > 0;
}

void LookupFlow::updateLiveOverlay() {
    const PGDictionaryPhraseModel first = candidates_.dictionaryPhraseAtIndex(0).value_or(PGDictionaryPhraseModel());
    const bool translating = isDictionaryPhraseIsCurrentSearchingTranslation(first);
    emit liveLabelChanged(first,
                          translating ? strings::localized("MLS_Recognize_Translating") : candidates_.failureOf(first));
}

}  // namespace pg
