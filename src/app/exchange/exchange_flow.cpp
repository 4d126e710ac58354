/*
 * Carries one import or export from the choice of a storage space to the closing alert. Import
 * paths come from a file dialog or a file picker, and both routes meet in importPaths. An export
 * is first written to a local file on a worker, then moved to its place or uploaded. Work that has
 * started ends in finish, which withdraws the task registration, dismisses the busy view and
 * leaves the space picker. The flow is a child of that picker, and its callbacks are tied to the
 * flow as their context object.
 */
#include "app/exchange/exchange_flow.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QPushButton>
#include <QUuid>

#include "app/storage/file_select_view_controller.h"
#include "app/storage/space_select_view_controller.h"
#include "app/utilities.h"
#include "cloud/cloud_controller.h"
#include "foundation/background_task_controller.h"
#include "foundation/files.h"
#include "foundation/path_controller.h"
#include "platform/dispatch.h"
#include "platform/home_folders.h"
#include "platform/qt_error.h"
#include "platform/user_defaults.h"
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

// The leading slash is part of the cloud path; uploadToCloudWithFile cuts it off for the text
// shown to the user.
constexpr char kCloudFolder[] = "/Polyglossarium";
// Followed by the format's file extension.
constexpr char kLastFolderKey[] = "PGDataExchangeFlowController_LastFolder_";

QString flowText(const char* key) {
    return strings::localizedFromTable(key, "PGDataExchangeFlowController");
}

// The code fills the placeholder in the text. The reason follows on a line of its own, and without
// one there is no empty second line.
QString textWithCodeAndReason(const char* key, const Error& error) {
    const QString text = flowText(key).arg(error.code);
    return error.reason.empty() ? text : text + u'\n' + failureReason(error);
}

StorageSpaceOptions spaceOptions(const PGDataExchangeController& format, const char* titleKey) {
    using enum VXStorageSpaceType;
    StorageSpaceOptions options{.controllerTitle = localized(titleKey),
                                .spaceTypeSelectArray = {Dropbox, iTunes, iCloud, GoogleDrive}};
    // Only the bookmark format is offered iCloud; for any other, Dropbox, iTunes and GoogleDrive
    // remain.
    if (format.fileExtension() != PGBookmarkDataExchangeController::kExtension)
        std::erase(options.spaceTypeSelectArray, iCloud);
    // Somebody who cancels the login knows it already, so that one error raises no alert.
    options.errors.shouldShowAlert = [](const Error& error) { return error.code != VXCloudErrorLoginCanceled; };
    options.errors.message = [](const Error& error) { return textWithCodeAndReason("MLS_LoginWithError", error); };
    return options;
}

}  // namespace

// The space picker is pushed while the members are still being initialised, and its options read
// dataExchangeController_. That member must therefore stay declared before
// spaceSelectViewController_; the parameter `format` has been moved from by then.
Flow::PGDataExchangeFlowController(VXViewController& root, VXCloudController& cloud, VXBackgroundTaskController& tasks,
                                   std::shared_ptr<PGDataExchangeController> format, const char* titleKey,
                                   Delegate delegate)
    : rootViewController_(root),
      cloud_(cloud),
      tasks_(tasks),
      dataExchangeController_(std::move(format)),
      delegate_(std::move(delegate)),
      spaceSelectViewController_(root.navigationController()->push(
          std::make_unique<SpacePicker>(cloud, spaceOptions(*dataExchangeController_, titleKey)))) {
    // Ownership passes to the picker's screen here, which is why both entry points can create the
    // flow with a bare new and keep no pointer.
    setParent(spaceSelectViewController_);
    connect(spaceSelectViewController_, &SpacePicker::didCancel, spaceSelectViewController_, &SpacePicker::goBack);
    // The handler captures nothing of the flow, because the worker shares the format and can
    // outlive the flow. Starting at -1 lets 0 % through, and an unchanged percentage is not posted
    // again: 0.421 and 0.424 both round to 42 and give one message.
    dataExchangeController_->onProgress = [shown = -1](double progress) mutable {
        const int percent = qRound(100 * progress);
        if (std::exchange(shown, percent) != percent)
            VXBusyView::postMessage(exchangeText("MLS_Processing") + QString::asprintf(" : %d %%", percent));
    };
}

