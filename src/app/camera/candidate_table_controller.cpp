#include "app/camera/candidate_table_controller.h"

namespace pg {
namespace {

bool isSameCandidate(const PGDictionaryPhraseModel& one, const PGDictionaryPhraseModel& other) {
    return one.translateSourceType == other.translateSourceType &&
           one.sourcePhrase.toLower() == other.sourcePhrase.toLower() &&
           one.sourceLanguage.toLower() == other.sourceLanguage.toLower();
}

}  // namespace

void CandidateTableController::insertDictionaryPhrase(const PGDictionaryPhraseModel& phrase, int index) {
    std::erase_if(candidates_, [&](const auto& candidate) { return isSameCandidate(candidate, phrase); });
    candidates_.insert(candidates_.begin() + std::min(index, dictionaryPhraseCount()), phrase);
    emit dataUpdated();
}

void CandidateTableController::updateDictionaryPhrase(const PGDictionaryPhraseModel& phrase) {
    const std::optional<int> index = indexOfDictionaryPhraseInCandidates(phrase);
    if (!index) return;
    candidates_[*index] = phrase;
    emit dataUpdated();
}

void CandidateTableController::removeAllDictionaryPhrase() {
    candidates_.clear();
    emit dataUpdated();
}

std::optional<PGDictionaryPhraseModel> CandidateTableController::dictionaryPhraseAtIndex(int index) const {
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
