#include "dictionary/prototype_word_controller.h"

#include "platform/qt_error.h"

namespace pg {
namespace {

bool isPartOfWord(QChar c) {
    return c.isLetterOrNumber() || c.isMark() || c.isSurrogate();
}

// Print sets a word between quotation marks or before a stop, and its apostrophe curly; dictionaries list the word
// alone, with a straight one.
QString bareWord(const QString& word) {
    qsizetype first = 0, end = word.size();
    while (first < end && !isPartOfWord(word[first])) ++first;
    while (end > first && !isPartOfWord(word[end - 1])) --end;
    return word.mid(first, end - first).replace(u'’', u'\'').replace(u'ʼ', u'\'');
}

// Languages that drop an article's or a preposition's vowel before a word that begins with one, joining the two with
// an apostrophe: "l'homme", "dell'arte". The word after the apostrophe is the one that dictionaries list.
bool elidesBeforeVowels(const QString& language) {
    return language == "MLS_French" || language == "MLS_Italian";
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
    const auto addEveryForm = [&](const QString& word) {
        add(prototypeStringFromString(word, language).value_or(QString()));
        if (wordForms_)
            for (const QString& form : wordForms_(word, language)) add(form);
    };
    const QString word = phrase.trimmed();
    if (word.isEmpty() || word.contains(' ')) {
        add(prototypeStringFromString(phrase, language).value_or(QString()));
        return forms;
    }
    addEveryForm(word);

    const QString bare = bareWord(word);
    if (!bare.isEmpty() && bare != word) {
        add(bare);
        addEveryForm(bare);
    }
    if (const qsizetype apostrophe = bare.indexOf(u'\''); elidesBeforeVowels(language) && apostrophe > 0) {
        const QString elided = bare.mid(apostrophe + 1);
        if (!elided.isEmpty()) {
            add(elided);
            addEveryForm(elided);
        }
    }
    return forms;
}

QStringList PrototypeWordController::commonerReadingsOfString(const QString& phrase, const QString& language) const {
    const QString word = phrase.trimmed();
    if (!commonerReadings_ || word.isEmpty() || word.contains(' ')) return {};
    return commonerReadings_(word, language);
}

}  // namespace pg
