#pragma once

#include <QStringList>
#include <functional>

#include "base/result.h"

namespace pg {

// Reduces a phrase to the forms that dictionaries list: "old books" becomes "old book".
class PrototypeWordController {
public:
    // The root of one word of the language with that identifier, or an empty text. Called on any thread.
    using RootForm = std::function<QString(const QString& word, const QString& language)>;
    // Every other form under which a dictionary may list one word, likeliest first. Called on any thread.
    using WordForms = std::function<QStringList(const QString& word, const QString& language)>;

    explicit PrototypeWordController(RootForm rootForm = {}, WordForms wordForms = {}, WordForms commonerReadings = {})
        : rootForm_(std::move(rootForm)),
          wordForms_(std::move(wordForms)),
          commonerReadings_(std::move(commonerReadings)) {}

    // Words whose root is not known stay as they are. Fails without a phrase or a language.
    Result<QString> prototypeStringFromString(const QString& phrase, const QString& language) const;

    // What to look up when the phrase itself has no entry, in this order: for a phrase of several words, the phrase
    // of root forms, where that differs from it; for a single word, the word in plain characters (without blanks
    // around it, variation selectors or compatibility ideographs) where it differs, each of its other forms (its root
    // form alone without `WordForms`), then the word and its forms again for the word without the quotation marks
    // and stops around it (with a straight apostrophe for a curly one), and for the other words that print writes it
    // as: Turkish capitals lowered as Turkish does, the word that an apostrophe joins to an elided article or to
    // endings ("homme" of "l'homme", "Türkiye" of "Türkiye'nin"), a word broken at a line's end joined again, and the
    // last word of a German compound written with a hyphen. Never the phrase itself.
    QStringList prototypeStringsFromString(const QString& phrase, const QString& language) const;

    // Whether a form is the phrase itself, or the word without the quotation marks and stops around it (with a
    // straight apostrophe for a curly one) in plain characters, in any case: "einen" of "„Einen“", whose commoner
    // readings are its own.
    static bool isWordAsItStands(const QString& form, const QString& phrase);

    // Whether a form is a shorter beginning of the word, in a language written without spaces, whose forms include
    // the word's beginnings: a reading may run on past a word into the next.
    static bool isBeginningOf(const QString& form, const QString& phrase, const QString& language);

    // For a single word that dictionaries list but print mostly uses as another word's form, those words, whose
    // meanings come first: "einen" gives "ein".
    QStringList commonerReadingsOfString(const QString& phrase, const QString& language) const;

private:
    RootForm rootForm_;
    WordForms wordForms_;
    WordForms commonerReadings_;
};

}  // namespace pg
