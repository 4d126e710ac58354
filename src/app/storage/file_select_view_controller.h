#pragma once

#include <QPointer>

#include "app/storage/error_policy.h"
#include "app/storage/file_fetch.h"
#include "ui/kit/section_controller.h"
#include "ui/kit/view_controller.h"

namespace pg {

class VXCancelBusyView;
class VXStorageFileSelectNavigationBarView;
class VXTableView;

struct StorageFileOptions {
    VXStorageSpaceType spaceType = VXStorageSpaceType::iTunes;
    StorageFileQuery query = {};
    QString controllerTitle = {};
    QString headerTitleLabelText = {};
    bool multiSelection = false;
    // Picked cloud files are downloaded, and reported with the paths of their local copies.
    bool autoDownload = false;
    bool hiddenBackButton = false;
    StorageErrorPolicy errors = {};
    // May change the texts of each listed row.
    std::function<void(VXStorageFileSelectRowModel&)> updateRowModel = {};
};

// The screen on which the user picks files of one storage space, or deletes them. It lists anew on each appearance.
class VXStorageFileSelectViewController : public VXViewController {
    Q_OBJECT

public:
    VXStorageFileSelectViewController(VXCloudController& cloud, StorageFileOptions options);
    ~VXStorageFileSelectViewController() override;

    // The owner may keep the window covered while it works on the reported files. Showing twice shows one view.
    void showCancelBusyView(bool show, bool showButton = false);
    void fetchSpaceFileListAndReloadTable();
    // Removes the reported local files: downloaded copies, or in file sharing the files themselves.
    void deleteAllLocalSelectFile();

    void handleBack() override;

signals:
    // In the order of picking; perhaps none. After downloads, it is sent only when all have succeeded, the busy view is
    // still up, and the copies last until the picker goes. The picker stays on screen.
    void didSelectedFileArray(const std::vector<pg::VXStorageFileSelectRowModel>& files);
    // The user went back, or closed an error alert. With nothing connected, the picker leaves by itself.
    void didCancel();
    // The user pressed Cancel on a busy view that the owner showed.
    void didDismissBusyView();
    // The window is covered while files are listed or downloaded, and uncovered again.
    void busyChanged(bool busy);

protected:
    void viewWillAppear() override;

private:
    void showListing(Result<std::vector<StorageFileSection>> listing);
    void reloadTable();
    QWidget* makeCell(IndexPath path);
    const VXStorageFileSelectRowModel& fileAt(IndexPath path) const;

    void setEditing(bool editing);
    void pick(IndexPath path);
    void deleteFile(IndexPath path);
    void sendFileResult();
    void downloadAll(std::vector<VXStorageFileSelectRowModel> files);
    void report(std::vector<VXStorageFileSelectRowModel> files);

    void beginWaiting(std::function<void()> afterCancel = {});
    void responseForError(const Error& error);
    void showAlertWithError(const Error& error);
    QString messageForNoFiles() const;
    bool tellOwnerOfCancel();

    StorageFileOptions options_;
    std::unique_ptr<VXStorageFileFetch> fetch_;
    std::vector<StorageFileSection> sections_;
    std::vector<IndexPath> selection_;  // in the order of picking
    QStringList reportedLocalFiles_;
    bool editing_ = false;
    VXStorageFileSelectNavigationBarView* bar_;
    VXTableView* table_;
    QPointer<VXCancelBusyView> busyView_;
    std::function<void()> onBusyCancel_;  // set while the wait is the picker's own
};

}  // namespace pg
