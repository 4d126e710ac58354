#include "app/storage/space_type.h"

#include <array>

#include "foundation/strings.h"

namespace pg {
namespace {

using enum StorageSpace::Access;

// By number. The settings keys are stored data: their spelling stays.
constexpr std::array<StorageSpace, 11> kSpaces{{
    {"MLS_SystemContact", "contacts", Always},
    {"MLS_iTunes", "folder_open", Always},
    {"MLS_iCloud", "cloud_queue", Container, CloudClass::iCloud},
    {"MLS_Dropbox", "inventory_2", Account, CloudClass::Dropbox, "VSSSVCSettingKey_DropboxAccountName"},
    {"MLS_GoogleDrive", "add_to_drive", Account, CloudClass::GoogleDrive, "VSSSVCSettingKey_GoogleDriveccountName"},
    {"MLS_OneDrive", "cloud", Account, CloudClass::OneDrive, "VSSSVCSettingKey_OneDriveAccountName"},
    {"MLS_Huawei", "cloud", Account, {}, "VSSSVCSettingKey_HwaweiAccountName"},
    {"MLS_Baidu", "cloud", Account},
    {"MLS_Salesforce", "business", Owner, {}, "VSSSVCSettingKey_SalesforceAccountName"},
    {"MLS_ExchangeServer", "dns", Owner, {}, "VSSSVCSettingKey_ExchangeServerAccountName"},
    {"MLS_StorageSpecificTitle", "storage", Always},
}};

}  // namespace

QString StorageSpace::name() const {
    return strings::localizedFromTable(nameKey, "VXStorageSpaceSelectViewController");
}

VXStorageSpaceType knownSpaceType(VXStorageSpaceType type) {
    return static_cast<size_t>(type) < kSpaces.size() ? type : VXStorageSpaceType::SystemContact;
}

const StorageSpace& storageSpace(VXStorageSpaceType type) {
    return kSpaces[static_cast<size_t>(knownSpaceType(type))];
}

}  // namespace pg
