#include "dictionary/prototype_word_controller.h"

#include <QRegularExpression>

#include "dictionary/language_identifiers.h"
#include "platform/qt_error.h"

namespace pg {
namespace {

bool isPartOfWord(QChar c) {
    return c.isLetterOrNumber() || c.isMark() || c.isSurrogate();
}

// A variation selector chooses a glyph of the character before it, and a compatibility ideograph is a second code of
// a unified one, kept for an old code page: either way the word is the same, and dictionaries list it in plain
// characters.
QString plainSpelling(const QString& word) {
    static const QRegularExpression variationSelector(R"([\x{FE00}-\x{FE0F}\x{E0100}-\x{E01EF}])");
    return QString(word).remove(variationSelector).normalized(QString::NormalizationForm_C);
}

// Print sets a word between quotation marks or before a stop, and its apostrophe curly; dictionaries list the word
// alone, in plain characters, with a straight apostrophe.
QString bareWord(const QString& typed) {
    const QString word = plainSpelling(typed);
    qsizetype first = 0, end = word.size();
    while (first < end && !isPartOfWord(word[first])) ++first;
    while (end > first && !isPartOfWord(word[end - 1])) --end;
    return word.mid(first, end - first).replace(u'’', u'\'').replace(u'ʼ', u'\'');
}

// Turkish pairs a dotted İ with i and a dotless I with ı, where the default lowering makes i of both.
QString lowerTurkish(QString word) {
    return word.replace(u'İ', u'i').replace(u'I', u'ı').toLower();
}

// The words that an apostrophe joins, of which dictionaries list one: French and Italian drop an article's or a
// preposition's vowel before a word that begins with one ("l'homme", "dell'arte"), and Turkish sets a name's
// endings off ("Türkiye'nin").
QString wordAtApostrophe(const QString& word, const QString& language) {
    const qsizetype apostrophe = word.indexOf(u'\'');
    if (apostrophe <= 0) return {};
    if (language == "MLS_French" || language == "MLS_Italian") return word.mid(apostrophe + 1);
    if (language == "MLS_Turkish") return word.left(apostrophe);
    return {};
}

// The other words that dictionaries may list a printed word as, likeliest first: in Turkish, the word with its
// capitals lowered as Turkish does; the word that an apostrophe joins to a particle; a word broken at a line's end
// ("infor-mation"), joined again; and in German, the last word of a compound written with a hyphen
// ("CDU-Vorsitzender").
QStringList otherWordsOf(QString word, const QString& language) {
    QStringList words;
    if (language == "MLS_Turkish" && (word.contains(u'İ') || word.contains(u'I'))) {
        word = lowerTurkish(word);  // the words below are found in it as lowered
        words.append(word);
    }
    if (const QString joined = wordAtApostrophe(word, language); !joined.isEmpty()) words.append(joined);
    const qsizetype hyphen = word.lastIndexOf(u'-');
    if (hyphen > 0) {
        words.append(QString(word).remove(u'-'));
        if (language == "MLS_German") words.append(word.mid(hyphen + 1));
    }
    return words;
}

}  // namespace

Result<QString> PrototypeWordController::prototypeStringFromString(const QString& phrase,
                                                                   const QString& language) const {
    if (phrase.isEmpty() || language.isEmpty()) return parameterInvalidity("PrototypeWordController");
    if (!rootForm_) return phrase;

    QStringList words = phrase.split(' ');
    for (QString& word : words) {
        if (word.isEmpty()) continue;
        if (const QString root = rootForm_(word, language); !root.isEmpty()) word = root;
    }
    return words.join(' ');
}

QStringList PrototypeWordController::prototypeStringsFromString(const QString& phrase, const QString& language) const {
    QStringList forms;
    const auto add = [&](const QString& form) {
        if (!form.isEmpty() && form != phrase && !forms.contains(form)) forms.append(form);
    };
    // The word's other forms hold its root form, in their own order.
    const auto addFormsOf = [&](const QString& word) {
        if (!wordForms_)
            add(prototypeStringFromString(word, language).value_or(QString()));
        else
            for (const QString& form : wordForms_(word, language)) add(form);
    };
    const auto addWordAndItsForms = [&](const QString& word) {
        add(word);
        addFormsOf(word);
    };
    const QString word = plainSpelling(phrase.trimmed());
    if (word.isEmpty() || word.contains(' ')) {
        add(prototypeStringFromString(phrase, language).value_or(QString()));
        return forms;
    }
    add(word);
    addFormsOf(word);
    const QString bare = bareWord(word);
    if (!bare.isEmpty() && bare != word) addWordAndItsForms(bare);
    for (const QString& other : otherWordsOf(bare, language))
        if (!other.isEmpty()) addWordAndItsForms(other);
    return forms;
}

bool PrototypeWordController::isWordAsItStands(const QString& form, const QString& phrase) {
    return form == phrase || form.compare(bareWord(phrase.trimmed()), Qt::CaseInsensitive) == 0;
}

bool PrototypeWordController::isBeginningOf(const QString& form, const QString& phrase, const QString& language) {
    const QString code = LanguageIDs::protoLanguageCodeFromMLSLanguageID(language);
    const bool formsHoldBeginnings = code.startsWith("MLS_Chinese") || code == "MLS_Japanese";
    const QString word = bareWord(phrase.trimmed());
    return formsHoldBeginnings && !form.isEmpty() && form.size() < word.size() && word.startsWith(form);
}

QStringList PrototypeWordController::commonerReadingsOfString(const QString& phrase, const QString& language) const {
    const QString word = phrase.trimmed();
    if (!commonerReadings_ || word.isEmpty() || word.contains(' ')) return {};
    return commonerReadings_(word, language);
}

}  // namespace pg
