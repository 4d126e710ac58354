#pragma once

#include <QString>
#include <functional>

#include "base/result.h"

namespace pg {

// Reduces a phrase to the forms that dictionaries list: "old books" becomes "old book".
class PrototypeWordController {
public:
    // The root of one word of the language with that identifier, or an empty text. Called on any thread.
    using RootForm = std::function<QString(const QString& word, const QString& language)>;

    explicit PrototypeWordController(RootForm rootForm = {}) : rootForm_(std::move(rootForm)) {}

    // Words whose root is not known stay as they are. Fails without a phrase or a language.
    Result<QString> prototypeStringFromString(const QString& phrase, const QString& language) const;

private:
    RootForm rootForm_;
};

}  // namespace pg
