#pragma once

#include "app/services.h"
#include "dictionary/phrase_model.h"
#include "dictionary/translation_controller.h"

namespace pg {

// The engine, languages and imported dictionary that gave a phrase; the user's current ones for an empty phrase.
DictionaryChoice dictionaryChoiceOfPhrase(const VXDictionaryTranslationController& dictionary,
                                          const PGDictionaryPhraseModel& phrase);

struct Entry {
    PGDictionaryPhraseModel phrase;  // with the page only when something was found
    QString page;                    // what to show, also for a miss
    DictionaryChoice choice;         // that answered
    bool usedOnlineDictionary = false;
};

// Looks the text up, records it in the history and passes what was found on to its bookmark. A miss never replaces
// an earlier result. It may wait for the network, so it belongs on a worker.
Entry lookUpEntry(const Services& services, const QString& text, DictionaryChoice choice);

}  // namespace pg
