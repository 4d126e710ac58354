#pragma once

#include <QHash>
#include <QObject>
#include <functional>
#include <memory>
#include <vector>

#include "app/storage/space_type.h"
#include "base/result.h"

namespace pg {

class VXCloudController;

// The name by which a user knows a file: without its extension, and without the ".tar" of a compressed archive, so
// that "czech-cizi.tar.bz2" shows as "czech-cizi".
QString shownNameOfFile(const QString& path);

// A listed file.
struct VXStorageFileSelectRowModel {
    QString text = {};
    QString detailText = {};
    QString path = {};    // in its space; of the local copy once it has been downloaded
    QString fileID = {};  // Google Drive only
    qint64 size = 0;      // in bytes, where the listing gives it (Dropbox), else 0
};

struct StorageFileSection {
    QString title = {};
    std::vector<VXStorageFileSelectRowModel> rows = {};
};

// Which files to list.
struct StorageFileQuery {
    // Begins with "/". For file sharing it lies below the Documents folder, and may be empty.
    QString defaultRootFilePath = {};
    // Without the dot; one section each, in this order.
    QStringList extensionFileNames = {};
    QHash<QString, QString> sectionTitleDictionary = {};
    // The number of cards in a local card exchange file, when it is known.
    std::function<std::optional<qint64>(const QString& path)> cardCountFromFilePath = {};
};

// The files of one storage space. Every call has one outcome, which may come before the call returns. Destroying the
// fetch cancels what is under way.
class VXStorageFileFetch : public QObject {
public:
    template <typename T>
    using Done = std::function<void(Result<T>)>;

    // Null for a space that holds no files.
    static std::unique_ptr<VXStorageFileFetch> forSpace(VXStorageSpaceType type, VXCloudController& cloud);

    // Sections without a file are left out.
    virtual void fetchSectionModels(const StorageFileQuery& query, Done<std::vector<StorageFileSection>> done) = 0;
    virtual void deleteFileFromPath(const QString& path, Done<void> done) = 0;

    // Reports the path of a local file. The copy of a remote one lasts as long as the fetch.
    virtual void downloadFile(const VXStorageFileSelectRowModel& file, Done<QString> done,
                              std::function<void(double)> progress) = 0;
    virtual bool isRemote() const = 0;
    virtual void cancel() {}
};

}  // namespace pg
