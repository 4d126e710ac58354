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

    std::optional<Error> lastError;
    const auto textOf = [&lastError](const Result<QString>& answer) {
        if (!answer) lastError = answer.error();
        return answer.value_or(QString());
    };

    QString translation = textOf(dictionary_.translationWithString(phrase_.sourcePhrase, from, to, engine));
    if (translation.isEmpty() && engine != DictionaryEngineType::Baidu && !isCancelled()) {
        const QString baseForm =
            textOf(dictionary_.prototypeWordController().prototypeStringFromString(phrase_.sourcePhrase, from));
        if (!baseForm.isEmpty() && baseForm != phrase_.sourcePhrase)
            translation = textOf(dictionary_.translationWithString(baseForm, from, to, engine));
    }
    if (isCancelled()) return;
    phrase_.targetPhrase = translation;
    onEnd_(phrase_, lastError);
}

}  // namespace pg
