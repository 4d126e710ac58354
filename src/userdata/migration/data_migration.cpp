#include "userdata/migration/data_migration.h"

#include <QFileInfo>

#include "foundation/path_controller.h"
#include "foundation/strings.h"
#include "foundation/zip_controller.h"
#include "platform/bundle.h"
#include "platform/qt_error.h"
#include "userdata/phrase_store.h"

namespace pg {
namespace {

constexpr char kDomain[] = "VXDataConvertFlowController";

constexpr char kTodoKeys[] = "VXDataConvertFlowController_SettingsKey_TodoConverterKeys";
constexpr char kFinishedKeys[] = "VXDataConvertFlowController_SettingsKey_FinishedConverterKeys";
constexpr char kLastVersion[] = "VXDataConvertFlowController_SettingsKey_LastConvertVersion";
constexpr char kBackupSuccess[] = "VXDataConvertFlowController_SettingsKey_BackupSuccess";

constexpr char kDefaultArchivePassword[] = "pG7!vX2#kq9-Lm4z";
constexpr quint32 kLogMask = 1;

QString documentsBackup(const QString& version) {
    return DataMigration::backupDirPath() + "/ConvertBackup_" + version;
}

QString databasesBackup(const QString& version) {
    return documentsBackup(version) + "_Databases";
}

// Says whether there was one.
bool removeBackup(const QString& version) {
    QFile::remove(databasesBackup(version));
    return QFile::remove(documentsBackup(version));
}

// Shows the text with the percentage, each time that changes.
std::function<void(double)> progressShownAs(const char* textKey, const DataMigration::BusyText& showText) {
    return [text = migrationText(textKey), showText, shown = -1](double progress) mutable {
        const int percent = static_cast<int>(100 * progress);
        if (progress > 0 && std::exchange(shown, percent) != percent)
            showText(text + u' ' + QString::number(percent) + u'%');
    };
}

}  // namespace

QString migrationText(const char* key) {
    return strings::localizedFromTable(key, kDomain);
}

QString sizeTextWithSize(quint64 size) {
    if (size == 0) return {};
    auto value = static_cast<double>(size);
    const char* unit = "bytes";
    for (const char* larger : {"KB", "MB", "GB"}) {
        if (value <= 1024) break;
        value /= 1024;
        unit = larger;
    }
    return QString::asprintf("%.2f %s", value, unit);
}

DataMigration::DataMigration(std::vector<std::unique_ptr<VXDataConverter>> converters)
    : converters_(std::move(converters)) {
    settings_.setDefaultStringValue(kDefaultArchivePassword, kArchivePasswordKey);
    logController_.setFileName("ConvertLog", logDirPath());
    logController_.setToConsole(false);
}

QString DataMigration::logDirPath() {
    return VXPathController::documentsDirectory() + "/ConvertLog";
}

QString DataMigration::backupDirPath() {
    return VXPathController::documentsDirectory() + "/ConvertBackup";
}

bool DataMigration::plan() {
    const QStringList todo = keysAt(kTodoKeys);
    if (!std::ranges::all_of(converters_, [&](const auto& converter) { return todo.contains(converter->key()); }))
        makeNewPlan();

    const QStringList finished = keysAt(kFinishedKeys);
    convertersNeedTodo_.clear();
    for (const auto& converter : converters_) {
        if (!finished.contains(converter->key())) convertersNeedTodo_.push_back(converter.get());
    }
    return !convertersNeedTodo_.empty();
}

void DataMigration::makeNewPlan() {
    QStringList todo;
    QStringList unnecessary;
    for (const auto& converter : converters_) {
        todo << converter->key();
        if (converter->needConvert()) continue;
        unnecessary << converter->key();
        addMainLog("skip converter - " + converter->key());
    }
    setKeysAt(kFinishedKeys, unnecessary);
    settings_.setIntegerValue(false, kBackupSuccess);
    // This write makes the plan count, so it comes last.
    setKeysAt(kTodoKeys, todo);
}

Status DataMigration::run(const BusyText& showText) {
    const bool needsBackup = std::ranges::any_of(convertersNeedTodo_, &VXDataConverter::needBackup);
    return (needsBackup ? runBackup(showText) : Status()).and_then([&] { return runConvertWithConverters(showText); });
}

Status DataMigration::runBackup(const BusyText& showText) {
    showText(migrationText("MLS_BackingUpData"));
    addMainLog("hasEnoughDiskSpace (begin)");
    const bool isBackedUp = hasBackedUpData();
    if (!isBackedUp) removeBackup(Bundle::kVersion);  // what an interrupted one left
    if (const Status room = hasEnoughDiskSpace(isBackedUp); !room) {
        addMainLog("hasEnoughDiskSpace (failed)");
        addSubLog(failureReason(room.error()));
        return room;
    }
    addMainLog("hasEnoughDiskSpace (success)");
    if (isBackedUp) {
        addMainLog("backupData (already backed up)");
        return {};
    }

    addMainLog("backupData (begin)");
    if (const Status backup = backupData(showText); !backup) {
        addMainLog("backupData (failed)");
        addSubLog(migrationText("MLS_BackupFailed"));
        addSubLog(detailDescription(backup.error()));
        return fail(
            failure(kDomain, kBackupFailed, migrationText("MLS_BackupFailed")).value().caused_by(backup.error()));
    }
    addMainLog("backupData (success)");
    return {};
}

bool DataMigration::hasBackedUpData() const {
    return settings_.integerValueWithKey(kBackupSuccess) == 1 && QFileInfo::exists(documentsBackup(Bundle::kVersion));
}

// The steps may need as much room again as the data takes, and so may the backup.
Status DataMigration::hasEnoughDiskSpace(bool isBackedUp) const {
    const quint64 dataSize =
        files::folderSize(VXPathController::documentsDirectory()) + files::folderSize(PhraseStore::defaultFolder());
    const quint64 needed = isBackedUp ? dataSize : 2 * dataSize;
    const quint64 free = freeSpaceAt(backupDirPath());
    if (needed < free) return {};
    const QString missing = sizeTextWithSize(std::max<quint64>(needed - free, 1));
    return failure(kDomain, kNotEnoughStorage, migrationText("MLS_NotEnoughStorageToConvert").arg(missing));
}

Status DataMigration::backupData(const BusyText& showText) {
    const QString version = Bundle::kVersion;
    const QString lastVersion = settings_.stringValueWithKey(kLastVersion).value_or(QString());
    if (!lastVersion.isEmpty() && lastVersion != version && removeBackup(lastVersion))
        addMainLog("remove old backup with version " + lastVersion);
    settings_.setIntegerValue(false, kBackupSuccess);

    VXZipController zip;
    return files::createDirectoryAtPath(backupDirPath())
        .and_then([&] {
            if (!QFileInfo::exists(PhraseStore::defaultFolder())) return Status();
            return zip.zipWithSrcDir(PhraseStore::defaultFolder(), {}, databasesBackup(version), password());
        })
        .and_then([&] {
            // The second pattern keeps the backups themselves out.
            return zip.zipWithSrcDir(VXPathController::documentsDirectory(), {"temp", "backup"},
                                     documentsBackup(version), password(),
                                     progressShownAs("MLS_BackingUpData", showText));
        })
        .map([&] {
            settings_.setIntegerValue(true, kBackupSuccess);
            addMainLog("build new backup with version " + version);
        });
}

Status DataMigration::runConvertWithConverters(const BusyText& showText) {
    showText(migrationText("MLS_ConvertingData"));
    const VXDataConverterDelegate delegate{.accessProgress = progressShownAs("MLS_ConvertingData", showText),
                                           .addSubLog = [this](const QString& text) { addSubLog(text); }};
    for (VXDataConverter* converter : convertersNeedTodo_) {
        const QString heading = "run converter - " + converter->key();
        addMainLog(heading + " (begin)");
        if (const Status converted = converter->doConvertWithDelegate(delegate); !converted) {
            const Error error = failure(kDomain, kConvertFailed, migrationText("MLS_ConvertFailed"))
                                    .value()
                                    .caused_by(converted.error());
            addMainLog(heading + " (failed)");
            addSubLog(detailDescription(error));
            return fail(error);
        }
        setKeysAt(kFinishedKeys, keysAt(kFinishedKeys) << converter->key());
        addMainLog(heading + " (success)");
    }
    return {};
}

void DataMigration::finishConvertFlowWithSuccess(bool success) {
    addMainLog(success ? "convert success" : "convert abort");
    if (!success) setKeysAt(kFinishedKeys, keysAt(kTodoKeys));
    settings_.setStringValue(Bundle::kVersion, kLastVersion);
}

Result<QString> DataMigration::archiveLogs() {
    const QString archive = logDirPath() + ".zip";
    return VXZipController().zipWithSrcDir(logDirPath(), {}, archive, password()).map([&] { return archive; });
}

QStringList DataMigration::keysAt(const char* setting) const {
    return QVariant(settings_.arrayValueWithKey(setting).value_or(QVariantList())).toStringList();
}

void DataMigration::setKeysAt(const char* setting, const QStringList& keys) {
    settings_.setArrayValue(QVariantList(keys.begin(), keys.end()), setting);
}

QString DataMigration::password() const {
    return settings_.stringValueWithKey(kArchivePasswordKey).value_or(QString());
}

void DataMigration::addMainLog(const QString& text) {
    logController_.logWithMask(kLogMask, "## " + text + " ##");
}

void DataMigration::addSubLog(const QString& text) {
    logController_.logWithMask(kLogMask, "   - " + text);
}

}  // namespace pg
