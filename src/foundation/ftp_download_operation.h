#pragma once

#include <QString>
#include <optional>

#include "foundation/operation.h"

class QFile;

namespace pg {

// How a download ended. The user is shown the number.
enum class FTPError {
    None = 0,
    UnusableURL = 2,
    ReadFailed = 5,
    SizeUnknown = 6,
    ConnectionFailed = 7,
    EndedEarly = 8,
    Cancelled = 9,
    StoringFailed = 10,  // the file could not be written, moved or unpacked
};

class VXFTPDownloadOperation;

// Called on the download's thread; a delegate hops to the main thread itself, and must not wait for it.
class VXFTPDownloadDelegate {
public:
    virtual ~VXFTPDownloadDelegate() = default;

    virtual void downloadOperationWillStart(const VXFTPDownloadOperation&) {}
    virtual void downloadOperationDidStart(const VXFTPDownloadOperation&) {}
    // After each chunk, with the size that the file had before it.
    virtual void downloadOperationDidProgress(const VXFTPDownloadOperation&, qint64 /*downloadedSize*/,
                                              qint64 /*totalSize*/) {}
    virtual void downloadOperationDidStop(const VXFTPDownloadOperation&, FTPError) {}
};

// Downloads one file into the Documents folder; a ".zip" file is unpacked there. The partial file stays in the
// temporary folder after a failure or a cancellation, and the next download of that name goes on from its end.
class VXFTPDownloadOperation : public VXOperation {
public:
    // A URL without a scheme is taken as "ftp://"; without a user name the login is anonymous.
    explicit VXFTPDownloadOperation(QString serverPath, QString userName = {}, QString passWord = {});

    // Not owned. Once this returns, the old delegate is not being called and will not be. Any thread may call it.
    void setDelegate(VXFTPDownloadDelegate* delegate);

    // Before the download is queued.
    void setStallTimeout(std::chrono::seconds timeout) { stallTimeout_ = timeout; }

    const QString& serverPath() const { return serverPath_; }
    const QString& localPath() const { return localPath_; }

    // For the delegate, and for anyone once the download has finished.
    const QString& errorMessage() const { return errorMessage_; }  // a line a detail, after "ftp:" or "file:"

private:
    void main() override;
    FTPError download();
    bool append(QFile& partial, QByteArrayView chunk);
    FTPError deliver();
    FTPError stopWith(FTPError error, const QString& detail);

    template <typename... Arguments>
    void tell(void (VXFTPDownloadDelegate::*message)(const VXFTPDownloadOperation&, Arguments...),
              Arguments... arguments);

    const QString serverPath_;
    const QString userName_;
    const QString passWord_;
    const QString localFileName_;  // empty when the URL is unusable
    const QString localPath_;
    std::chrono::seconds stallTimeout_{30};

    std::optional<qint64> serverSize_;
    qint64 localSize_ = 0;
    QString errorMessage_;

    std::recursive_mutex delegateMutex_;
    VXFTPDownloadDelegate* delegate_ = nullptr;
};

}  // namespace pg
