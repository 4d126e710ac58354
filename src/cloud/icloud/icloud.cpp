/*
 * Serves file operations from a local folder that is synced with iCloud, without making requests
 * itself. Disk work is handed to a worker, by askContainer for single questions and by copy for
 * file contents, and the task waits for the answer or for a timeout. Work that has begun cannot be
 * interrupted, so it owns what it uses.
 */
#include "cloud/icloud/icloud.h"

#include <QTimer>

#include "cloud/errors.h"
#include "cloud/remote_path.h"

namespace pg {

using cloud::Container;
using cloud::FileCopy;

std::unique_ptr<VXCloud> VXCloud_iCloud::make(const CloudContext& context) {
    const QStringList folders = context.parameters.value(kiCloudContainers).toStringList();
    const auto isThere = [](const QString& folder) { return Container(folder).isAvailable(); };
    // The empty list needs its own test: all_of is true for it, and first() needs an element. All
    // folders must be there, though only the first is used.
    if (folders.isEmpty() || !std::ranges::all_of(folders, isThere)) return nullptr;
    return std::make_unique<VXCloud_iCloud>(context.parameters, Container(folders.first()));
}

bool VXCloud_iCloud::supports(CloudRequest request) const {
    using enum CloudRequest;
    return request == CreateFolder || request == Delete || request == LoadFile || request == LoadMetadata ||
           request == UploadFile;
}

// The folder may lie on a network, so its disk can be as silent as any service. `work` may outlive the task.
template <typename T>
Task<T> VXCloud_iCloud::onWorker(std::function<Result<T>()> work) const {
    // Both the timer and the worker can answer. The timer lives in the coroutine's frame, so it is
    // gone once the task ends.
    Answer<Result<T>> outcome;
    const auto give = outcome.giver();
    QTimer silence;
    silence.callOnTimeout([give] { give(cloud::timedOut()); });
    silence.start(parameters_.timeout());
    dispatch::inBackground(&silence, std::move(work), give);
    co_return co_await outcome;
}

template <typename T>
Task<T> VXCloud_iCloud::askContainer(Result<T> (Container::*question)(const QString&) const,
                                     const QString& path) const {
    // bind_front copies the container and the path, so the work refers neither to this object nor
    // to the caller's string.
    return onWorker<T>(std::bind_front(question, container_, path));
}

// A block at a time, so that a cancel takes effect at once and a long copy is not taken for silence.
Task<void> VXCloud_iCloud::copy(QString source, QString destination, FileCopy::Existing existing) const {
    // Both functions share the copy. If the task ends while a block is being written, the worker's
    // share keeps the files open until it is done, and the last owner to go removes the unfinished
    // file.
    const auto file = std::make_shared<FileCopy>(source, destination, existing);
    const std::function<Result<bool>()> copyBlock = [file] { return file->copyBlock(); };
    const std::function<Status()> place = [file] { return file->place(); };
    // Each block gets a full timeout of its own. A failure leaves through co_await, so place runs
    // only after the end was reached.
    for (bool more = true; more;) more = co_await onWorker(copyBlock);
    co_await onWorker(place);
    co_return Status();
}

Task<VXCloudMetadata> VXCloud_iCloud::createFolder(QString path) {
    return askContainer(&Container::createFolder, path);
}

Task<VXCloudMetadata> VXCloud_iCloud::loadMetadata(QString path) {
    return askContainer(&Container::metadata, path);
}

Task<QString> VXCloud_iCloud::deletePath(QString path) {
    co_await askContainer(&Container::remove, path);
    co_return path;
}

Task<QString> VXCloud_iCloud::loadFile(QString path, QString /*fileID*/, QString intoPath, qint64 /*knownSize*/,
                                       CloudProgress) {
    // Fails for a folder or for a file whose data is not here yet, before anything at intoPath is
    // touched.
    const QString source = co_await askContainer(&Container::localFile, path);
    co_await copy(source, intoPath, FileCopy::Existing::Replace);
    co_return intoPath;
}

Task<VXCloudPlacedItem> VXCloud_iCloud::uploadFile(QString fileName, QString toPath, QString fromPath, CloudProgress) {
    const QString path = cloud::childPath(toPath, fileName);
    const QString destination = co_await askContainer(&Container::localPath, path);
    // An existing file is kept and the upload fails.
    co_await copy(fromPath, destination, FileCopy::Existing::Keep);
    // Read back from the disk, so size and date are those of the placed file.
    const VXCloudMetadata record = co_await loadMetadata(path);
    co_return VXCloudPlacedItem{path, record};
}

}  // namespace pg
