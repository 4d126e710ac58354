/*
 * Writes bookmarks with their tag names to one file, and reads such files back into the store.
 * Export builds the whole message in memory, then writes it in one go. Import runs importFile on
 * each path in turn and stops at the first failure; the counts gathered in one shared report then
 * become the text for the user.
 */
#include "userdata/exchange/bookmark_exchange.h"

#include <QFileInfo>
#include <QLocale>

#include "base/files.h"
#include "foundation/dates.h"
#include "foundation/path_controller.h"
#include "userdata/bookmark_store.h"
#include "userdata/exchange/bookmark_file.h"

namespace pg {

using namespace PGBookmarkProtocolBufferController;
using Format = PGBookmarkDataExchangeController;

// The name is precise to the second, so two exports within one second get the same name.
QString Format::fileNameOfDataExport(const QDateTime& time) {
    return dates::stringWithFormat(time, "yyyy-MM-dd-HHmmss") + u'.' + kExtension;
}

QString Format::filePathOfDataExport() {
    return VXPathController::cachesDirectory() + u'/' + fileNameOfDataExport();
}

ExchangeReport Format::exportObject(const std::vector<PGBookmarkDataModel>& bookmarks, const QString& toFilePath) {
    PBLexiroBookmarks file;
    for (const PGBookmarkDataModel& bookmark : bookmarks) {
        *file.add_item() = itemFromBookmarkModel(bookmark, store_.tagListOfBookmark(bookmark));
        // The item is already added, so the last step reports exactly 1; an empty list never
        // reaches the division.
        notifyProgressValue(static_cast<double>(file.item_size()) / bookmarks.size());
    }
    std::string bytes;
    if (!file.SerializeToString(&bytes) || !write_file(QFile::encodeName(toFilePath).toStdString(), bytes))
        return {.message = processingFailedText(strings::localized("MLS_Export"), {QFileInfo(toFilePath).fileName()})};
    return {.succeeded = true, .message = exchangeText("MLS_ExportSuccessful")};
}

ExchangeReport Format::importDataFromFilePath(const QStringList& paths) {
    ExchangeReport report{.succeeded = true, .message = exchangeText("MLS_ImportSuccessful")};
    for (const QString& path : paths) {
        if (importFile(path, report)) continue;
        report.succeeded = false;
        report.message = processingFailedText(strings::localized("MLS_Import"), {QFileInfo(path).fileName()});
        if (report.importBookmarkCount > 0) report.message += "\n\n" + exchangeText("MLS_EarlierFilesImported");
        break;
    }
    if (report.succeeded) {
        // A file may hold bookmarks that are kept already, which add nothing.
        const qint64 alreadyKept = report.itemCount - report.failedCount - report.importBookmarkCount;
        const QString added = QLocale().toString(report.importBookmarkCount);
        report.message +=
            u'\n' + (alreadyKept > 0
                         ? exchangeText("MLS_AlreadyKeptBookmarkCount").arg(added, QLocale().toString(alreadyKept))
                         : exchangeText("MLS_ImportedBookmarkCount").arg(added));
    }
    // Also added after a failure, where the numbers cover the files stored before it.
    if (report.failedCount > 0) {
        report.message +=
            "\n\n" + exchangeText("MLS_BookmarksPassedOver").arg(report.failedCount).arg(report.itemCount);
    }
    return report;
}

Status Format::importFile(const QString& path, ExchangeReport& tally) {
    const Result<PBLexiroBookmarks> file = bookmarkLoadFromFileNameWithPath(path);
    if (!file) return fail(file.error());

    // Counted apart from the tally, which takes the numbers over only once the whole file is
    // stored; a failed file leaves the report's counts as they were.
    qint64 passedOver = 0;
    qint64 added = 0;
    const Status stored = store_.asOneChange([&]() -> Status {
        double position = 0;
        for (const PBLexiroBookmarks_Item& item : file->item()) {
            const PGBookmarkDataModel bookmark = bookmarkModelFromItem(item);
            // Counts items passed over too, and starts afresh with each file.
            notifyProgressValue(++position / file->item_size());
            const bool isFiltered = isUsingFilterSentenceMode && bookmark.bookmarkType == BookmarkType::Sentence;
            if (isFiltered || !PhraseStore::isStorable(bookmark)) {
                ++passedOver;
            } else if (const Result<bool> isAdded = store_.importBookmark(bookmark, tagNamesFromItem(item)); !isAdded) {
                return fail(isAdded.error());
            } else if (*isAdded) {
                // An item that is valid but not added raises neither counter; the report works out
                // their number by subtraction.
                ++added;
            }
        }
        return {};
    });
    return stored.map([&] {
        tally.importBookmarkCount += added;
        tally.itemCount += file->item_size();
        tally.failedCount += passedOver;
    });
}

}  // namespace pg
