#pragma once

#include <memory>
#include <vector>

#include "foundation/files.h"
#include "foundation/log_controller.h"
#include "foundation/settings_controller.h"
#include "userdata/migration/data_converter.h"

namespace pg {

QString migrationText(const char* key);

// "200.00 MB"; empty for 0.
QString sizeTextWithSize(quint64 size);

// Runs each of a list of steps once in the life of a home, after backing the user's data up. The settings hold the
// plan and each finished step, so a run that is cut short goes on at the next start. One thread at a time may use it.
//
//     if (migration.plan()) migration.finishConvertFlowWithSuccess(migration.run(showText).has_value());
class DataMigration {
public:
    using BusyText = std::function<void(const QString&)>;

    // The codes of `run`. The reasons are for the user; a failed step's own error is the cause.
    enum ErrorCode { kNotEnoughStorage = 1, kBackupFailed = 2, kConvertFailed = 3 };

    // The setting that protects the backups and the archive of the logs.
    static constexpr char kArchivePasswordKey[] = "VXDataConvertFlowController_SettingsKey_ArchivePassword";

    explicit DataMigration(std::vector<std::unique_ptr<VXDataConverter>> converters);

    static QString logDirPath();
    // Holds the zip archives "ConvertBackup_<version>", of the Documents folder, and
    // "ConvertBackup_<version>_Databases", of the stores' folder.
    static QString backupDirPath();

    // Works out which steps are still to run, and says whether there are any.
    bool plan();

    // Blocks, so it belongs on a worker. No step runs without a complete backup.
    Status run(const BusyText& showText);

    // Without success, the user has given up: the remaining steps never run.
    void finishConvertFlowWithSuccess(bool success);

    // Packs the logs for a report, and answers the archive's path.
    Result<QString> archiveLogs();
    void addMainLog(const QString& text);

    // The free bytes of the volume that holds a path.
    std::function<quint64(const QString&)> freeSpaceAt = files::diskFreeSizeWithPath;

private:
    void makeNewPlan();
    Status runBackup(const BusyText& showText);
    Status hasEnoughDiskSpace(bool isBackedUp) const;
    bool hasBackedUpData() const;
    Status backupData(const BusyText& showText);
    Status runConvertWithConverters(const BusyText& showText);

    QStringList keysAt(const char* setting) const;
    void setKeysAt(const char* setting, const QStringList& keys);
    QString password() const;
    void addSubLog(const QString& text);

    std::vector<std::unique_ptr<VXDataConverter>> converters_;
    std::vector<VXDataConverter*> convertersNeedTodo_;
    VXSettingsController settings_;
    VXLogController logController_;
};

}  // namespace pg
