#pragma once

#include <QPointer>
#include <memory>

#include "app/storage/file_fetch.h"
#include "userdata/exchange/bookmark_exchange.h"

class QFileDialog;

namespace pg {

class VXBackgroundTaskController;
class VXBusyView;
class VXStorageFileSelectViewController;
class VXStorageSpaceSelectViewController;
class VXViewController;

// One import or export, from the choice of a storage space to the alert with the result. Its pickers open over
// `root`, and the flow lasts as long as they do. The delegate hears of every outcome but a cancelled choice.
// "File sharing" is the desktop's file dialog, which starts in the folder last used for the format, else where the
// desktop keeps such files, else in the user's Documents; the program's own Documents is in its side bar. While files
// are read, written or sent, the flow is registered with `tasks`, so that closing the window lets it finish.
class PGDataExchangeFlowController : public QObject {
public:
    using Delegate = std::function<void(bool success)>;

    static void importDataWithRootViewController(VXViewController& root, VXCloudController& cloud,
                                                 VXBackgroundTaskController& tasks,
                                                 std::shared_ptr<PGDataExchangeController> format,
                                                 Delegate delegate = {});
    // What the user is told when files cannot be fetched from a storage space; empty when the picker says it itself.
    static QString downloadFailureText(const Error& error);

    static void exportObjectToCloud(std::vector<PGBookmarkDataModel> bookmarks, VXViewController& root,
                                    VXCloudController& cloud, VXBackgroundTaskController& tasks,
                                    PGBookmarkDataController& store, Delegate delegate = {});
    ~PGDataExchangeFlowController() override;

private:
    using Writer = std::function<ExchangeReport(const QString& path)>;

    PGDataExchangeFlowController(VXViewController& root, VXCloudController& cloud, VXBackgroundTaskController& tasks,
                                 std::shared_ptr<PGDataExchangeController> format, const char* titleKey,
                                 Delegate delegate);

    void showFilePicker(VXStorageSpaceType space);
    // Shows the format's files. It goes when it closes, and the folder of what was chosen is the next one's start.
    QFileDialog* fileDialog(const char* titleKey) const;
    void showFileDialog();
    void importFiles(const std::vector<VXStorageFileSelectRowModel>& files, VXStorageFileSelectViewController* picker);
    void importPaths(const QStringList& paths, std::function<void(bool busy)> showBusy);
    void askWhereToSave(Writer write);
    // `sharedPath` is where a file for file sharing goes; a cloud's file is sent instead.
    void exportTo(VXStorageSpaceType space, Writer write, const QString& sharedPath = {});
    void uploadToCloudWithFile(const QString& path, CloudClass cloudClass, const QString& spaceName);
    void createCloudFolder(CloudClass cloudClass, std::function<void()> then = {});
    // `folder` names where the file went, for the user.
    void finishExport(const QString& path, const Status& delivered, const char* activityKey, const QString& folder,
                      const QString& savedName = {});
    void finish(const ExchangeReport& report);
    void keepRunning(bool keep);

    VXViewController& rootViewController_;
    VXCloudController& cloud_;
    VXBackgroundTaskController& tasks_;
    QString taskKey_;                                                   // while registered
    std::shared_ptr<PGDataExchangeController> dataExchangeController_;  // shared with the worker
    Delegate delegate_;
    VXStorageSpaceSelectViewController* spaceSelectViewController_;
    QPointer<VXBusyView> busyView_;
    bool isOpeningFilePicker_ = false;  // while the cloud folder is being made
};

}  // namespace pg
