#pragma once

#include <QObject>
#include <deque>
#include <functional>
#include <map>
#include <memory>

#include "base/result.h"
#include "cloud/parameters.h"
#include "cloud/records.h"

namespace pg {

class Keychain;
class VXCloud;
class VXCloudOperation;
enum class CloudRequest;

// Who hears of a request: `{this, [this](Result<QString> link) { ... }}`. Nothing is called once `receiver` is gone.
template <typename T>
struct VXCloudDelegate {
    QObject* receiver;
    std::function<void(Result<T>)> done;
    // From 0 to 1, for the transfers of Dropbox and Google Drive.
    std::function<void(double)> progress = {};
};

// The one door to cloud storage, for the main thread. Requests of all backends run one at a time, in the order in which
// they were made, and never block. Remote paths are absolute: "/Polyglossarium/words.vxbm".
//
// A request that is refused (the service has no keys, no account is linked, the backend lacks the request) answers the
// reason and its delegate hears nothing. Any other has exactly one outcome, which comes later through the event loop,
// unless it is cancelled first. A service that stays silent is a failure.
class VXCloudController : public QObject {
    Q_OBJECT

public:
    // The keychain holds the accounts, and must outlive the controller.
    explicit VXCloudController(Keychain& keychain, QObject* parent = nullptr);
    ~VXCloudController() override;

    // See parameters.h. A backend is made when it is first needed and has its keys, and reads them then.
    void setParameter(const QVariant& value, const QString& key) { parameters_.set(value, key); }
    void setParameters(const QVariantMap& values);

    // Whether the service has the keys that it needs.
    bool isConfigured(CloudClass cloudClass);
    // Whether this machine has a network that leads to the service.
    bool isReachable(CloudClass cloudClass);
    // The accounts of an earlier run count as linked once the keychain has answered; this waits for that.
    void whenAccountsRestored(QObject* receiver, std::function<void()> continuation);
    bool isLinkedWithCloudClass(CloudClass cloudClass);

    // Signs in through the system's browser. Linking and unlinking first cancel a sign-in that is still waiting.
    [[nodiscard]] Status link(CloudClass cloudClass, VXCloudDelegate<void> delegate);
    [[nodiscard]] Status unlink(CloudClass cloudClass, VXCloudDelegate<void> delegate);
    [[nodiscard]] Status loadAccountInfo(CloudClass cloudClass, VXCloudDelegate<VXCloudAccountInfo> delegate);
    // Offers a redirect to the waiting sign-in; true when it was taken.
    bool handleOpenURL(const QUrl& url);

    // A folder that exists is VXCloudErrorAlreadyExists, except on iCloud, where it is success.
    [[nodiscard]] Status createFolder(CloudClass cloudClass, const QString& path,
                                      VXCloudDelegate<VXCloudMetadata> delegate);
    // Describes a folder with all of its contents.
    [[nodiscard]] Status loadMetadata(CloudClass cloudClass, const QString& path,
                                      VXCloudDelegate<VXCloudMetadata> delegate);
    // Both destinations include the new name.
    [[nodiscard]] Status copyFrom(CloudClass cloudClass, const QString& fromPath, const QString& toPath,
                                  VXCloudDelegate<VXCloudPlacedItem> delegate);
    [[nodiscard]] Status moveFrom(CloudClass cloudClass, const QString& fromPath, const QString& toPath,
                                  VXCloudDelegate<VXCloudPlacedItem> delegate);
    // Reports the deleted path.
    [[nodiscard]] Status deletePath(CloudClass cloudClass, const QString& path, VXCloudDelegate<QString> delegate);
    // Reports a link through which anyone may read the file.
    [[nodiscard]] Status sharedlinkFile(CloudClass cloudClass, const QString& path, VXCloudDelegate<QString> delegate);

    // Sends the local file `fromPath` into the remote folder `toPath`. A name that is taken is
    // VXCloudErrorAlreadyExists on Dropbox and iCloud; Google Drive keeps both files, and OneDrive the new one.
    [[nodiscard]] Status uploadFile(CloudClass cloudClass, const QString& fileName, const QString& toPath,
                                    const QString& fromPath, VXCloudDelegate<VXCloudPlacedItem> delegate);
    // Reports `intoPath`, which changes only when the file has come whole. Google Drive goes by `fileID`, if one is
    // given. `knownSize`, the size in bytes that a listing gave, or 0, spares Dropbox a question about the file.
    [[nodiscard]] Status loadFileFromPath(CloudClass cloudClass, const QString& path, const QString& fileID,
                                          const QString& intoPath, qint64 knownSize, VXCloudDelegate<QString> delegate);
    // Reports `intoPath`; OneDrive writes no file and reports the picture's URL.
    [[nodiscard]] Status loadThumbnail(CloudClass cloudClass, const QString& path, VXCloudThumbnailSize size,
                                       const QString& intoPath, VXCloudDelegate<QString> delegate);

    // The queue is free of them when these return, and their delegates hear nothing more.
    void cancelAllOperations();
    void cancelLinkOperation();
    void cancelOperationsOf(const QObject* receiver);

    // Running and waiting.
    int operationCount() const { return static_cast<int>(operationQueue_.size()); }

private:
    VXCloud* vxCloudForCloudClass(CloudClass cloudClass);
    template <typename T, typename Work>
    Status submit(CloudClass cloudClass, CloudRequest request, bool hasValidArguments, VXCloudDelegate<T> delegate,
                  Work work);
    void cancelIf(const std::function<bool(const VXCloudOperation&)>& matches);
    void startNext();

    Keychain& keychain_;
    CloudParameters parameters_;
    std::map<CloudClass, std::unique_ptr<VXCloud>> cloudDictionary_;
    std::deque<std::unique_ptr<VXCloudOperation>> operationQueue_;
};

}  // namespace pg
