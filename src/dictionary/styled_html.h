#pragma once

#include <optional>

#include "dictionary/engine.h"

namespace pg {

// What one engine found for a request.
struct EngineAnswer {
    QString dictionaryResult;
    QString translationResult;
    QString translatedText;  // what was translated: the phrase, or its base form
    QString pinyin;
    std::optional<Error> error;  // the last that was reported on the way

    bool isMiss() const { return dictionaryResult.isEmpty() && translationResult.isEmpty(); }
};

// The page of an entry, made from the bundle's templates for Qt's rich-text view. It refers to no outside resource.
// The page of a miss says so.
QString styledHTMLResultWithDictionaryResult(const BaseDictionaryTranslationEngine& engine,
                                             const LookupRequest& request, const EngineAnswer& answer);

}  // namespace pg
