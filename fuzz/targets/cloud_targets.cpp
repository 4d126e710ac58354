#include <QCoreApplication>

#include "cloud/cloud_controller.h"
#include "fuzz/targets/patches.h"
#include "fuzz/targets/target.h"
#include "platform/keychain.h"
#include "tests/support/cloud_server/cloud_server.h"
#include "tests/support/dictionary_files/imported_files.h"

namespace pg::fuzz {
namespace {

// The first byte chooses the service and an errand; the rest patches the first answers to that errand.
class CloudAnswers : public Target {
public:
    CloudAnswers() {
        server_.actAsBrowser();
        cloud_.setParameters(server_.parameters());
        bool restored = false;
        cloud_.whenAccountsRestored(&server_, [&] { restored = true; });
        waitFor(restored);
        test::writeBytes(path("upload"), "words to send");
    }

    std::vector<QByteArray> seeds() override {
        std::vector<QByteArray> seeds;
        for (char errand = 0; errand < kErrandCount; ++errand)
            for (char index = 0; index < std::ssize(kServices); ++index)
                for (const QByteArray& patches : patchSeeds())
                    seeds.push_back(static_cast<char>(errand * std::ssize(kServices) + index) + patches);
        return seeds;
    }

    bool run(const QByteArray& input) override {
        if (input.isEmpty()) return false;
        const int choice = static_cast<uchar>(input[0]);
        const CloudClass service = kServices[choice % std::size(kServices)];
        server_.tamper({});
        // An errand cut short by a damaged answer may have left a file elsewhere.
        const QStringList shelf = server_.names(service, "/shelf");
        for (const QString name : {"a", "b", "c", "d"})
            if (!shelf.contains(name)) server_.putFile(service, "/shelf/" + name + (name == "d" ? "/e" : ""), "text");
        if (!cloud_.isLinkedWithCloudClass(service)) ask<void>(&VXCloudController::link, service);
        server_.tamper([patches = input.mid(1), number = 0](const QByteArray& body) mutable {
            return number < kAnswerCount ? patched(body, number++, kAnswerCount, patches) : body;
        });
        return runErrand(static_cast<Errand>(choice / std::size(kServices) % kErrandCount), service);
    }

private:
    // Each leaves the files as they were, when the answers are sound.
    enum Errand { kListAndLoad, kAccount, kFolder, kCopy, kMove, kLinkAndThumbnail, kUpload, kRefresh, kErrandCount };

    // Both requests are made, the second after the first.
    static bool both(bool first, const std::function<bool()>& second) { return second() && first; }

    bool runErrand(Errand errand, CloudClass service) {
        using Cloud = VXCloudController;
        const QString a = "/shelf/a";
        const auto remove = [=, this](const QString& path) { return ask<QString>(&Cloud::deletePath, service, path); };
        switch (errand) {
            case kListAndLoad:
                return both(ask<VXCloudMetadata>(&Cloud::loadMetadata, service, QString("/shelf")), [&] {
                    return ask<QString>(&Cloud::loadFileFromPath, service, a, QString(), path("copy"), qint64{0});
                });
            case kAccount: return ask<VXCloudAccountInfo>(&Cloud::loadAccountInfo, service);
            case kFolder:
                return both(ask<VXCloudMetadata>(&Cloud::createFolder, service, QString("/shelf/new")),
                            [&] { return remove("/shelf/new"); });
            case kCopy:
                return both(ask<VXCloudPlacedItem>(&Cloud::copyFrom, service, a, QString("/shelf/copied")),
                            [&] { return remove("/shelf/copied"); });
            case kMove:
                return both(ask<VXCloudPlacedItem>(&Cloud::moveFrom, service, a, QString("/moved")),
                            [&] { return ask<VXCloudPlacedItem>(&Cloud::moveFrom, service, QString("/moved"), a); });
            case kLinkAndThumbnail:
                return both(ask<QString>(&Cloud::sharedlinkFile, service, a), [&] {
                    return ask<QString>(&Cloud::loadThumbnail, service, a, VXCloudThumbnailSize::Small,
                                        path("thumbnail"));
                });
            case kUpload:
                return both(ask<VXCloudPlacedItem>(&Cloud::uploadFile, service, QString("sent"), QString("/shelf"),
                                                   path("upload")),
                            [&] { return remove("/shelf/sent"); });
            default:
                server_.expireTokens();
                return ask<VXCloudMetadata>(&Cloud::loadMetadata, service, QString("/shelf"));
        }
    }

    static constexpr CloudClass kServices[] = {CloudClass::Dropbox, CloudClass::GoogleDrive, CloudClass::OneDrive};
    static constexpr int kAnswerCount = 8;

    static void waitFor(const bool& done) {
        while (!done) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    template <typename T, typename Request, typename... Arguments>
    bool ask(Request request, const Arguments&... arguments) {
        bool done = false;
        bool succeeded = false;
        QObject asker;
        const auto finish = [&](const Result<T>& result) {
            done = true;
            succeeded = result.has_value();
        };
        if ((cloud_.*request)(arguments..., VXCloudDelegate<T>{&asker, finish})) waitFor(done);
        return succeeded;
    }

    test::CloudServer server_;
    Keychain keychain_{Keychain::Storage::Memory};
    VXCloudController cloud_{keychain_};
};

}  // namespace

Targets cloudTargets() {
    return {{"cloud", maker<CloudAnswers>()}};
}

}  // namespace pg::fuzz
