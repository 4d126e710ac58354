#pragma once

#include <QRect>
#include <QString>

namespace pg {

struct RecognizedPhrase {
    QString text;
    QRect rect = {};           // in pixels of the whole picture
    bool hasRootForm = false;  // the language's word lists know it
};

}  // namespace pg
