#pragma once

#include "cloud/backend.h"
#include "cloud/icloud/container.h"

namespace pg {

// iCloud, by way of a local folder that something else keeps in step with it. It has no account of its own: it is
// linked while the folder is there. It has only the five requests that every backend has, and tells no progress.
class VXCloud_iCloud final : public VXCloud {
public:
    // Null unless containers are configured and all are there.
    static std::unique_ptr<VXCloud> make(const CloudContext& context);
    VXCloud_iCloud(const CloudParameters& parameters, cloud::Container container)
        : parameters_(parameters), container_(std::move(container)) {}

    bool supports(CloudRequest request) const override;
    bool isLinked() const override { return container_.isAvailable(); }

    Task<VXCloudMetadata> createFolder(QString path) override;
    Task<VXCloudMetadata> loadMetadata(QString path) override;
    Task<QString> deletePath(QString path) override;
    Task<QString> loadFile(QString path, QString fileID, QString intoPath, qint64 knownSize,
                           CloudProgress progress) override;
    Task<VXCloudPlacedItem> uploadFile(QString fileName, QString toPath, QString fromPath,
                                       CloudProgress progress) override;

private:
    template <typename T>
    Task<T> onWorker(std::function<Result<T>()> work) const;
    template <typename T>
    Task<T> askContainer(Result<T> (cloud::Container::*question)(const QString&) const, const QString& path) const;
    Task<void> copy(QString source, QString destination, cloud::FileCopy::Existing existing) const;

    const CloudParameters& parameters_;
    cloud::Container container_;
};

}  // namespace pg