// Covers a picker that closes while work is still registered; the key would otherwise stay with
// the task keeper.
Flow::~PGDataExchangeFlowController() {
    keepRunning(false);
}

void Flow::importDataWithRootViewController(VXViewController& root, VXCloudController& cloud,
                                            VXBackgroundTaskController& tasks,
                                            std::shared_ptr<PGDataExchangeController> format, Delegate delegate) {
    auto* flow = new Flow(root, cloud, tasks, std::move(format), "MLS_Import", std::move(delegate));
    connect(flow->spaceSelectViewController_, &SpacePicker::spaceSelected, flow, &Flow::showFilePicker);
}

void Flow::exportObjectToCloud(std::vector<PGBookmarkDataModel> bookmarks, VXViewController& root,
                               VXCloudController& cloud, VXBackgroundTaskController& tasks,
                               PGBookmarkDataController& store, Delegate delegate) {
    // Nothing to export means no picker, and the delegate is not called either.
    if (bookmarks.empty()) return;
    const auto format = std::make_shared<PGBookmarkDataExchangeController>(store);
    // The writer holds the bookmarks and a share of the format itself, so it can run on the worker
    // without touching the flow.
    const auto write = [format, bookmarks = std::move(bookmarks)](const QString& path) {
        return format->exportObject(bookmarks, path);
    };
    auto* flow = new Flow(root, cloud, tasks, format, "MLS_Export", std::move(delegate));
    connect(flow->spaceSelectViewController_, &SpacePicker::spaceSelected, flow,
            [flow, write](VXStorageSpaceType space) {
                // File sharing needs a target path from the user before anything is written. The
                // other spaces need no such question.
                if (space == VXStorageSpaceType::iTunes) return flow->askWhereToSave(write);
                flow->exportTo(space, write);
            });
}

// The program's own work goes on for as long as the registration lasts; the keeper's limit ends it at worst.
void Flow::keepRunning(bool keep) {
    // Registrations are not counted: after several calls with true, a single false ends the
    // registration, and a further false does nothing. A download and the import after it can
    // therefore both ask for it.
    if (!keep) {
        if (!taskKey_.isEmpty()) tasks_.removeTaskWithKey(std::exchange(taskKey_, {}));
        return;
    }
    if (!taskKey_.isEmpty()) return;
    // A fresh UUID keeps the keys of two flows apart, so that ending one does not end the other.
    taskKey_ = "PGDataExchangeFlowController." + QUuid::createUuid().toString(QUuid::WithoutBraces);
    tasks_.addTaskWithKey(taskKey_);
}

// Usually it is there already. Any real trouble shows in the request that follows, which `then` makes once the
// answer is in: a listing sent alongside could find no folder yet.
void Flow::createCloudFolder(CloudClass cloudClass, std::function<void()> then) {
    // The result is ignored on purpose, so a folder that exists already does not stop the
    // continuation.
    const auto answered = [then](const Result<VXCloudMetadata>&) {
        if (then) then();
    };
    // If the request is not accepted, the continuation is run from here, so that the caller is not
    // left waiting.
    if (!cloud_.createFolder(cloudClass, kCloudFolder, {this, answered}) && then) then();
}

QString Flow::downloadFailureText(const Error& error) {
    // A folder without such files is no failure: the picker's own text says what it looked for, and where.
    if (error.code == VXCloudErrorNotFound && error.domain == "VXStorageFileSelectViewController") return QString();
    // Comes after the narrower test above, which would never be reached the other way round. Any
    // other missing item is explained by its reason alone, without a code.
    if (error.code == VXCloudErrorNotFound) return failureReason(error);
    // The service's own words for it mean nothing to the user.
    if (error.code == VXCloudErrorChunkUnreadable)
        return flowText("MLS_DownloadWithError").arg(error.code) + u'\n' + flowText("MLS_DownloadNotWhole");
    if (error.code == VXCloudErrorWriteFailed || error.code == VXCloudErrorSpaceNotEnough)
        return flowText("MLS_DownloadWithError").arg(error.code) + u'\n' + flowText("MLS_DownloadNotWritten");
    return textWithCodeAndReason("MLS_DownloadWithError", error);
}

