#pragma once

#include <QRect>
#include <QString>

namespace pg {

struct RecognizedPhrase {
    QString text;
    QRect rect = {};           // in pixels of the whole picture
    bool hasRootForm = false;  // the language's word lists know it
    // The line of the phrase under the point, as it was read, and where the phrase begins in it; empty for the other
    // phrases, and on a line that does not part its words.
    QString line = {};
    qsizetype lineAt = 0;
};

}  // namespace pg
