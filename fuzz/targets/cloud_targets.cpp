/*
 * Drives the cloud controller through whole errands against a test server whose answers are
 * damaged or misleading. For each input the files and the link are first put right with sound
 * answers, then the tampering is set, and then the errand's requests run one after another, each
 * waited for in a local event loop. The controller and the servers last from run to run, so a run
 * begins by clearing what the one before it left. It reports whether the errand succeeded; a token
 * sent to the second server or an overlong reason aborts the process.
 */
#include <QCoreApplication>
#include <QJsonArray>

#include "cloud/cloud_controller.h"
#include "cloud/parameters.h"
#include "fuzz/targets/patches.h"
#include "fuzz/targets/target.h"
#include "platform/keychain.h"
#include "tests/support/cloud_server/cloud_server.h"
#include "tests/support/cloud_server/http_server.h"
#include "tests/support/dictionary_files/imported_files.h"

namespace pg::fuzz {
namespace {

// The first byte chooses the service and an errand. For the patching target, the rest patches the first answers to
// that errand; for the hostile one, the second byte chooses how every answer misleads, if at all: a listing that never
// ends, with one cursor or ever new ones, a refusal with a huge body, or addresses that lead to another host, which
// must never be sent the access token.
class CloudAnswers : public Target {
public:
    explicit CloudAnswers(bool isHostile = false) : isHostile_(isHostile) {
        elsewhere_.conductFor = [](test::Request& request) {
            if (request.headers.value("authorization").startsWith("Bearer")) std::abort();  // a leaked token
            return test::HttpServer::Conduct::Sound;
        };
        // A plain success with an empty JSON object, so that a client led here goes on to its next
        // step instead of stopping at a failed request.
        elsewhere_.answer = [](const test::Request&) { return test::Response{200, "{}"}; };
        server_.actAsBrowser();
        cloud_.setParameters(server_.parameters());
        // A copy that never advances, or a listing without end, is given up after a few seconds, not half a minute.
        if (isHostile_) cloud_.setParameter(3000, kCloudTimeoutMilliseconds);
        // The callback writes to this local, so the constructor has to wait for it before it
        // returns. No run starts while the accounts are still being restored.
        bool restored = false;
        cloud_.whenAccountsRestored(&server_, [&] { restored = true; });
        waitFor(restored);
        test::writeBytes(path("upload"), "words to send");
    }

    // The first byte is the errand times three plus the service, which run() takes apart again.
    // kFolder (2) on OneDrive (2) gives 8: 8 % 3 is 2, and 8 / 3 % 8 is 2. The 24 pairs are the
    // bytes 0 to 23.
    std::vector<QByteArray> seeds() override {
        std::vector<QByteArray> seeds;
        for (char errand = 0; errand < kErrandCount; ++errand)
            for (char index = 0; index < std::ssize(kServices); ++index)
                for (const QByteArray& rest : isHostile_ ? kHostileSeeds : patchSeeds())
                    seeds.push_back(static_cast<char>(errand * std::ssize(kServices) + index) + rest);
        return seeds;
    }

    bool run(const QByteArray& input) override {
        if (input.isEmpty()) return false;
        const int choice = static_cast<uchar>(input[0]);
        const CloudClass service = kServices[choice % std::size(kServices)];
        // The patches of the last run are still in place here. They have to go first, or the
        // linking below could get damaged answers.
        server_.tamper({});
        // An errand cut short by a damaged answer may have left a file elsewhere.
        const QStringList shelf = server_.names(service, "/shelf");
        // The entry d is a folder, made by putting the file e in it; the others are plain files.
        for (const QString name : {"a", "b", "c", "d"})
            if (!shelf.contains(name)) server_.putFile(service, "/shelf/" + name + (name == "d" ? "/e" : ""), "text");
        // The link lasts from run to run, but an earlier errand may have lost it.
        if (!cloud_.isLinkedWithCloudClass(service)) ask<void>(&VXCloudController::link, service);
        server_.tamperWithAnswers({});
        if (isHostile_) {
            // Any byte stands for a way: 7 gives 7 % 5 = 2, which is kNewCursors. An input of one
            // byte leaves the answers sound.
            mislead(input.size() > 1 ? static_cast<uchar>(input[1]) % kWayCount : kSound);
        } else {
            // The lambda keeps its own count, which starts at 0 for each input. Bodies 0 to 7 are
            // patched, and later ones go out as they are.
            server_.tamper([patches = input.mid(1), number = 0](const QByteArray& body) mutable {
                return number < kAnswerCount ? patched(body, number++, kAnswerCount, patches) : body;
            });
        }
        const bool succeeded = runErrand(static_cast<Errand>(choice / std::size(kServices) % kErrandCount), service);
        server_.tamperWithAnswers({});
        return succeeded;
    }

private:
    // The first is sound, as the first seed must be.
    enum Way { kSound, kSameCursor, kNewCursors, kHugeRefusal, kOtherHost, kWayCount };
    static inline const std::vector<QByteArray> kHostileSeeds = {
        QByteArray(1, kSound), QByteArray(1, kSameCursor), QByteArray(1, kNewCursors), QByteArray(1, kHugeRefusal),
        QByteArray(1, kOtherHost)};

