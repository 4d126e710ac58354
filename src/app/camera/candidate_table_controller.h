#pragma once

#include <QObject>
#include <optional>
#include <vector>

#include "dictionary/phrase_model.h"

namespace pg {

// The phrases that the camera screen has read, the one nearest the crosshair first. Two phrases are the same candidate
// when they have the same text and language, in any case, and the same source. Main thread only.
class CandidateTableController : public QObject {
    Q_OBJECT

public:
    // A candidate that is listed already moves. An index beyond the end appends.
    void insertDictionaryPhrase(const PGDictionaryPhraseModel& phrase, int index);
    // Nothing happens when the phrase is no longer listed. Otherwise the list is told, even of an answer that changes
    // nothing, so that it shows its first candidate again.
    void updateDictionaryPhrase(const PGDictionaryPhraseModel& phrase);
    void removeAllDictionaryPhrase();
    // Why the candidate's lookup failed, shown in place of its translation. It moves with the candidate, and an
    // answer with a translation clears it. Nothing happens when the phrase is no longer listed.
    void setFailure(const PGDictionaryPhraseModel& phrase, const QString& failure);
    QString failureOf(const PGDictionaryPhraseModel& phrase) const;

    int dictionaryPhraseCount() const { return static_cast<int>(candidates_.size()); }
    std::optional<PGDictionaryPhraseModel> dictionaryPhraseAtIndex(int index) const;
    std::optional<int> indexOfDictionaryPhraseInCandidates(const PGDictionaryPhraseModel& phrase) const;

signals:
    void dataUpdated();

private:
    std::vector<PGDictionaryPhraseModel> candidates_;
    std::vector<QString> failures_;  // one for each candidate, empty for none
};

}  // namespace pg
