#pragma once

#include "userdata/exchange/exchange_format.h"
#include "userdata/exchange/imported_dictionaries.h"

// The formats in which dictionaries are imported. A dictionary whose name is taken is skipped, a file that fails does
// not stop the others, and either makes the import count as unsuccessful.
namespace pg {

// Tar archives, compressed with bzip2, each of one or more dictionaries.
class StarDictDataExchangeController : public PGDataExchangeController {
public:
    explicit StarDictDataExchangeController(VXDictionaryTranslationController& dictionary)
        : dictionaries_(dictionary, SpecialDictionaryType::StarDict) {}

    QString keyOfDataExchangeController() const override { return "StarDict"; }
    QString fileExtension() const override { return "bz2"; }
    // Archives, and the ".ifo" of a set that the distribution's packages unpack.
    QStringList fileNamePatterns() const override { return {"*.ifo", "*.bz2", "*.tar.gz", "*.tgz", "*.zip"}; }
    // The user's own folder of dictionaries, then the distribution's.
    QStringList usualFolders() const override;
    bool takesFolders() const override { return true; }
    // A path may also name a folder of unpacked sets.
    ExchangeReport importDataFromFilePath(const QStringList& paths) override;

private:
    ImportedDictionaries dictionaries_;
};

// Files of one dictionary each, which is named after its file.
class LingoesDataExchangeController : public PGDataExchangeController {
public:
    explicit LingoesDataExchangeController(VXDictionaryTranslationController& dictionary)
        : dictionaries_(dictionary, SpecialDictionaryType::Lingoes) {}

    QString keyOfDataExchangeController() const override { return "Lingoes"; }
    QString fileExtension() const override { return "ld2"; }
    ExchangeReport importDataFromFilePath(const QStringList& paths) override;

private:
    Status install(const QString& path, const QString& displayName);
    // False also when the file needs more memory than there is.
    bool installWithinMemory(const QString& path, const QString& displayName);

    ImportedDictionaries dictionaries_;
};

}  // namespace pg
