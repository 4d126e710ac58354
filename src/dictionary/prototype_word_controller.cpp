#include "dictionary/prototype_word_controller.h"

#include "platform/qt_error.h"

namespace pg {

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
    add(prototypeStringFromString(phrase, language).value_or(QString()));
    const QString word = phrase.trimmed();
    if (wordForms_ && !word.isEmpty() && !word.contains(' '))
        for (const QString& form : wordForms_(word, language)) add(form);
    return forms;
}

QStringList PrototypeWordController::commonerReadingsOfString(const QString& phrase, const QString& language) const {
    const QString word = phrase.trimmed();
    if (!commonerReadings_ || word.isEmpty() || word.contains(' ')) return {};
    return commonerReadings_(word, language);
}

}  // namespace pg