void Flow::showFilePicker(VXStorageSpaceType space) {
    if (space == VXStorageSpaceType::iTunes) return showFileDialog();
    // While the folder request is pending, a second choice of a space is dropped; otherwise two
    // pickers would be pushed.
    if (isOpeningFilePicker_) return;
    StorageFileOptions options{.spaceType = space,
                               .query = {.extensionFileNames = {dataExchangeController_->fileExtension()}},
                               .headerTitleLabelText = dataExchangeController_->keyOfDataExchangeController(),
                               .multiSelection = true,
                               .autoDownload = true};
    options.errors.message = &Flow::downloadFailureText;
    const std::optional<CloudClass> cloudClass = storageSpace(space).cloudClass;
    if (cloudClass) options.query.defaultRootFilePath = kCloudFolder;
    // This may run long after showFilePicker has returned, so it holds its own copy of the
    // options.
    const auto showPicker = [this, options = std::move(options)] {
        // Cleared as soon as the picker is about to open, so that a user who comes back from it
        // can choose a space again.
        isOpeningFilePicker_ = false;
        auto screen = std::make_unique<FilePicker>(cloud_, options);
        FilePicker* picker = screen.get();
        connect(picker, &FilePicker::didCancel, picker, &FilePicker::goBack);
        // A download from the cloud is work to let finish, as the import that follows it is.
        connect(picker, &FilePicker::busyChanged, this, &Flow::keepRunning);
        connect(picker, &FilePicker::didSelectedFileArray, this,
                [this, picker](const std::vector<VXStorageFileSelectRowModel>& files) { importFiles(files, picker); });
        rootViewController_.navigationController()->push(std::move(screen));
    };
    // A space without a cloud class has no folder to create, so its picker opens at once.
    if (!cloudClass) return showPicker();
    // The flag must be set before the call, since createCloudFolder may run showPicker straight
    // away. Set afterwards, it would stay true and block every later choice.
    isOpeningFilePicker_ = true;
    createCloudFolder(*cloudClass, showPicker);
}

// The files of the format, wherever on the computer they are.
QFileDialog* Flow::fileDialog(const char* titleKey) const {
    // Patterns are joined by spaces inside the brackets, as Qt expects: "*.a" and "*.b" give "Name
    // (*.a *.b)".
    const QString filter = QStringLiteral("%1 (%2)").arg(dataExchangeController_->keyOfDataExchangeController(),
                                                         dataExchangeController_->fileNamePatterns().join(u' '));
    const QString lastFolderKey = kLastFolderKey + dataExchangeController_->fileExtension();
    // The order is the order of preference: the folder used last, the format's usual ones, then
    // the user's documents. The first that still exists becomes the start; if none does, the
    // program's own documents folder is used.
    QStringList folders{UserDefaults().value(lastFolderKey).toString()};
    folders << dataExchangeController_->usualFolders() << home::userDocuments();
    folders.removeIf([](const QString& folder) { return folder.isEmpty() || !QFileInfo(folder).isDir(); });
    folders.removeDuplicates();
    const QString start = folders.value(0, home::documents());

    auto* dialog = new QFileDialog(spaceSelectViewController_, localized(titleKey), start, filter);
    // The side bar is set whole: the dialog keeps it for the next one, also of another home, which may be gone.
    QList<QUrl> places{QUrl("file:"), QUrl::fromLocalFile(QDir::homePath())};
    const QStringList others = folders << home::documents();
    // A folder that is already listed, such as the home folder, is not added twice.
    for (const QString& folder : others)
        if (const QUrl place = QUrl::fromLocalFile(folder); !places.contains(place)) places << place;
    dialog->setSidebarUrls(places);
    // The dialog deletes itself once closed, so callers must read the choice in its signal
    // handlers and not keep the pointer.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Only an accepted dialog changes the remembered folder: choosing /a/b/c.x stores /a/b. The
    // key depends on the extension alone, so import and export of one format share it.
    connect(dialog, &QDialog::accepted, dialog, [dialog, lastFolderKey] {
        if (const QString chosen = dialog->selectedFiles().value(0); !chosen.isEmpty())
            utilities::logFailure(UserDefaults().setValue(lastFolderKey, QFileInfo(chosen).absolutePath()));
    });
    return dialog;
}

