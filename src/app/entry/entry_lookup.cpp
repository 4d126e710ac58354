#include "app/entry/entry_lookup.h"

#include "app/utilities.h"
#include "dictionary/language_identifiers.h"
#include "userdata/bookmark_store.h"
#include "userdata/history_store.h"

namespace pg {
namespace {

Status refreshBookmark(PGBookmarkDataController& bookmarks, const PGDictionaryPhraseModel& found) {
    return bookmarks.asOneChange([&]() -> Status {
        const std::optional<PGBookmarkDataModel> stored = bookmarks.bookmarkModelFromDictionaryPhrase(found);
        if (!stored) return {};
        PGBookmarkDataModel bookmark = *stored;
        if (!found.targetPhrase.isEmpty()) bookmark.targetPhrase = found.targetPhrase;
        if (bookmark.optionString.isEmpty()) bookmark.optionString = found.optionString;
        return bookmark == *stored ? Status() : bookmarks.updateBookmark(bookmark);
    });
}

}  // namespace

DictionaryChoice dictionaryChoiceOfPhrase(const VXDictionaryTranslationController& dictionary,
                                          const PGDictionaryPhraseModel& phrase) {
    if (phrase.sourceLanguage.isEmpty()) return dictionary.currentDictionaryChoice();
    DictionaryChoice choice{LanguageIDs::dictionaryEngineTypeFromDataSourceType(phrase.translateSourceType),
                            LanguageIDs::mLSLanguageIDbyVXLanguageID(phrase.sourceLanguage),
                            LanguageIDs::mLSLanguageIDbyVXLanguageID(phrase.targetLanguage)};
    if (const VXSpecialDictionaryPreference* imported = dictionary.specialPreference(choice.engineType)) {
        VXSpecialDictionaryPreference copy = *imported;
        copy.setCurrentDictionaryName(phrase.specialDictionaryName);
        choice.dictionary = copy.currentDictionaryModel().value_or(BaseSpecialDictionaryModel());
    }
    return choice;
}

Entry lookUpEntry(const Services& services, const QString& text, DictionaryChoice choice) {
    const StyledHTMLResult result = services.dictionary.styledHTMLResultWithOriginal(text, true, choice);
    if (result.usedOnlineDictionary) choice.engineType = DictionaryEngineType::DefaultOnline;

    const bool found = !result.dictionaryResult.isEmpty() || !result.translationResult.isEmpty();
    const PGDictionaryPhraseModel phrase = utilities::dictionaryPhraseFromPreference(
        choice, text, result.translationResult, found ? result.styledHTML : QString());
    utilities::logFailure(services.history.recordLookup(phrase));
    utilities::logFailure(refreshBookmark(services.bookmarks, phrase));
    return {phrase, result.styledHTML, choice, result.usedOnlineDictionary};
}

}  // namespace pg
