#pragma once

#include <QString>
#include <optional>

#include "cloud/records.h"

namespace pg {

// A place that files are exported to or imported from. The numbers are fixed.
enum class VXStorageSpaceType {
    SystemContact = 0,
    iTunes = 1,  // file sharing: the Documents folder
    iCloud = 2,
    Dropbox = 3,
    GoogleDrive = 4,
    OneDrive = 5,
    Huawei = 6,  // these two have no backend
    Baidu = 7,
    Salesforce = 8,  // these three are served by the picker's owner
    ExchangeServer = 9,
    Specific = 10,
};

struct StorageSpace {
    enum class Access {
        Always,     // needs neither an account nor a network
        Container,  // ready when its folder is there
        Account,    // has a button to log in and out
        Owner,      // the picker's owner looks after the account
    };

    const char* nameKey;
    const char* icon;
    Access access;
    std::optional<CloudClass> cloudClass = {};
    // The setting that remembers the account's display name.
    const char* accountNameKey = nullptr;

    QString name() const;
};

// A number that names no space counts as the first.
VXStorageSpaceType knownSpaceType(VXStorageSpaceType type);
const StorageSpace& storageSpace(VXStorageSpaceType type);

}  // namespace pg