    // Installs a rewriter that stays until run() takes it off. Its page count goes up with each
    // answer, whatever was asked, so the cursors of kNewCursors never repeat within a run, though
    // a listing may see gaps between them.
    void mislead(int way) {
        if (way == kSound) return;
        const QByteArray own = server_.parameters().value(kDropboxAddress).toString().toUtf8();
        server_.tamperWithAnswers([=, this, page = 0](const test::Request& request, test::Response& response) mutable {
            const QString cursor = way == kSameCursor ? "again" : QString::number(++page);
            // 2 << 20 makes a body of 2,097,152 bytes, far beyond the 1000 characters that ask()
            // allows a reason.
            if (way == kHugeRefusal && request.method != "GET") response = {409, QByteArray(2 << 20, 'x')};
            if (way == kOtherHost) {
                response.body.replace(own, elsewhere_.address().toUtf8());
                for (QByteArray& value : response.headers) value.replace(own, elsewhere_.address().toUtf8());
            }
            if (way != kSameCursor && way != kNewCursors) return;
            // Each service has its own sign of an unfinished listing: has_more for Dropbox,
            // nextPageToken for Google Drive, a link to the next page for OneDrive. The pages are
            // empty, so the client gets nothing from them but a reason to ask again.
            if (request.path.contains("list_folder"))
                response = test::jsonResponse({{"entries", QJsonArray()}, {"has_more", true}, {"cursor", cursor}});
            if (request.path.endsWith("/files") && request.query.contains("q"))
                response = test::jsonResponse({{"files", QJsonArray()}, {"nextPageToken", cursor}});
            if (request.path.endsWith("/children") && request.method == "GET")
                response = test::jsonResponse(
                    {{"value", QJsonArray()}, {"@odata.nextLink", QString(own) + request.path + "?page=" + cursor}});
        });
    }

    // Each leaves the files as they were, when the answers are sound.
    enum Errand { kListAndLoad, kAccount, kFolder, kCopy, kMove, kLinkAndThumbnail, kUpload, kRefresh, kErrandCount };

    // Both requests are made, the second after the first.
    static bool both(bool first, const std::function<bool()>& second) { return second() && first; }

    // An errand that changes the shelf undoes the change in its second request. As both() makes
    // that request even after a failure, a change that the server carried out before its answer
    // was damaged is undone too.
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

    // The flag must be set by a callback that runs inside processEvents. Deferred deletions are
    // sent by hand because processEvents does not deliver them outside a running event loop, and
    // objects released with deleteLater would pile up from run to run.
    static void waitFor(const bool& done) {
        while (!done) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    // Turns a request with a callback into a plain result, true only if a value came back. The
    // callback writes to locals, so the function must not return while a request is under way. A
    // request that returns false is taken as not started and is not waited for, as done might then
    // never be set.
    template <typename T, typename Request, typename... Arguments>
    bool ask(Request request, const Arguments&... arguments) {
        bool done = false;
        bool succeeded = false;
        QObject asker;
        const auto finish = [&](const Result<T>& result) {
            done = true;
            succeeded = result.has_value();
            // A reason is shown in an alert, so it is short whatever the service answered.
            if (!result && result.error().reason.size() > 1000) std::abort();
        };
        if ((cloud_.*request)(arguments..., VXCloudDelegate<T>{&asker, finish})) waitFor(done);
        return succeeded;
    }

    bool isHostile_;
    test::HttpServer elsewhere_;
    test::CloudServer server_;
    // cloud_ is built from the keychain, so the keychain must be declared before it. Members are
    // destroyed in reverse order, so cloud_ goes before the keychain and both servers.
    Keychain keychain_{Keychain::Storage::Memory};
    VXCloudController cloud_{keychain_};
};

}  // namespace

// The constructor's flag makes two targets of one class. The names are what FUZZ_TARGET is matched
// against.
Targets cloudTargets() {
    return {{"cloud", maker<CloudAnswers>(false)}, {"cloud_hostile", maker<CloudAnswers>(true)}};
}

}  // namespace pg::fuzz
