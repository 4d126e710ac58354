#pragma once

#include "foundation/ftp_download_operation.h"
#include "platform/operation_queue.h"

namespace pg {

// The queue of package downloads, which run one at a time. Any thread may call it.
class VXFTPController {
public:
    // Cancels all downloads, without telling their delegates.
    ~VXFTPController() { setAllOperationDelegateNil(); }

    void downloadWithURL(const QString& url, const QString& userName, const QString& passWord,
                         VXFTPDownloadDelegate* delegate);
    void addOperation(std::shared_ptr<VXFTPDownloadOperation> download) { queue_.addOperation(std::move(download)); }

    // The delegates of these downloads hear nothing more; their partial files stay.
    void cancelOperationWithDownloadURL(const QString& url);

    void cancelAllOperations() { queue_.cancelAllOperations(); }
    void setAllOperationDelegateNil();
    int currentOperationCount() const { return queue_.operationCount(); }

private:
    std::vector<std::shared_ptr<VXFTPDownloadOperation>> downloads() const;

    OperationQueue queue_;
};

}  // namespace pg
