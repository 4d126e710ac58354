#pragma once

#include "base/error.h"
#include "dictionary/phrase_model.h"
#include "foundation/operation.h"

namespace pg {

class VXDictionaryTranslationController;

// Looks one phrase up with the engine that it names, and tries its base form when that finds nothing.
class SearchTranslationOperation : public VXOperation {
public:
    // Gets the phrase with its translation, which may be empty, and the last error on the way. It is called on the
    // operation's thread, and not at all once the operation has been cancelled.
    using Handler = std::function<void(const PGDictionaryPhraseModel&, const std::optional<Error>&)>;

    SearchTranslationOperation(const VXDictionaryTranslationController& dictionary, PGDictionaryPhraseModel phrase,
                               Handler onEnd);

private:
    void main() override;

    const VXDictionaryTranslationController& dictionary_;
    PGDictionaryPhraseModel phrase_;
    Handler onEnd_;
};

}  // namespace pg
