#include <QCoreApplication>

#include "cloud/cloud_controller.h"
#include "fuzz/targets/patches.h"
#include "fuzz/targets/target.h"
#include "platform/keychain.h"
#include "tests/support/cloud_server/cloud_server.h"

namespace pg::fuzz {
namespace {

// The first byte chooses the service; the rest patches its answers to a listing of two pages, and to a download.
class CloudAnswers : public Target {
public:
    CloudAnswers() {
        server_.actAsBrowser();
        cloud_.setParameters(server_.parameters());
        bool restored = false;
        cloud_.whenAccountsRestored(&server_, [&] { restored = true; });
        waitFor(restored);
        for (const CloudClass service : kServices) {
            for (const char* name : {"a", "b", "c", "d/e"}) server_.putFile(service, QString("/shelf/") + name, "text");
            ask<void>(&VXCloudController::link, service);
        }
    }

    std::vector<QByteArray> seeds() override {
        std::vector<QByteArray> seeds;
        for (char index = 0; index < std::ssize(kServices); ++index)
            for (const QByteArray& patches : patchSeeds()) seeds.push_back(index + patches);
        return seeds;
    }

    bool run(const QByteArray& input) override {
        if (input.isEmpty()) return false;
        const CloudClass service = kServices[static_cast<uchar>(input[0]) % std::size(kServices)];
        server_.tamper([patches = input.mid(1), number = 0](const QByteArray& body) mutable {
            return number < kAnswerCount ? patched(body, number++, kAnswerCount, patches) : body;
        });
        const bool listed = ask<VXCloudMetadata>(&VXCloudController::loadMetadata, service, QString("/shelf"));
        return ask<QString>(&VXCloudController::loadFileFromPath, service, QString("/shelf/a"), QString(),
                            path("copy")) &&
               listed;
    }

private:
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
