#pragma once

#include <mutex>

#include "dictionary/engine.h"

namespace pg {

class VXSQLiteController;

// The word database that comes with the program: English and both forms of Chinese, as plain text. It is opened by
// the first lookup and stays open; when it cannot be opened then, it stays closed.
class VantaRexDictionaryTranslationEngine final : public OfflineBaseDictionaryTranslationEngine {
public:
    static constexpr char kFileName[] = "VantaRexDictionaryTranslationEngine";

    VantaRexDictionaryTranslationEngine();
    ~VantaRexDictionaryTranslationEngine() override;

    Result<QString> dictionaryWithString(const LookupRequest& request) const override;
    Result<QString> translationWithString(const LookupRequest& request) const override;
    QString pinyinWithString(const LookupRequest& request) const override;
    bool hasHTMLEntries() const override { return false; }

private:
    QString fileNameOfPlist() const override { return "VantaRexEngine"; }
    bool hasData(const DictionaryDataSourceRepository& repository, const QString&, const QString&) const override;

    Result<QString> valueOfColumn(const LookupRequest& request, const QString& column) const;

    mutable std::mutex mutex_;
    mutable QString folder_;
    mutable std::unique_ptr<VXSQLiteController> database_;
};

}  // namespace pg
