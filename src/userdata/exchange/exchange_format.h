#pragma once

#include <QStringList>
#include <functional>

#include "foundation/strings.h"

namespace pg {

// How an import or an export ended.
struct ExchangeReport {
    bool succeeded = false;
    QString message = {};  // for the user

    // Of a bookmark import: the bookmarks that it added, the items in the files that were read, and those of them
    // that were passed over. An item whose phrase was already bookmarked, before or earlier in the files, adds none.
    qint64 importBookmarkCount = 0;
    qint64 itemCount = 0;
    qint64 failedCount = 0;
};

// One kind of file that the user brings in or takes out. The work blocks, so it belongs on a worker, and it calls
// `onProgress` there.
class PGDataExchangeController {
public:
    virtual ~PGDataExchangeController() = default;

    // The format's name, as the user sees it.
    virtual QString keyOfDataExchangeController() const = 0;
    // Without the dot.
    virtual QString fileExtension() const = 0;
    // What the desktop's file dialog shows, as patterns of names.
    virtual QStringList fileNamePatterns() const { return {"*." + fileExtension()}; }
    // Where programs of the desktop keep such files, in order of preference; the dialog starts in the first that
    // exists, and shows them all beside its list.
    virtual QStringList usualFolders() const { return {}; }
    // Whether a folder may be imported as a whole, as well as files.
    virtual bool takesFolders() const { return false; }

    // Takes the files in order. One that fails changes nothing, and is named in the message.
    virtual ExchangeReport importDataFromFilePath(const QStringList& paths) = 0;

    // From 0 to 1; it may start again with each file.
    std::function<void(double)> onProgress;

protected:
    void notifyProgressValue(double progress) const {
        if (onProgress) onProgress(progress);
    }
};

inline QString exchangeText(const char* key) {
    return strings::localizedFromTable(key, "PGDataExchangeController");
}

// Tells the user that an activity, such as "Import", failed for these files.
inline QString processingFailedText(const QString& activity, const QStringList& fileNames) {
    return exchangeText("MLS_ProcessingFileFailed").arg(activity, fileNames.join(u'\n'));
}

}  // namespace pg