void Flow::showFileDialog() {
    QFileDialog* dialog = fileDialog("MLS_Import");
    dialog->setFileMode(QFileDialog::ExistingFiles);
    const auto showBusy = [this](bool busy) {
        if (busy) {
            busyView_ = new VXBusyView(rootViewController_.window(), exchangeText("MLS_Processing"));
        } else if (busyView_) {
            // busyView_ is a QPointer, so a view that has gone in the meantime is skipped.
            busyView_->dismiss();
        }
    };
    // Cancelling starts nothing and leaves the space picker open for another choice.
    connect(dialog, &QDialog::finished, this, [this, dialog, showBusy](int result) {
        if (result == QDialog::Accepted) importPaths(dialog->selectedFiles(), showBusy);
    });
    // Opening a folder goes into it; a format that takes whole folders also has a button that imports the one shown.
    if (dataExchangeController_->takesFolders()) {
        // A native dialog has no Qt layout to put a button into. If the layout is not a grid, the
        // dialog opens without the button.
        dialog->setOption(QFileDialog::DontUseNativeDialog);
        if (auto* grid = qobject_cast<QGridLayout*>(dialog->layout())) {
            auto* importFolder = new QPushButton(flowText("MLS_ImportThisFolder"), dialog);
            importFolder->setObjectName("importFolder");
            // The button gets a new last row and spans all the columns.
            grid->addWidget(importFolder, grid->rowCount(), 0, 1, grid->columnCount(), Qt::AlignRight);
            connect(importFolder, &QPushButton::clicked, this, [this, dialog, showBusy] {
                const QString folder = dialog->directory().absolutePath();
                // Stored by hand because the dialog is rejected next, which does not emit
                // accepted. What is kept is the folder shown, not its parent.
                utilities::logFailure(
                    UserDefaults().setValue(kLastFolderKey + dataExchangeController_->fileExtension(), folder));
                // Rejecting closes the dialog without the finished handler importing the selected
                // files as well.
                dialog->reject();
                importPaths({folder}, showBusy);
            });
        }
    }
    dialog->open();
}

void Flow::importFiles(const std::vector<VXStorageFileSelectRowModel>& files, FilePicker* picker) {
    // The picker stays open after the toast, so the user can still select something.
    if (files.empty()) return PGToastController::showMessageToastFromSuperView(picker, flowText("MLS_NoFileSelected"));
    QStringList paths;
    for (const VXStorageFileSelectRowModel& file : files) paths << file.path;
    // The picker can be closed while the import runs, hence the guarded pointer.
    importPaths(paths, [picker = QPointer(picker)](bool busy) {
        if (picker) picker->showCancelBusyView(busy);
    });
}

void Flow::importPaths(const QStringList& paths, std::function<void(bool busy)> showBusy) {
    showBusy(true);
    VXBusyView::postMessage(exchangeText("MLS_Processing"));
    keepRunning(true);
    // The worker's part captures the format and the paths but not the flow; only the answer, which
    // has the flow as its context, uses `this`.
    dispatch::inBackground(
        this, [format = dataExchangeController_, paths] { return format->importDataFromFilePath(paths); },
        [this, showBusy](const ExchangeReport& report) {
            showBusy(false);
            finish(report);
        });
}

// The dialog proposes the name an export would get by itself, and the user may change it.
void Flow::askWhereToSave(Writer write) {
    const QString name = QFileInfo(PGBookmarkDataExchangeController::filePathOfDataExport()).fileName();
    QFileDialog* dialog = fileDialog("MLS_Export");
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an ending gets the format's: "list" with the extension "abc" becomes
    // "list.abc".
    dialog->setDefaultSuffix(dataExchangeController_->fileExtension());
    dialog->selectFile(name);
    connect(dialog, &QDialog::finished, this, [this, dialog, write = std::move(write)](int result) {
        // value(0) gives an empty string for an empty selection, and then nothing is exported.
        const QString chosen = dialog->selectedFiles().value(0);
        if (result == QDialog::Accepted && !chosen.isEmpty()) exportTo(VXStorageSpaceType::iTunes, write, chosen);
    });
    dialog->open();
}

