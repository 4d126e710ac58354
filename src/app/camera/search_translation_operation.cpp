#include "app/camera/search_translation_operation.h"

#include "dictionary/language_identifiers.h"
#include "dictionary/translation_controller.h"

namespace pg {

SearchTranslationOperation::SearchTranslationOperation(const VXDictionaryTranslationController& dictionary,
                                                       PGDictionaryPhraseModel phrase, Handler onEnd)
    : dictionary_(dictionary), phrase_(std::move(phrase)), onEnd_(std::move(onEnd)) {}

void SearchTranslationOperation::main() {
    const QString from = LanguageIDs::mLSLanguageIDbyVXLanguageID(phrase_.sourceLanguage);
    const QString to = LanguageIDs::mLSLanguageIDbyVXLanguageID(phrase_.targetLanguage);
    const DictionaryEngineType engine =
        LanguageIDs::dictionaryEngineTypeFromDataSourceType(phrase_.translateSourceType);

    const auto answer = dictionary_.translationOfWordForms(phrase_.sourcePhrase, from, to, engine);
    if (isCancelled()) return;
    phrase_.targetPhrase = answer.translation;
    onEnd_(phrase_, answer.error);
}

}  // namespace pg
