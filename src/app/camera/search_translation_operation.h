#pragma once

#include "base/error.h"
#include "dictionary/phrase_model.h"
#include "foundation/operation.h"

namespace pg {

class VXDictionaryTranslationController;

// Looks one phrase up with the engine that it names, and tries its base form when that finds nothing. A phrase read
// in a line is first sought among the phrases that the words around it make there ("en" in "en même temps").
class SearchTranslationOperation : public VXOperation {
public:
    // Gets the phrase with its translation, which may be empty, the last error on the way, and whether the translation
    // is that of a phrase of the line around it, and so holds for the phrase in that line only. It is called on the
    // operation's thread, and not at all once the operation has been cancelled.
    using Handler = std::function<void(const PGDictionaryPhraseModel&, const std::optional<Error>&, bool ofTheLine)>;

    // The line that the phrase was read in, and where the phrase begins in it; with an empty line, the phrase alone.
    struct Line {
        QString text;
        qsizetype at = 0;
    };

    SearchTranslationOperation(const VXDictionaryTranslationController& dictionary, PGDictionaryPhraseModel phrase,
                               Handler onEnd, Line line);

private:
    void main() override;

    const VXDictionaryTranslationController& dictionary_;
    PGDictionaryPhraseModel phrase_;
    Handler onEnd_;
    Line line_;
};

}  // namespace pg