void Flow::exportTo(VXStorageSpaceType space, Writer write, const QString& sharedPath) {
    busyView_ = new VXBusyView(rootViewController_.window(), exchangeText("MLS_Processing"));
    keepRunning(true);
    // The path is settled once, before the worker starts, because writing, delivery and cleaning
    // up must all mean the same file.
    const QString path = PGBookmarkDataExchangeController::filePathOfDataExport();
    dispatch::inBackground(
        this, [write = std::move(write), path] { return write(path); },
        [this, space, path, sharedPath](const ExchangeReport& written) {
            // A failed write goes to the user with the writer's own report, and nothing is moved
            // or sent.
            if (!written.succeeded) return finish(written);
            if (const auto cloudClass = storageSpace(space).cloudClass)
                return uploadToCloudWithFile(path, *cloudClass, storageSpace(space).name());
            // Without a path from the user, the file goes to the program's documents folder under
            // the name it was written with.
            const QFileInfo shared(sharedPath.isEmpty()
                                       ? VXPathController::documentsDirectory() + u'/' + QFileInfo(path).fileName()
                                       : sharedPath);
            // The user has agreed to replace a file of that name.
            if (shared.exists() && shared.absoluteFilePath() != QFileInfo(path).absoluteFilePath())
                QFile::remove(shared.absoluteFilePath());
            // The chosen name is passed on separately, as it can differ from the name in `path`.
            finishExport(path, files::moveItemAtPath(path, shared.absoluteFilePath()), "MLS_Export",
                         QDir::toNativeSeparators(shared.absolutePath()), shared.fileName());
        });
}

void Flow::uploadToCloudWithFile(const QString& path, CloudClass cloudClass, const QString& spaceName) {
    const QString folder = flowText("MLS_CloudFolderPlace").arg(QString(kCloudFolder).mid(1), spaceName);
    const auto uploaded = [this, path, folder](const Result<VXCloudPlacedItem>& item) {
        // The map drops the placed item and keeps only success or the error, which is all
        // finishExport takes.
        finishExport(path, item.map([](const VXCloudPlacedItem&) {}), "MLS_Upload", folder);
    };
    const auto showProgress = [](double progress) {
        // Shown without decimals: 0.456 appears as 46%.
        VXBusyView::postMessage(localized("MLS_Upload") + QString::asprintf(": %2.0f%%", 100 * progress));
    };
    createCloudFolder(cloudClass);
    const Status queued =
        cloud_.uploadFile(cloudClass, QFileInfo(path).fileName(), kCloudFolder, path, {this, uploaded, showProgress});
    // An upload that could not be queued is ended here with the error from the queue, so that the
    // busy view does not stay up.
    if (!queued) finishExport(path, queued, "MLS_Upload", folder);
}

// A success also says where the file went, as nothing else on screen does.
void Flow::finishExport(const QString& path, const Status& delivered, const char* activityKey, const QString& folder,
                        const QString& savedName) {
    QFile::remove(path);
    if (delivered) {
        // An upload passes no saved name, since the file keeps its local name in the cloud.
        const QString name = savedName.isEmpty() ? QFileInfo(path).fileName() : savedName;
        const QString where = flowText("MLS_ExportedFileLocation").arg(name, folder);
        return finish({.succeeded = true, .message = exchangeText("MLS_ExportSuccessful") + u'\n' + where});
    }
    // `succeeded` stays at its default here; the message names the step that failed, export or
    // upload, and the file.
    finish({.message = processingFailedText(localized(activityKey), {QFileInfo(path).fileName()})});
}

void Flow::finish(const ExchangeReport& report) {
    keepRunning(false);
    // An import from the file picker shows its progress on that picker, so there may be no busy
    // view of the flow's own.
    if (busyView_) busyView_->dismiss();
    // Leaving the picker gives up the flow's owner, yet delegate_ and rootViewController_ are read
    // below. The screen must therefore not be deleted within this call.
    spaceSelectViewController_->goBack();
    if (delegate_) delegate_(report.succeeded);
    // The alert belongs to the root screen, because the space picker is on its way out.
    VXAlertView::showWithMessage(&rootViewController_, {}, report.message);
}

}  // namespace pg
