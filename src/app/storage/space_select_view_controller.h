#pragma once

#include <QPointer>
#include <set>
#include <vector>

#include "app/storage/error_policy.h"
#include "app/storage/space_type.h"
#include "base/result.h"
#include "foundation/settings_controller.h"
#include "ui/kit/view_controller.h"

namespace pg {

class VXCancelBusyView;
class VXCloudController;
class VXTableView;

struct StorageSpaceOptions {
    // "Import" when empty.
    QString controllerTitle = {};
    // The spaces on offer, in order; without any, all but `Specific`.
    std::vector<VXStorageSpaceType> spaceTypeSelectArray = {};
    StorageErrorPolicy errors = {};

    // For the spaces that the owner serves.
    QString exchangeServerName = {};
    QString specificString = {};
    std::function<bool(VXStorageSpaceType)> isLinkWithSpaceType = {};
    std::function<std::optional<QString>(VXStorageSpaceType)> accountNameWithSpaceType = {};
};

// The screen on which the user chooses where to export to or import from, and logs in and out. It reports a space only
// when that is ready for use, and never leaves by itself. Before either signal it cancels every cloud operation.
class VXStorageSpaceSelectViewController : public VXViewController {
    Q_OBJECT

public:
    VXStorageSpaceSelectViewController(VXCloudController& cloud, StorageSpaceOptions options);
    ~VXStorageSpaceSelectViewController() override;

    void handleBack() override;

signals:
    void spaceSelected(pg::VXStorageSpaceType type);
    void didCancel();

protected:
    void viewDidAppear() override;

private:
    struct VXSpaceRowModel {
        VXStorageSpaceType type;
        bool isLinked;  // it can be chosen at once
        QString accountName = {};
    };

    QString nameOf(VXStorageSpaceType type) const;
    QWidget* makeCell(const VXSpaceRowModel& row);
    void showAccount(VXStorageSpaceType type, const QString& accountName);

    void checkIsLink();
    bool isLinked(VXStorageSpaceType type) const;
    void loadAccountName(VXStorageSpaceType type, const std::function<void()>& whenAllLoaded);

    void rowTapped(VXStorageSpaceType type);
    bool checkAvailable(VXStorageSpaceType type);
    void logIn(VXStorageSpaceType type);
    void logOut(VXStorageSpaceType type);
    void decide(VXStorageSpaceType type);
    void stopCloudWork();

    void showBusyView(const QString& message = {});
    void hideBusyView();
    void showNotice(const QString& message);
    void showAlertWithError(const Error& error);

    VXCloudController& cloud_;
    StorageSpaceOptions options_;
    VXSettingsController settings_;
    std::vector<VXSpaceRowModel> rows_;
    std::set<VXStorageSpaceType> accountInfoTask_;  // the spaces whose account names are on their way
    VXTableView* table_;
    QPointer<VXCancelBusyView> busyView_;
};

}  // namespace pg
