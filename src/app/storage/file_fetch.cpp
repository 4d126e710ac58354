/*
 * Lists, deletes and fetches files for the file picker, behind one interface for local file
 * sharing and for cloud storage. The local variant answers before the call returns, while the
 * cloud variant queues its work with the cloud controller and answers from callbacks. Both group
 * their files by extension through the same helper, so sections follow the query's order whatever
 * the source. Downloaded copies live in temporary folders that belong to the cloud fetch and go
 * when it is destroyed.
 */
#include "app/storage/file_fetch.h"

#include <QDir>
#include <QJsonArray>
#include <QTemporaryDir>
#include <list>

#include "cloud/cloud_controller.h"
#include "cloud/remote_path.h"
#include "foundation/files.h"
#include "foundation/path_controller.h"
#include "foundation/strings.h"
#include "platform/qt_error.h"

namespace pg {

QString shownNameOfFile(const QString& path) {
    // Only the last extension goes at this step, so "czech-cizi.tar.bz2" becomes "czech-cizi.tar"
    // and loses four more characters below. Earlier dots stay: "a.b.txt" shows as "a.b".
    const QString name = QFileInfo(path).completeBaseName();
    return name.endsWith(".tar", Qt::CaseInsensitive) ? name.chopped(4) : name;
}
namespace {

using File = VXStorageFileSelectRowModel;
using Sections = std::vector<StorageFileSection>;

constexpr char kCardExtension[] = "crxf";

// Calls `filesOfKind` once for each extension and keeps the groups that have files. An extension
// without an entry in the title dictionary gets an empty title.
template <typename FilesOfKind>
Sections sectionsFor(const StorageFileQuery& query, FilesOfKind filesOfKind) {
    Sections sections;
    for (const QString& extension : query.extensionFileNames) {
        // An empty extension would match the files that have no suffix at all.
        if (extension.isEmpty()) continue;
        if (std::vector<File> rows = filesOfKind(extension); !rows.empty())
            sections.push_back({query.sectionTitleDictionary.value(extension), std::move(rows)});
    }
    return sections;
}

// File sharing: the Documents folder.
class SharedFileFetch final : public VXStorageFileFetch {
public:
    void fetchSectionModels(const StorageFileQuery& query, Done<Sections> done) override {
        // The paths are joined as they are, which is why a root that is not empty has to begin
        // with a slash.
        const QDir folder(VXPathController::documentsDirectory() + query.defaultRootFilePath);
        done(sectionsFor(query, [&](const QString& extension) {
            std::vector<File> rows;
            for (const QFileInfo& file : folder.entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase)) {
                if (file.suffix() == extension) rows.push_back(rowFor(file, query));
            }
            return rows;
        }));
    }

    void deleteFileFromPath(const QString& path, Done<void> done) override { done(files::removeItemAtPath(path)); }
    // The file is already on this disk, so its own path is the answer and no progress is reported.
    void downloadFile(const File& file, Done<QString> done, std::function<void(double)>) override { done(file.path); }
    bool isRemote() const override { return false; }

private:
    static File rowFor(const QFileInfo& file, const StorageFileQuery& query) {
        File row{.text = shownNameOfFile(file.filePath()), .path = file.filePath()};
        // The part before an underscore is dropped only when there is exactly one, so "a_b_c"
        // keeps its name. Card files keep their full name and show a count instead, if the query
        // can supply one.
        if (file.suffix() != kCardExtension) {
            // "2024_words" shows as "words".
            if (row.text.count('_') == 1) row.text = row.text.section('_', 1);
        } else if (const auto cards =
                       query.cardCountFromFilePath ? query.cardCountFromFilePath(row.path) : std::nullopt) {
            row.detailText =
                QString::number(*cards) + strings::localizedFromTable("MLS_Entry", "VXStorageFileSelectViewController");
        }
        return row;
    }
};

class CloudFileFetch final : public VXStorageFileFetch {
public:
    CloudFileFetch(VXCloudController& cloud, CloudClass cloudClass) : cloud_(cloud), cloudClass_(cloudClass) {}
    // Operations are cancelled here, before the members are destroyed, so the download folders are
    // still there while work that writes to them is being stopped.
    ~CloudFileFetch() override { cancel(); }

