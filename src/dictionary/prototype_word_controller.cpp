#include "dictionary/prototype_word_controller.h"

#include <QStringList>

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

}  // namespace pg
