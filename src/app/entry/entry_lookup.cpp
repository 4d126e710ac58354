/*
 * Turns a text into an entry to show and brings the user's stored records up to date with it. The
 * result of a lookup is packed into a phrase, which goes to the history and then to a bookmark
 * that already exists for it. A failure of either write is logged, and the entry is returned all
 * the same. The choice is passed by value, so a lookup can alter its own copy and hand it back
 * with the entry.
 */
#include "app/entry/entry_lookup.h"

#include "app/utilities.h"
#include "dictionary/language_identifiers.h"
#include "userdata/bookmark_store.h"
#include "userdata/history_store.h"

namespace pg {
namespace {

// The entry's page waits for the refresh, and another program may hold the bookmarks for as long as it likes: the
// refresh waits for them a moment only. A bookmark that it cannot bring up to date keeps what it had.
constexpr std::chrono::milliseconds kWaitOfARefresh{500};

Status refreshBookmark(PGBookmarkDataController& bookmarks, const PGDictionaryPhraseModel& found) {
    const Status refreshed = bookmarks.asOneChange(
        [&]() -> Status {
            // A phrase without a bookmark ends here with success, as a lookup creates none.
            const std::optional<PGBookmarkDataModel> stored = bookmarks.bookmarkModelFromDictionaryPhrase(found);
            if (!stored) return {};
            PGBookmarkDataModel bookmark = *stored;
            // An empty translation leaves the stored one alone, while the option string is filled
            // in only where the bookmark has none.
            if (!found.targetPhrase.isEmpty()) bookmark.targetPhrase = found.targetPhrase;
            if (bookmark.optionString.isEmpty()) bookmark.optionString = found.optionString;
            return bookmark == *stored ? Status() : bookmarks.updateBookmark(bookmark);
        },
        kWaitOfARefresh);
    if (refreshed || !VXSQLiteController::isLockedOut(refreshed.error())) return refreshed;
    // Domain and code are kept and only the reason is reworded, so a caller can still test for the
    // lockout.
    const Error& held = refreshed.error();
    return fail(held.domain, held.code,
                "The bookmark of “" + found.sourcePhrase.toStdString() +
                    "”, if there is one, was not brought up to date: another program holds the bookmarks.");
}

}  // namespace

DictionaryChoice dictionaryChoiceOfPhrase(const VXDictionaryTranslationController& dictionary,
                                          const PGDictionaryPhraseModel& phrase) {
    if (phrase.sourceLanguage.isEmpty()) return dictionary.currentDictionaryChoice();
    DictionaryChoice choice{LanguageIDs::dictionaryEngineTypeFromDataSourceType(phrase.translateSourceType),
                            LanguageIDs::mLSLanguageIDbyVXLanguageID(phrase.sourceLanguage),
                            LanguageIDs::mLSLanguageIDbyVXLanguageID(phrase.targetLanguage)};
    if (const VXSpecialDictionaryPreference* imported = dictionary.specialPreference(choice.engineType)) {
        // The name is set on a copy, so the imported dictionary that the user has selected stays
        // selected.
        VXSpecialDictionaryPreference copy = *imported;
        copy.setCurrentDictionaryName(phrase.specialDictionaryName);
        choice.dictionary = copy.currentDictionaryModel().value_or(BaseSpecialDictionaryModel());
    }
    return choice;
}

Entry lookUpEntry(const Services& services, const QString& text, DictionaryChoice choice) {
    const StyledHTMLResult result = services.dictionary.styledHTMLResultWithOriginal(text, true, choice);
    // This has to come before the phrase is built, so that the phrase names the engine that
    // answered.
    if (result.usedOnlineDictionary) choice.engineType = DictionaryEngineType::DefaultOnline;

    // Either result is enough. Without both, the phrase gets no page, though the entry still
    // carries the one to show.
    const bool found = !result.dictionaryResult.isEmpty() || !result.translationResult.isEmpty();
    const PGDictionaryPhraseModel phrase = utilities::dictionaryPhraseFromPreference(
        choice, text, result.translationResult, found ? result.styledHTML : QString());
    utilities::logFailure(services.history.recordLookup(phrase));
    utilities::logFailure(refreshBookmark(services.bookmarks, phrase));
    return {phrase, result.styledHTML, choice, result.usedOnlineDictionary};
}

}  // namespace pg
