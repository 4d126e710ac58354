/*
 * Translates the phrase's language and engine identifiers, runs one dictionary lookup, with or
 * without the surrounding line, and hands the completed phrase to the handler. An empty
 * translation or an error is still reported; only cancellation keeps the handler from being
 * called.
 */
#include "app/camera/search_translation_operation.h"

#include "dictionary/language_identifiers.h"
#include "dictionary/translation_controller.h"

namespace pg {

SearchTranslationOperation::SearchTranslationOperation(const VXDictionaryTranslationController& dictionary,
                                                       PGDictionaryPhraseModel phrase, Handler onEnd, Line line)
    : dictionary_(dictionary), phrase_(std::move(phrase)), onEnd_(std::move(onEnd)), line_(std::move(line)) {}

void SearchTranslationOperation::main() {
    const QString from = LanguageIDs::mLSLanguageIDbyVXLanguageID(phrase_.sourceLanguage);
    const QString to = LanguageIDs::mLSLanguageIDbyVXLanguageID(phrase_.targetLanguage);
    const DictionaryEngineType engine =
        LanguageIDs::dictionaryEngineTypeFromDataSourceType(phrase_.translateSourceType);

    const auto answer =
        line_.text.isEmpty()
            ? dictionary_.translationOfWordForms(phrase_.sourcePhrase, from, to, engine)
            : dictionary_.translationOfWordInLine(phrase_.sourcePhrase, line_.text, line_.at, from, to, engine);
    if (isCancelled()) return;
    // The member itself is filled in, so the handler gets all the other fields as they were given.
    phrase_.targetPhrase = answer.translation;
    // A phrase of the line was found where its headword holds more words than the phrase looked up.
    const auto wordsOf = [](const QString& text) { return text.count(u' ') + 1; };
    // For "en" answered by the headword "en même temps", 3 words exceed 1, so the result counts as
    // the line's. Simplifying first keeps doubled spaces from counting as words.
    const bool ofTheLine = !line_.text.isEmpty() && !answer.headword.contains(u'+') &&
                           wordsOf(answer.headword.simplified()) > wordsOf(phrase_.sourcePhrase.simplified());
    onEnd_(phrase_, answer.error, ofTheLine);
}

}  // namespace pg