    void fetchSectionModels(const StorageFileQuery& query, Done<Sections> done) override {
        // The query and the callback are captured by value, because the listing may arrive after
        // this call has returned.
        const auto listed = [query, done](const Result<VXCloudMetadata>& folder) {
            if (!folder) return done(fail(folder.error()));
            done(sectionsFor(query, [&](const QString& extension) { return filesIn(*folder, extension); }));
        };
        const QString path = query.defaultRootFilePath.isEmpty() ? "/" : query.defaultRootFilePath;
        reportRefusal(cloud_.loadMetadata(cloudClass_, path, {this, listed}), done);
    }

    void deleteFileFromPath(const QString& path, Done<void> done) override {
        const auto deleted = [done](const Result<QString>& outcome) { done(outcome.map([](const QString&) {})); };
        reportRefusal(cloud_.deletePath(cloudClass_, path, {this, deleted}), done);
    }

    // Each download has a private folder, so that files of one name do not meet.
    void downloadFile(const File& file, Done<QString> done, std::function<void(double)> progress) override {
        // Qt replaces the X's with characters that make the folder's name unique. The reference
        // stays valid while further downloads are added, since a std::list does not move its
        // elements.
        const QTemporaryDir& folder = downloads_.emplace_back(VXPathController::tempDirectory() + "/download-XXXXXX");
        if (!folder.isValid())
            return done(failure("VXStorageFileFetch", VXCloudErrorWriteFailed, folder.errorString()));
        const QString copy = folder.filePath(cloud::lastComponent(file.path));
        reportRefusal(
            cloud_.loadFileFromPath(cloudClass_, file.path, file.fileID, copy, file.size, {this, done, progress}),
            done);
    }

    bool isRemote() const override { return true; }
    void cancel() override { cloud_.cancelOperationsOf(this); }

private:
    // The status tells only whether the operation was accepted. A refusal is passed to `done`
    // here, so the caller still gets its outcome, while accepted work answers through its own
    // callback.
    template <typename T>
    static void reportRefusal(const Status& queued, const Done<T>& done) {
        if (!queued) done(fail(queued.error()));
    }

    static std::vector<File> filesIn(const VXCloudMetadata& folder, const QString& extension) {
        // Both arrays are matched to the contents by index, so the loop below must not filter or
        // sort before it has read them. A service that lacks an array yields an empty ID or a size
        // of 0, because reading past the end of a QJsonArray gives an undefined value.
        const QJsonArray driveItems = folder.rawData[VXCloud_GoogleDriveRawDataKey_FileList].toArray();
        // A Dropbox listing keeps its entries, in the order of the contents.
        const QJsonArray dropboxEntries = folder.rawData["entries"].toArray();
        std::vector<File> rows;
        for (qsizetype i = 0; i < folder.contents.size(); ++i) {
            const QFileInfo file(folder.contents[i]);
            // Case is ignored, so "Words.CRXF" is listed under "crxf".
            if (file.suffix().compare(extension, Qt::CaseInsensitive) != 0) continue;
            rows.push_back({.text = shownNameOfFile(folder.contents[i]),
                            .path = folder.contents[i],
                            .fileID = driveItems.at(i)["id"].toString(),
                            .size = dropboxEntries.at(i)["size"].toInteger()});
        }
        return rows;
    }

    VXCloudController& cloud_;
    CloudClass cloudClass_;
    std::list<QTemporaryDir> downloads_;
};

}  // namespace

std::unique_ptr<VXStorageFileFetch> VXStorageFileFetch::forSpace(VXStorageSpaceType type, VXCloudController& cloud) {
    if (type == VXStorageSpaceType::SystemContact || type == VXStorageSpaceType::iTunes)
        return std::make_unique<SharedFileFetch>();
    if (const std::optional<CloudClass> cloudClass = storageSpace(type).cloudClass)
        return std::make_unique<CloudFileFetch>(cloud, *cloudClass);
    // A space that is neither local nor backed by a cloud class has no fetch, so callers have to
    // check for null.
    return nullptr;
}

}  // namespace pg
