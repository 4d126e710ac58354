#pragma once

#include <QHash>
#include <array>

#include "app/camera/acceptance_rule.h"
#include "app/camera/candidate_table_controller.h"
#include "app/camera/recognized_phrase.h"
#include "base/error.h"
#include "platform/operation_queue.h"

namespace pg {

class PGHistoryDataController;
class VXDictionaryTranslationController;

enum class PreviewMode { Live = 1, Static = 2 };

// What the camera screen does with its readings: they become candidates, are looked up in the background and go into
// the history. It knows no views; the screen follows its signals. Main thread only.
class LookupFlow : public QObject {
    Q_OBJECT

public:
    LookupFlow(const VXDictionaryTranslationController& dictionary, PGHistoryDataController& history);

    CandidateTableController& candidates() { return candidates_; }

    PreviewMode previewMode() const { return mode_; }
    void setPreviewMode(PreviewMode mode) { mode_ = mode; }

    // The phrases of one reading, the one under the crosshair first. Only two count; live, only those written in the
    // letters of the dictionary's from-language.
    void handlePhrases(const std::vector<RecognizedPhrase>& phrases);
    // A reading that found no text.
    void handleFailure();

    // Their candidates stay without a translation until they are read again.
    void cancelLookups();
    // Also forgets the readings that the acceptance rule has counted.
    void clearCandidates();

    bool isLookingUp() const { return !lookups_.empty(); }

signals:
    // What the live overlay shows: a phrase, and a message for as long as it has no translation.
    void liveLabelChanged(const pg::PGDictionaryPhraseModel& phrase, const QString& message);
    // Where on the still the phrase is; empty when nothing was found.
    void stillPhraseFound(const QRect& rect);
    void nothingFoundOnStill();
    void refocusNeeded();

private:
    struct Lookup {
        quint64 ticket;
        QString text;
        QString line;  // that the text was read in
    };

    PGDictionaryPhraseModel dictionaryPhraseWithPhoneticAndSourcePhrase(const QString& text) const;
    void placeCandidate(const PGDictionaryPhraseModel& phrase, const RecognizedPhrase& read, int slot);
    void lookUp(const PGDictionaryPhraseModel& phrase, const RecognizedPhrase& read);
    void finishLookup(quint64 ticket, const PGDictionaryPhraseModel& phrase, const std::optional<Error>& error,
                      bool ofTheLine);
    bool isDictionaryPhraseIsCurrentSearchingTranslation(const PGDictionaryPhraseModel& phrase) const;
    void updateLiveOverlay();

    const VXDictionaryTranslationController& dictionary_;
    PGHistoryDataController& history_;
    CandidateTableController candidates_;
    PreviewMode mode_ = PreviewMode::Live;
    std::array<AcceptanceRule, 2> slots_;
    int OCRFailCount_ = 0;
    std::vector<Lookup> lookups_;  // waiting or running
    // The candidates whose translation is that of a phrase of their line ("en" in "en même temps"), with that line:
    // read in another, they are looked up again.
    QHash<QString, QString> lineOfTranslation_;
    quint64 lastTicket_ = 0;
    OperationQueue searchTranslationOperationQueue_;
};

}  // namespace pg
