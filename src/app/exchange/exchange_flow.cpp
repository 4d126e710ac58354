#include "app/exchange/exchange_flow.h"

#include <QDir>
#include <QFileInfo>

#include "app/storage/file_select_view_controller.h"
#include "app/storage/space_select_view_controller.h"
#include "cloud/cloud_controller.h"
#include "foundation/files.h"
#include "foundation/path_controller.h"
#include "platform/dispatch.h"
#include "platform/qt_error.h"
#include "ui/kit/alert_view.h"
#include "ui/kit/busy_view.h"
#include "ui/kit/navigation_controller.h"
#include "ui/kit/toast.h"

namespace pg {
namespace {

using Flow = PGDataExchangeFlowController;
using FilePicker = VXStorageFileSelectViewController;
using SpacePicker = VXStorageSpaceSelectViewController;
using strings::localized;

constexpr char kCloudFolder[] = "/Polyglossarium";

QString flowText(const char* key) {
    return strings::localizedFromTable(key, "PGDataExchangeFlowController");
}

QString textWithCodeAndReason(const char* key, const Error& error) {
    const QString text = flowText(key).arg(error.code);
    return error.reason.empty() ? text : text + u'\n' + failureReason(error);
}

StorageSpaceOptions spaceOptions(const PGDataExchangeController& format, const char* titleKey) {
    using enum VXStorageSpaceType;
    StorageSpaceOptions options{.controllerTitle = localized(titleKey),
                                .spaceTypeSelectArray = {Dropbox, iTunes, iCloud, GoogleDrive}};
    if (format.fileExtension() != PGBookmarkDataExchangeController::kExtension)
        std::erase(options.spaceTypeSelectArray, iCloud);
    options.errors.shouldShowAlert = [](const Error& error) { return error.code != VXCloudErrorLoginCanceled; };
    options.errors.message = [](const Error& error) { return textWithCodeAndReason("MLS_LoginWithError", error); };
    return options;
}

}  // namespace

Flow::PGDataExchangeFlowController(VXViewController& root, VXCloudController& cloud,
                                   std::shared_ptr<PGDataExchangeController> format, const char* titleKey,
                                   Delegate delegate)
    : rootViewController_(root),
      cloud_(cloud),
      dataExchangeController_(std::move(format)),
      delegate_(std::move(delegate)),
      spaceSelectViewController_(root.navigationController()->push(
          std::make_unique<SpacePicker>(cloud, spaceOptions(*dataExchangeController_, titleKey)))) {
    setParent(spaceSelectViewController_);
    connect(spaceSelectViewController_, &SpacePicker::didCancel, spaceSelectViewController_, &SpacePicker::goBack);
    dataExchangeController_->onProgress = [shown = -1](double progress) mutable {
        const int percent = qRound(100 * progress);
        if (std::exchange(shown, percent) != percent)
            VXBusyView::postMessage(exchangeText("MLS_Processing") + QString::asprintf(" : %d %%", percent));
    };
}

void Flow::importDataWithRootViewController(VXViewController& root, VXCloudController& cloud,
                                            std::shared_ptr<PGDataExchangeController> format, Delegate delegate) {
    auto* flow = new Flow(root, cloud, std::move(format), "MLS_Import", std::move(delegate));
    connect(flow->spaceSelectViewController_, &SpacePicker::spaceSelected, flow, &Flow::showFilePicker);
}

void Flow::exportObjectToCloud(std::vector<PGBookmarkDataModel> bookmarks, VXViewController& root,
                               VXCloudController& cloud, PGBookmarkDataController& store, Delegate delegate) {
    if (bookmarks.empty()) return;
    const auto format = std::make_shared<PGBookmarkDataExchangeController>(store);
    const auto write = [format, bookmarks = std::move(bookmarks)](const QString& path) {
        return format->exportObject(bookmarks, path);
    };
    auto* flow = new Flow(root, cloud, format, "MLS_Export", std::move(delegate));
    connect(flow->spaceSelectViewController_, &SpacePicker::spaceSelected, flow,
            [flow, write](VXStorageSpaceType space) { flow->exportTo(space, write); });
}

// Usually it is there already. Any real trouble shows in the request that follows, which `then` makes once the
// answer is in: a listing sent alongside could find no folder yet.
void Flow::createCloudFolder(CloudClass cloudClass, std::function<void()> then) {
    const auto answered = [then](const Result<VXCloudMetadata>&) {
        if (then) then();
    };
    if (!cloud_.createFolder(cloudClass, kCloudFolder, {this, answered}) && then) then();
}

void Flow::showFilePicker(VXStorageSpaceType space) {
    if (isOpeningFilePicker_) return;
    StorageFileOptions options{.spaceType = space,
                               .query = {.extensionFileNames = {dataExchangeController_->fileExtension()}},
                               .headerTitleLabelText = dataExchangeController_->keyOfDataExchangeController(),
                               .multiSelection = true,
                               .autoDownload = true};
    options.errors.message = [](const Error& error) {
        // A folder without such files is no failure: the picker's own text says what it looked for, and where.
        if (error.code == VXCloudErrorNotFound && error.domain == "VXStorageFileSelectViewController") return QString();
        if (error.code == VXCloudErrorNotFound) return failureReason(error);
        return textWithCodeAndReason("MLS_DownloadWithError", error);
    };
    const std::optional<CloudClass> cloudClass = storageSpace(space).cloudClass;
    if (cloudClass) options.query.defaultRootFilePath = kCloudFolder;
    const auto showPicker = [this, options = std::move(options)] {
        isOpeningFilePicker_ = false;
        auto screen = std::make_unique<FilePicker>(cloud_, options);
        FilePicker* picker = screen.get();
        connect(picker, &FilePicker::didCancel, picker, &FilePicker::goBack);
        connect(picker, &FilePicker::didSelectedFileArray, this,
                [this, picker](const std::vector<VXStorageFielSelectRowModel>& files) { importFiles(files, picker); });
        rootViewController_.navigationController()->push(std::move(screen));
    };
    if (!cloudClass) return showPicker();
    isOpeningFilePicker_ = true;
    createCloudFolder(*cloudClass, showPicker);
}

void Flow::importFiles(const std::vector<VXStorageFielSelectRowModel>& files, FilePicker* picker) {
    if (files.empty()) return PGToastController::showMessageToastFromSuperView(picker, flowText("MLS_NoFileSelected"));
    QStringList paths;
    for (const VXStorageFielSelectRowModel& file : files) paths << file.path;

    picker->showCancelBusyView(true);
    VXBusyView::postMessage(exchangeText("MLS_Processing"));
    dispatch::inBackground(
        picker, [format = dataExchangeController_, paths] { return format->importDataFromFilePath(paths); },
        [this, picker](const ExchangeReport& report) {
            picker->showCancelBusyView(false);
            finish(report);
        });
}

void Flow::exportTo(VXStorageSpaceType space, std::function<ExchangeReport(const QString&)> write) {
    busyView_ = new VXBusyView(rootViewController_.window(), exchangeText("MLS_Processing"));
    const QString path = PGBookmarkDataExchangeController::filePathOfDataExport();
    dispatch::inBackground(
        this, [write = std::move(write), path] { return write(path); },
        [this, space, path](const ExchangeReport& written) {
            if (!written.succeeded) return finish(written);
            if (const auto cloudClass = storageSpace(space).cloudClass)
                return uploadToCloudWithFile(path, *cloudClass, storageSpace(space).name());
            const QString folder = VXPathController::documentsDirectory();
            const QString shared = folder + u'/' + QFileInfo(path).fileName();
            finishExport(path, files::moveItemAtPath(path, shared), "MLS_Export", QDir::toNativeSeparators(folder));
        });
}

void Flow::uploadToCloudWithFile(const QString& path, CloudClass cloudClass, const QString& spaceName) {
    const QString folder = flowText("MLS_CloudFolderPlace").arg(QString(kCloudFolder).mid(1), spaceName);
    const auto uploaded = [this, path, folder](const Result<VXCloudPlacedItem>& item) {
        finishExport(path, item.map([](const VXCloudPlacedItem&) {}), "MLS_Upload", folder);
    };
    const auto showProgress = [](double progress) {
        VXBusyView::postMessage(localized("MLS_Upload") + QString::asprintf(": %2.0f%%", 100 * progress));
    };
    createCloudFolder(cloudClass);
    const Status queued =
        cloud_.uploadFile(cloudClass, QFileInfo(path).fileName(), kCloudFolder, path, {this, uploaded, showProgress});
    if (!queued) finishExport(path, queued, "MLS_Upload", folder);
}

// A success also says where the file went, as nothing else on screen does.
void Flow::finishExport(const QString& path, const Status& delivered, const char* activityKey, const QString& folder) {
    QFile::remove(path);
    if (delivered) {
        const QString where = flowText("MLS_ExportedFileLocation").arg(QFileInfo(path).fileName(), folder);
        return finish({.succeeded = true, .message = exchangeText("MLS_ExportSuccessful") + u'\n' + where});
    }
    finish({.message = processingFailedText(localized(activityKey), {QFileInfo(path).fileName()})});
}

void Flow::finish(const ExchangeReport& report) {
    if (busyView_) busyView_->dismiss();
    spaceSelectViewController_->goBack();
    if (delegate_) delegate_(report.succeeded);
    VXAlertView::showWithMessage(&rootViewController_, {}, report.message);
}

}  // namespace pg
