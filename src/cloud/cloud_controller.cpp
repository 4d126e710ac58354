#include "cloud/cloud_controller.h"

#include <QTimer>

#include "cloud/dropbox/dropbox.h"
#include "cloud/errors.h"
#include "cloud/google_drive/google_drive.h"
#include "cloud/icloud/icloud.h"
#include "cloud/onedrive/onedrive.h"
#include "cloud/operation.h"
#include "cloud/remote_path.h"
#include "platform/keychain.h"

namespace pg {
namespace {

using cloud::isItemPath;
using cloud::isValidPath;

constexpr char kDomain[] = "VXCloudController";

std::unique_ptr<VXCloud> makeBackend(CloudClass cloudClass, const CloudContext& context) {
    switch (cloudClass) {
        case CloudClass::Dropbox: return VXCloud_Dropbox::make(context);
        case CloudClass::GoogleDrive: return VXCloud_GoogleDrive::make(context);
        case CloudClass::iCloud: return VXCloud_iCloud::make(context);
        case CloudClass::OneDrive: return VXCloud_OneDrive::make(context);
    }
    return nullptr;
}

template <typename T>
Task<T> invalidArguments() {
    co_return parameterInvalidity(cloud::kOperationDomain);
}

}  // namespace

VXCloudController::VXCloudController(Keychain& keychain, QObject* parent) : QObject(parent), keychain_(keychain) {}

VXCloudController::~VXCloudController() = default;

void VXCloudController::setParameters(const QVariantMap& values) {
    for (const auto& [key, value] : values.asKeyValueRange()) setParameter(value, key);
}

VXCloud* VXCloudController::vxCloudForCloudClass(CloudClass cloudClass) {
    std::unique_ptr<VXCloud>& backend = cloudDictionary_[cloudClass];
    if (!backend)
        backend =
            makeBackend(cloudClass, {parameters_, keychain_, [this](const QUrl& url) { return handleOpenURL(url); }});
    return backend.get();
}

bool VXCloudController::isConfigured(CloudClass cloudClass) {
    return vxCloudForCloudClass(cloudClass) != nullptr;
}

bool VXCloudController::isReachable(CloudClass cloudClass) {
    const VXCloud* backend = vxCloudForCloudClass(cloudClass);
    return backend && backend->isReachable();
}

bool VXCloudController::isLinkedWithCloudClass(CloudClass cloudClass) {
    const VXCloud* backend = vxCloudForCloudClass(cloudClass);
    return backend && backend->isLinked();
}

void VXCloudController::whenAccountsRestored(QObject* receiver, std::function<void()> continuation) {
    bool hasAccounts = false;
    for (const CloudClass service : {CloudClass::Dropbox, CloudClass::GoogleDrive, CloudClass::OneDrive})
        hasAccounts |= isConfigured(service);
    if (!hasAccounts) return dispatch::toMain(receiver, std::move(continuation));

    const auto once = [waiting = std::make_shared<std::function<void()>>(std::move(continuation))](auto...) {
        if (*waiting) std::exchange(*waiting, nullptr)();
    };
    // The keychain answers in order, so any question asked now is answered after those of the backends.
    keychain_.read(kDomain, receiver, once);
    // A keychain that waits to be unlocked may never answer.
    QTimer::singleShot(parameters_.timeout(), receiver, [once] { once(); });
}

bool VXCloudController::handleOpenURL(const QUrl& url) {
    return std::ranges::any_of(cloudDictionary_,
                               [&](const auto& entry) { return entry.second && entry.second->handleOpenURL(url); });
}

template <typename T, typename Work>
Status VXCloudController::submit(CloudClass cloudClass, CloudRequest request, bool hasValidArguments,
                                 VXCloudDelegate<T> delegate, Work work) {
    VXCloud* backend = vxCloudForCloudClass(cloudClass);
    if (!backend) return fail(kDomain, VXCloudErrorParameterInvalidity, "The service has not been set up.");
    if (!backend->supports(request)) return fail(kDomain, VXCloudErrorOperationFailed, "The service cannot do that.");
    if (request == CloudRequest::Link || request == CloudRequest::Unlink) cancelLinkOperation();
    if (request != CloudRequest::Link && !backend->isLinked())
        return fail(kDomain, VXCloudErrorAuthResult, "No account is logged in.");

    const auto makeTask = [&](const CloudProgress& progress) {
        return hasValidArguments ? work(*backend, progress) : invalidArguments<T>();
    };
    operationQueue_.push_back(
        std::make_unique<CloudTaskOperation<T>>(cloudClass, request, std::move(delegate), makeTask));
    startNext();
    return {};
}

void VXCloudController::startNext() {
    dispatch::toMain(this, [this] {
        if (operationQueue_.empty()) return;
        operationQueue_.front()->start([this] {
            const std::unique_ptr<VXCloudOperation> finished = std::move(operationQueue_.front());
            operationQueue_.pop_front();
            startNext();
            finished->report();
        });
    });
}

void VXCloudController::cancelIf(const std::function<bool(const VXCloudOperation&)>& matches) {
    if (std::erase_if(operationQueue_, [&](const auto& operation) { return matches(*operation); }) > 0) startNext();
}

void VXCloudController::cancelAllOperations() {
    operationQueue_.clear();
}

void VXCloudController::cancelLinkOperation() {
    cancelIf([](const VXCloudOperation& operation) { return operation.request() == CloudRequest::Link; });
}

void VXCloudController::cancelOperationsOf(const QObject* receiver) {
    cancelIf([receiver](const VXCloudOperation& operation) { return operation.receiver() == receiver; });
}

Status VXCloudController::link(CloudClass cloudClass, VXCloudDelegate<void> delegate) {
    return submit(cloudClass, CloudRequest::Link, true, std::move(delegate),
                  [](VXCloud& backend, const CloudProgress&) { return backend.link(); });
}

Status VXCloudController::unlink(CloudClass cloudClass, VXCloudDelegate<void> delegate) {
    return submit(cloudClass, CloudRequest::Unlink, true, std::move(delegate),
                  [](VXCloud& backend, const CloudProgress&) { return backend.unlink(); });
}

Status VXCloudController::loadAccountInfo(CloudClass cloudClass, VXCloudDelegate<VXCloudAccountInfo> delegate) {
    return submit(cloudClass, CloudRequest::LoadAccountInfo, true, std::move(delegate),
                  [](VXCloud& backend, const CloudProgress&) { return backend.loadAccountInfo(); });
}

Status VXCloudController::createFolder(CloudClass cloudClass, const QString& path,
                                       VXCloudDelegate<VXCloudMetadata> delegate) {
    return submit(cloudClass, CloudRequest::CreateFolder, isValidPath(path), std::move(delegate),
                  [&](VXCloud& backend, const CloudProgress&) { return backend.createFolder(path); });
}

Status VXCloudController::loadMetadata(CloudClass cloudClass, const QString& path,
                                       VXCloudDelegate<VXCloudMetadata> delegate) {
    return submit(cloudClass, CloudRequest::LoadMetadata, isValidPath(path), std::move(delegate),
                  [&](VXCloud& backend, const CloudProgress&) { return backend.loadMetadata(path); });
}

Status VXCloudController::copyFrom(CloudClass cloudClass, const QString& fromPath, const QString& toPath,
                                   VXCloudDelegate<VXCloudPlacedItem> delegate) {
    return submit(cloudClass, CloudRequest::Copy, isItemPath(fromPath) && isItemPath(toPath), std::move(delegate),
                  [&](VXCloud& backend, const CloudProgress&) { return backend.copyFrom(fromPath, toPath); });
}

Status VXCloudController::moveFrom(CloudClass cloudClass, const QString& fromPath, const QString& toPath,
                                   VXCloudDelegate<VXCloudPlacedItem> delegate) {
    return submit(cloudClass, CloudRequest::Move, isItemPath(fromPath) && isItemPath(toPath), std::move(delegate),
                  [&](VXCloud& backend, const CloudProgress&) { return backend.moveFrom(fromPath, toPath); });
}

Status VXCloudController::deletePath(CloudClass cloudClass, const QString& path, VXCloudDelegate<QString> delegate) {
    return submit(cloudClass, CloudRequest::Delete, isItemPath(path), std::move(delegate),
                  [&](VXCloud& backend, const CloudProgress&) { return backend.deletePath(path); });
}

Status VXCloudController::sharedlinkFile(CloudClass cloudClass, const QString& path,
                                         VXCloudDelegate<QString> delegate) {
    return submit(cloudClass, CloudRequest::Sharedlink, isItemPath(path), std::move(delegate),
                  [&](VXCloud& backend, const CloudProgress&) { return backend.sharedlinkFile(path); });
}

Status VXCloudController::uploadFile(CloudClass cloudClass, const QString& fileName, const QString& toPath,
                                     const QString& fromPath, VXCloudDelegate<VXCloudPlacedItem> delegate) {
    const bool isName = !fileName.contains('/') && isItemPath('/' + fileName);
    return submit(cloudClass, CloudRequest::UploadFile, isName && isValidPath(toPath) && !fromPath.isEmpty(),
                  std::move(delegate), [&](VXCloud& backend, const CloudProgress& progress) {
                      return backend.uploadFile(fileName, toPath, fromPath, progress);
                  });
}

Status VXCloudController::loadFileFromPath(CloudClass cloudClass, const QString& path, const QString& fileID,
                                           const QString& intoPath, qint64 knownSize,
                                           VXCloudDelegate<QString> delegate) {
    return submit(cloudClass, CloudRequest::LoadFile, isItemPath(path) && !intoPath.isEmpty(), std::move(delegate),
                  [&](VXCloud& backend, const CloudProgress& progress) {
                      return backend.loadFile(path, fileID, intoPath, knownSize, progress);
                  });
}

Status VXCloudController::loadThumbnail(CloudClass cloudClass, const QString& path, VXCloudThumbnailSize size,
                                        const QString& intoPath, VXCloudDelegate<QString> delegate) {
    return submit(cloudClass, CloudRequest::LoadThumbnail, isItemPath(path) && !intoPath.isEmpty(), std::move(delegate),
                  [&](VXCloud& backend, const CloudProgress&) { return backend.loadThumbnail(path, size, intoPath); });
}

}  // namespace pg
