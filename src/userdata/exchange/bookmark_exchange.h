#pragma once

#include "base/result.h"
#include "userdata/exchange/exchange_format.h"
#include "userdata/records.h"

namespace pg {

class PGBookmarkDataController;

// Bookmarks with their tags, in ".vxbm" files.
class PGBookmarkDataExchangeController : public PGDataExchangeController {
public:
    static constexpr char kExtension[] = "vxbm";

    explicit PGBookmarkDataExchangeController(PGBookmarkDataController& store) : store_(store) {}

    QString keyOfDataExchangeController() const override { return strings::localized("MLS_Bookmark"); }
    QString fileExtension() const override { return kExtension; }

    // Each file is one change of the store. The first that cannot be read or stored ends the import; those before it
    // stay. An item without a phrase or a language is passed over.
    ExchangeReport importDataFromFilePath(const QStringList& paths) override;

    // Replaces the file, or leaves it as it was.
    ExchangeReport exportObject(const std::vector<PGBookmarkDataModel>& bookmarks, const QString& toFilePath);

    static QString fileNameOfDataExport(const QDateTime& time = QDateTime::currentDateTime());
    // That name in the Caches folder.
    static QString filePathOfDataExport();

    // Whether an import passes over sentences.
    bool isUsingFilterSentenceMode = false;

private:
    Status importFile(const QString& path, ExchangeReport& tally);

    PGBookmarkDataController& store_;
};

}  // namespace pg
