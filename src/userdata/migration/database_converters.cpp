#include "userdata/migration/database_converters.h"

#include <QFileInfo>
#include <array>

#include "foundation/files.h"
#include "foundation/path_controller.h"
#include "foundation/zip_controller.h"
#include "platform/qt_error.h"
#include "userdata/bookmark_store.h"
#include "userdata/history_store.h"

namespace pg {
namespace {

using Delegate = VXDataConverterDelegate;

constexpr DatabaseVersion kVersionOf500{1, 2};

struct Upgrade {
    DatabaseVersion from;
    DatabaseVersion to;
    Status (PhraseStore::*alter)();
};

constexpr std::array kUpgrades{
    Upgrade{{1, 0}, {1, 1}, &PhraseStore::alterDBV10ToV11},
    Upgrade{{1, 1}, {1, 2}, &PhraseStore::alterDBV11ToV12},
    Upgrade{{1, 2}, {1, 3}, &PhraseStore::alterDBV12ToV13},
};

QString textOf(DatabaseVersion version) {
    return QString("%1.%2").arg(version.major).arg(version.minor);
}

// A database that is missing, or has no tables yet, will be made in the current form.
Result<DatabaseVersion> versionOf(PhraseStore& store) {
    if (!store.isExist() || store.recordCountWithTableName("sqlite_master") == 0) return PhraseStore::kCurrentVersion;
    return store.getVersion();
}

// In one transaction. A version that no upgrade starts from is left alone.
Status raise(PhraseStore& store, DatabaseVersion version, DatabaseVersion target, const Delegate& delegate) {
    if (version >= target) return {};
    return store.asOneChange([&]() -> Status {
        for (const Upgrade& upgrade : kUpgrades) {
            if (upgrade.from != version || upgrade.to > target) continue;
            const QString from = textOf(upgrade.from);
            const QString to = textOf(upgrade.to);
            if (const Status altered = (store.*upgrade.alter)(); !altered) {
                delegate.addSubLog(QString("Update Version %1 to Version %2 Error, %3")
                                       .arg(from, to, detailDescription(altered.error())));
                return altered;
            }
            delegate.addSubLog(QString("Update Database Version %1 to %2 succeed").arg(from, to));
            version = upgrade.to;
        }
        return {};
    });
}

Status raiseCopy(PhraseStore&& store, const Delegate& delegate) {
    const Result<DatabaseVersion> version = versionOf(store);
    if (!version) {
        delegate.addSubLog("Get Database Version Failed. " + detailDescription(version.error()));
        return fail(version.error());
    }
    if (*version >= kVersionOf500) delegate.addSubLog("Version Number is 1.2. don't need to update");
    return raise(store, *version, kVersionOf500, delegate);
}

Status copyAndRaise(const QString& transferArchive, const QString& draftFolder, const Delegate& delegate) {
    const auto logged = [&](const Status& status, const char* failureText) {
        if (!status) delegate.addSubLog(failureText);
        return status;
    };
    return logged(VXZipController().zipWithSrcDir(PGDataConverter_V475toV5::oldDataFolder(), {}, transferArchive),
                  "Zip SQL Data With Src Directory Error, Stop Convert.")
        .and_then([&] {
            return logged(VXZipController::unzipWithSrcFile(transferArchive, draftFolder),
                          "Unzip SQL Data With Dest Directory Error, Stop Convert.");
        })
        .and_then([&] { return raiseCopy(PGBookmarkDataController(draftFolder), delegate); })
        .and_then([&] { return raiseCopy(PGHistoryDataController(draftFolder), delegate); });
}

// `name` is "Bookmark" or "History".
Status raiseToCurrent(PhraseStore&& store, const QString& name, const Delegate& delegate) {
    const auto stop = [&](const QString& message) -> Status {
        delegate.addSubLog(message);
        return failure("PGDataConverter_V506toV510", 0, message);
    };
    const Result<DatabaseVersion> version = versionOf(store);
    if (!version)
        return stop(QString("Get %1 Database Versiom Number Failed. %2").arg(name, alertMessage(version.error())));
    if (*version == PhraseStore::kCurrentVersion) return {};
    if (std::ranges::find(kUpgrades, *version, &Upgrade::from) == kUpgrades.end())
        return stop(name + " Database Version Is Not v1.2, Please Check V475 to V5 Converter Flow.");

    delegate.addSubLog(name + " Database Version Check OK. Start Update....");
    const QString update = QString("Update %1 Database v%2 to v1.3").arg(name, textOf(*version));
    if (const Status raised = raise(store, *version, PhraseStore::kCurrentVersion, delegate); !raised)
        return stop(update + " Error, " + detailDescription(raised.error()));
    delegate.addSubLog(update + " succeed");
    return {};
}

bool oldDataAwaitsCopying() {
    return QFileInfo::exists(PGDataConverter_V475toV5::oldDataFolder()) &&
           !QFileInfo::exists(PhraseStore::defaultFolder());
}

}  // namespace

QString PGDataConverter_V475toV5::oldDataFolder() {
    return VXPathController::documentsDirectory() + "/VXDictionaryDB";
}

bool PGDataConverter_V475toV5::needConvert() const {
    return oldDataAwaitsCopying();
}

Status PGDataConverter_V475toV5::doConvertWithDelegate(const Delegate& delegate) {
    // The last run may have been killed between finishing and saying so.
    if (!needConvert()) return {};

    const QString transferArchive = VXPathController::cachesDirectory() + "/Polyglossarium";
    const QString draftFolder = PhraseStore::defaultFolder() + ".draft";
    const auto removeWorkFiles = [&] {
        for (const QString& path : {transferArchive, draftFolder}) std::ignore = files::removeItemAtPath(path);
    };

    removeWorkFiles();
    const Status status = copyAndRaise(transferArchive, draftFolder, delegate).and_then([&] {
        return files::moveItemAtPath(draftFolder, PhraseStore::defaultFolder());
    });
    // The transfer archive is an unencrypted copy of the old databases; the backup is the copy that is kept.
    removeWorkFiles();
    if (status) {
        delegate.addSubLog("Data Convert Succeed.");
    } else {
        delegate.addSubLog("Restore Data State Failed.");
        delegate.addSubLog(detailDescription(status.error()));
    }
    return status;
}

bool PGDataConverter_V506toV510::needConvert() const {
    const auto needsUpdate = [](PhraseStore&& store) { return versionOf(store) != PhraseStore::kCurrentVersion; };
    return oldDataAwaitsCopying() || needsUpdate(PGBookmarkDataController()) || needsUpdate(PGHistoryDataController());
}

Status PGDataConverter_V506toV510::doConvertWithDelegate(const Delegate& delegate) {
    return raiseToCurrent(PGBookmarkDataController(), "Bookmark", delegate)
        .and_then([&] { return raiseToCurrent(PGHistoryDataController(), "History", delegate); })
        .map([&] { delegate.addSubLog("Data Convert Flow: v506->v510 Succeed."); });
}

std::vector<std::unique_ptr<VXDataConverter>> databaseConverters() {
    std::vector<std::unique_ptr<VXDataConverter>> converters;
    converters.push_back(std::make_unique<PGDataConverter_V475toV5>("475_to_500"));
    converters.push_back(std::make_unique<PGDataConverter_V506toV510>("506_to_510"));
    return converters;
}

}  // namespace pg
