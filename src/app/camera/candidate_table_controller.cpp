/*
 * Keeps the ordered list of candidates and, at the same index of a second vector, the failure text
 * of each. Phrases are found by `isSameCandidate`, not by position, so an answer that arrives
 * after the list was reordered still reaches its entry. Changes bring both vectors into step
 * before `dataUpdated` is emitted, since listeners read the list from within the signal.
 */
#include "app/camera/candidate_table_controller.h"

namespace pg {
namespace {

// The translation is not compared, so a phrase that comes back translated matches its untranslated
// entry.
bool isSameCandidate(const PGDictionaryPhraseModel& one, const PGDictionaryPhraseModel& other) {
    return one.translateSourceType == other.translateSourceType &&
           one.sourcePhrase.toLower() == other.sourcePhrase.toLower() &&
           one.sourceLanguage.toLower() == other.sourceLanguage.toLower();
}

}  // namespace

void CandidateTableController::insertDictionaryPhrase(const PGDictionaryPhraseModel& phrase, int index) {
    QString failure;
    if (const std::optional<int> listedAt = indexOfDictionaryPhraseInCandidates(phrase)) {
        failure = failures_[*listedAt];
        candidates_.erase(candidates_.begin() + *listedAt);
        failures_.erase(failures_.begin() + *listedAt);
    }
    // Counted after the old entry is gone: moving one of three candidates to index 5 leaves two,
    // so it lands at 2, the end. `index` must not be negative.
    const int at = std::min(index, dictionaryPhraseCount());
    candidates_.insert(candidates_.begin() + at, phrase);
    failures_.insert(failures_.begin() + at, failure);
    emit dataUpdated();
}

void CandidateTableController::updateDictionaryPhrase(const PGDictionaryPhraseModel& phrase) {
    const std::optional<int> index = indexOfDictionaryPhraseInCandidates(phrase);
    if (!index) return;
    candidates_[*index] = phrase;
    // An answer without a translation keeps the failure, which is still what the row has to show.
    if (!phrase.targetPhrase.isEmpty()) failures_[*index].clear();
    emit dataUpdated();
}

void CandidateTableController::removeAllDictionaryPhrase() {
    candidates_.clear();
    failures_.clear();
    emit dataUpdated();
}

void CandidateTableController::setFailure(const PGDictionaryPhraseModel& phrase, const QString& failure) {
    const std::optional<int> index = indexOfDictionaryPhraseInCandidates(phrase);
    if (!index) return;
    failures_[*index] = failure;
    emit dataUpdated();
}

QString CandidateTableController::failureOf(const PGDictionaryPhraseModel& phrase) const {
    const std::optional<int> index = indexOfDictionaryPhraseInCandidates(phrase);
    return index ? failures_[*index] : QString();
}

std::optional<PGDictionaryPhraseModel> CandidateTableController::dictionaryPhraseAtIndex(int index) const {
    // Callers may pass a row without checking it, such as row 0 of an empty list.
    if (index < 0 || index >= dictionaryPhraseCount()) return std::nullopt;
    return candidates_[index];
}

std::optional<int> CandidateTableController::indexOfDictionaryPhraseInCandidates(
    const PGDictionaryPhraseModel& phrase) const {
    for (int index = 0; index < dictionaryPhraseCount(); ++index) {
        if (isSameCandidate(candidates_[index], phrase)) return index;
    }
    return std::nullopt;
}

}  // namespace pg
