#include "app/storage/space_select_view_controller.h"

#include "cloud/cloud_controller.h"
#include "foundation/network_reachability_controller.h"
#include "foundation/strings.h"
#include "platform/bundle.h"
#include "platform/dispatch.h"
#include "platform/qt_error.h"
#include "ui/kit/alert_view.h"
#include "ui/kit/busy_view.h"
#include "ui/kit/button.h"
#include "ui/kit/table_view.h"
#include "ui/kit/theme.h"

namespace pg {
namespace {

using Access = StorageSpace::Access;
using Picker = VXStorageSpaceSelectViewController;

constexpr char kClassName[] = "VXStorageSpaceSelectViewController";
constexpr int kRowHeight = 56;

QString localized(const QString& key) {
    return strings::localizedFromTable(key, kClassName);
}

std::vector<VXStorageSpaceType> usualSpaces() {
    using enum VXStorageSpaceType;
    return {SystemContact, iTunes, iCloud, Dropbox, GoogleDrive, OneDrive, Huawei, Baidu, Salesforce, ExchangeServer};
}

}  // namespace

Picker::VXStorageSpaceSelectViewController(VXCloudController& cloud, StorageSpaceOptions options)
    : cloud_(cloud), options_(std::move(options)), table_(new VXTableView(VXTableView::Style::Grouped)) {
    if (options_.spaceTypeSelectArray.empty()) options_.spaceTypeSelectArray = usualSpaces();
    VXSectionModel section;
    for (const VXStorageSpaceType offered : options_.spaceTypeSelectArray) {
        const VXStorageSpaceType type = knownSpaceType(offered);
        rows_.push_back({type, storageSpace(type).access == Access::Always});
        section.rowModels.push_back({.text = nameOf(type)});
    }
    table_->setRowHeight(kRowHeight);
    table_->setCellFactory([this](const VXRowModel&, IndexPath path) { return makeCell(rows_[path.row]); });
    table_->setSections({section});
    connect(table_, &VXTableView::rowSelected, this, [this](IndexPath path) { rowTapped(rows_[path.row].type); });

    addNavigationBar(options_.controllerTitle.isEmpty() ? localized("MLS_Import") : options_.controllerTitle);
    addContent(table_);
}

Picker::~VXStorageSpaceSelectViewController() {
    cloud_.cancelOperationsOf(this);
}

QString Picker::nameOf(VXStorageSpaceType type) const {
    if (type == VXStorageSpaceType::Specific && !options_.specificString.isEmpty()) return options_.specificString;
    const QString name = storageSpace(type).name();
    if (type != VXStorageSpaceType::ExchangeServer || options_.exchangeServerName.isEmpty()) return name;
    return name + '(' + options_.exchangeServerName + ')';
}

QWidget* Picker::makeCell(const VXSpaceRowModel& row) {
    const StorageSpace& space = storageSpace(row.type);
    auto* cell = new VXTableViewCell(nameOf(row.type), row.accountName);
    cell->addIcon(space.icon);
    if (space.access != Access::Account) {
        cell->addAccessory(VXTableViewCell::Accessory::Disclosure);
        return cell;
    }
    VXButton* button = row.isLinked ? VXButton::withTitle(localized("MLS_LoginOut"), VXButton::Look::Tonal)
                                    : VXButton::withTitle(localized("MLS_LoginIn"), VXButton::Look::Filled);
    button->setObjectName(space.nameKey);
    button->setFont(theme::font(13, QFont::DemiBold));
    button->setMinimumWidth(84);
    button->setFixedHeight(34);
    connect(button, &VXButton::clicked, this, [this, row] {
        if (checkAvailable(row.type)) row.isLinked ? logOut(row.type) : logIn(row.type);
    });
    cell->addTrailingView(button);
    return cell;
}

// Brings the space's row up to date, and remembers the name for the next visit.
void Picker::showAccount(VXStorageSpaceType type, const QString& accountName) {
    if (const char* key = storageSpace(type).accountNameKey) settings_.setStringValue(accountName, key);
    for (VXSpaceRowModel& row : rows_) {
        if (row.type == type) row = {type, isLinked(type), accountName};
    }
    table_->reloadData();
}

void Picker::viewDidAppear() {
    showBusyView();
    cloud_.whenAccountsRestored(this, [this] { checkIsLink(); });
}

bool Picker::isLinked(VXStorageSpaceType type) const {
    const StorageSpace& space = storageSpace(type);
    if (space.cloudClass) return cloud_.isLinkedWithCloudClass(*space.cloudClass);
    if (space.access == Access::Owner) return options_.isLinkWithSpaceType && options_.isLinkWithSpaceType(type);
    return space.access == Access::Always;
}

void Picker::checkIsLink() {
    for (const VXSpaceRowModel& row : std::vector(rows_)) {
        const char* key = storageSpace(row.type).accountNameKey;
        const bool hasAccount = key && isLinked(row.type);
        const QString remembered = hasAccount ? settings_.stringValueWithKey(key).value_or("") : "";
        showAccount(row.type, remembered);
        if (hasAccount && remembered.isEmpty()) loadAccountName(row.type, [this] { hideBusyView(); });
    }
    if (accountInfoTask_.empty()) hideBusyView();
}

// A name that cannot be had is no reason for an alert.
void Picker::loadAccountName(VXStorageSpaceType type, const std::function<void()>& whenAllLoaded) {
    accountInfoTask_.insert(type);
    const auto loaded = [this, type, whenAllLoaded](const QString& name) {
        if (accountInfoTask_.erase(type) == 0) return;
        showAccount(type, name);
        if (accountInfoTask_.empty()) whenAllLoaded();
    };
    const auto loadedInfo = [loaded](const Result<VXCloudAccountInfo>& info) {
        loaded(info ? info->displayName : QString());
    };
    const std::optional<CloudClass> cloudClass = storageSpace(type).cloudClass;
    if (cloudClass && cloud_.loadAccountInfo(*cloudClass, {this, loadedInfo})) return;

    const bool ownerKnows = !cloudClass && options_.accountNameWithSpaceType;
    const QString name = ownerKnows ? options_.accountNameWithSpaceType(type).value_or("") : "";
    dispatch::toMain(this, [loaded, name] { loaded(name); });
}

void Picker::rowTapped(VXStorageSpaceType type) {
    if (!checkAvailable(type)) return;
    if (isLinked(type) || storageSpace(type).access == Access::Owner) return decide(type);
    logIn(type);
}

// Tells the user when the space cannot be used at all.
bool Picker::checkAvailable(VXStorageSpaceType type) {
    const StorageSpace& space = storageSpace(type);
    if (space.access == Access::Always) return true;
    if (space.access == Access::Container) {
        if (isLinked(type)) return true;
        showNotice(localized("MLS_Login_iCloudFail").arg(Bundle::kDisplayName));
        return false;
    }
    if (space.access == Access::Account && !(space.cloudClass && cloud_.isConfigured(*space.cloudClass))) {
        showNotice(localized("MLS_ServiceHasNoKey").arg(space.name()));
        return false;
    }
    if (space.cloudClass ? cloud_.isReachable(*space.cloudClass)
                         : VXNetworkReachabilityController::checkForInternetConnection())
        return true;
    showAlertWithError(failure(kClassName, VXCloudErrorNoNetwork, localized("MLS_ErrorNetworkReachableNone")).value());
    return false;
}

void Picker::logIn(VXStorageSpaceType type) {
    const auto linked = [this, type](const Status& status) {
        if (!status) {
            hideBusyView();
            if (status.error().code != VXCloudErrorLoginCanceled) showAlertWithError(status.error());
            return;
        }
        showBusyView();
        showAccount(type, "");
        loadAccountName(type, [this, type] { decide(type); });
    };
    showBusyView(localized("MLS_ContinueInBrowser"));
    if (const Status queued = cloud_.link(*storageSpace(type).cloudClass, {this, linked}); !queued) linked(queued);
}

void Picker::logOut(VXStorageSpaceType type) {
    const auto unlinked = [this, type](const Status& status) {
        if (!isLinked(type)) showAccount(type, "");
        if (!status) showAlertWithError(status.error());
    };
    if (const Status queued = cloud_.unlink(*storageSpace(type).cloudClass, {this, unlinked}); !queued)
        unlinked(queued);
}

void Picker::stopCloudWork() {
    accountInfoTask_.clear();
    cloud_.cancelAllOperations();
    hideBusyView();
}

void Picker::decide(VXStorageSpaceType type) {
    stopCloudWork();
    emit spaceSelected(type);
}

void Picker::handleBack() {
    stopCloudWork();
    emit didCancel();
}

void Picker::showBusyView(const QString& message) {
    if (busyView_) return busyView_->setMessage(message);
    busyView_ = new VXCancelBusyView(this, message);
    connect(busyView_, &VXCancelBusyView::cancelled, this, &Picker::stopCloudWork);
}

void Picker::hideBusyView() {
    if (busyView_) std::exchange(busyView_, nullptr)->dismiss();
}

void Picker::showNotice(const QString& message) {
    VXAlertView::showWithMessage(this, {}, message);
}

void Picker::showAlertWithError(const Error& error) {
    if (!options_.errors.shows(error)) return;
    auto* alert = new VXAlertView(this, {}, options_.errors.messageOr(error, alertMessage(error)));
    alert->addAction(strings::localized("MLS_OK"), VXAlertView::Role::Default);
    alert->present();
}

}  // namespace pg
