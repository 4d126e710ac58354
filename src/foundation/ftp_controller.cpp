#include "foundation/ftp_controller.h"

namespace pg {

void VXFTPController::downloadWithURL(const QString& url, const QString& userName, const QString& passWord,
                                      VXFTPDownloadDelegate* delegate) {
    auto download = std::make_shared<VXFTPDownloadOperation>(url, userName, passWord);
    download->setDelegate(delegate);
    addOperation(std::move(download));
}

void VXFTPController::cancelOperationWithDownloadURL(const QString& url) {
    for (const auto& download : downloads()) {
        if (download->serverPath() != url) continue;
        download->setDelegate(nullptr);
        download->cancel();
    }
}

void VXFTPController::setAllOperationDelegateNil() {
    for (const auto& download : downloads()) download->setDelegate(nullptr);
}

std::vector<std::shared_ptr<VXFTPDownloadOperation>> VXFTPController::downloads() const {
    std::vector<std::shared_ptr<VXFTPDownloadOperation>> all;
    for (const auto& operation : queue_.operations())
        all.push_back(std::static_pointer_cast<VXFTPDownloadOperation>(operation));
    return all;
}

}  // namespace pg
