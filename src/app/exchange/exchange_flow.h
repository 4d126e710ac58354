#pragma once

#include <QPointer>
#include <memory>

#include "app/storage/file_fetch.h"
#include "userdata/exchange/bookmark_exchange.h"

namespace pg {

class VXBusyView;
class VXStorageFileSelectViewController;
class VXStorageSpaceSelectViewController;
class VXViewController;

// One import or export, from the choice of a storage space to the alert with the result. Its pickers open over
// `root`, and the flow lasts as long as they do. The delegate hears of every outcome but a cancelled choice.
class PGDataExchangeFlowController : public QObject {
public:
    using Delegate = std::function<void(bool success)>;

    static void importDataWithRootViewController(VXViewController& root, VXCloudController& cloud,
                                                 std::shared_ptr<PGDataExchangeController> format,
                                                 Delegate delegate = {});
    static void exportObjectToCloud(std::vector<PGBookmarkDataModel> bookmarks, VXViewController& root,
                                    VXCloudController& cloud, PGBookmarkDataController& store, Delegate delegate = {});

private:
    PGDataExchangeFlowController(VXViewController& root, VXCloudController& cloud,
                                 std::shared_ptr<PGDataExchangeController> format, const char* titleKey,
                                 Delegate delegate);

    void showFilePicker(VXStorageSpaceType space);
    void importFiles(const std::vector<VXStorageFielSelectRowModel>& files, VXStorageFileSelectViewController* picker);
    void exportTo(VXStorageSpaceType space, std::function<ExchangeReport(const QString& path)> write);
    void uploadToCloudWithFile(const QString& path, CloudClass cloudClass, const QString& spaceName);
    void createCloudFolder(CloudClass cloudClass, std::function<void()> then = {});
    // `folder` names where the file went, for the user.
    void finishExport(const QString& path, const Status& delivered, const char* activityKey, const QString& folder);
    void finish(const ExchangeReport& report);

    VXViewController& rootViewController_;
    VXCloudController& cloud_;
    std::shared_ptr<PGDataExchangeController> dataExchangeController_;  // shared with the worker
    Delegate delegate_;
    VXStorageSpaceSelectViewController* spaceSelectViewController_;
    QPointer<VXBusyView> busyView_;
    bool isOpeningFilePicker_ = false;  // while the cloud folder is being made
};

}  // namespace pg
