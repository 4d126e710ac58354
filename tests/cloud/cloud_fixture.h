/*
 * Turns the asynchronous requests of the cloud controller into blocking calls for tests. A request
 * goes through ask(), which queues it for the current service, spins the event loop in waitFor()
 * until the delegate reports, and returns the outcome as a Result. The controller can be rebuilt
 * over the same keychain to imitate a new start of the program. Sources for uploads and the target
 * of downloads live in separate temporary folders, so a test can check the download folder for
 * leftovers.
 */
#pragma once

#include <gmock/gmock.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>

#include "cloud/cloud_controller.h"
#include "platform/keychain.h"
#include "tests/support/cloud_server/cloud_server.h"
#include "tests/support/qt_main/printers.h"

namespace pg::test {

// Needs both a failure and the exact code. The error text goes to the listener, so that a wrong
// code is explained in the test output.
MATCHER_P(FailsWith, code, "") {
    if (!arg) *result_listener << arg.error().description();
    return !arg && arg.error().code == code;
}

MATCHER(Succeeds, "") {
    if (!arg) *result_listener << arg.error().description();
    return arg.has_value();
}

// A controller that talks to the loopback server, with its requests as calls that wait for their outcome.
class Cloud : public testing::Test {
protected:
    using Controller = VXCloudController;

    Cloud() {
        server.actAsBrowser();
        restart();
    }

    // A new controller over the same keychain.
    void restart() {
        // The new controller is built before the old one is destroyed, so for a moment both exist
        // over one keychain.
        cloud = std::make_unique<Controller>(keychain);
        cloud->setParameters(server.parameters());
        bool restored = false;
        cloud->whenAccountsRestored(&receiver, [&] { restored = true; });
        EXPECT_TRUE(waitFor([&] { return restored; }));
    }

    // QTest's own wait sleeps between events, which would throttle a transfer.
    static bool waitFor(const std::function<bool()>& condition) {
        // The timer also produces the event that wakes WaitForMoreEvents; without it, a loop with
        // nothing left to do would block for good.
        QTimer limit;
        limit.setSingleShot(true);
        limit.start(std::chrono::minutes(2));
        while (!condition() && limit.isActive()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            // processEvents leaves deferred deletions alone, so objects given to deleteLater would
            // pile up while a test waits.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        return condition();
    }

    // T is named by the caller, as it cannot be deduced; the request is a member function taking
    // the service first and the delegate last.
    template <typename T, typename Request, typename... Arguments>
    Result<T> ask(Request request, const Arguments&... arguments) {
        std::optional<Result<T>> outcome;
        // Declared after the outcome and so destroyed before it: once the wait has timed out, a
        // late report finds its receiver gone rather than writing to a dead local.
        QObject asker;
        // Progress is appended across calls, so a test that looks at one transfer clears it first.
        const VXCloudDelegate<T> delegate{&asker, [&](Result<T> result) { outcome.emplace(std::move(result)); },
                                          [this](double done) { progress.push_back(done); }};
        // A refusal to queue is the return value itself, and there is then no report to wait for.
        if (const Status queued = (*cloud.*request)(service, arguments..., delegate); !queued)
            return fail(queued.error());
        if (!waitFor([&] { return outcome.has_value(); })) return fail("Test", 0, "no outcome");
        return *outcome;
    }

    Status link() { return ask<void>(&Controller::link); }
    Result<VXCloudMetadata> createFolder(const QString& path) {
        return ask<VXCloudMetadata>(&Controller::createFolder, path);
    }
    Result<VXCloudMetadata> list(const QString& path) { return ask<VXCloudMetadata>(&Controller::loadMetadata, path); }
    Result<QString> remove(const QString& path) { return ask<QString>(&Controller::deletePath, path); }
    Result<VXCloudPlacedItem> upload(const QString& name, const QString& folder, const QString& localFile) {
        return ask<VXCloudPlacedItem>(&Controller::uploadFile, name, folder, localFile);
    }
    // Into `target()`.
    Result<QString> download(const QString& path, const QString& fileID = {}, qint64 knownSize = 0) {
        return ask<QString>(&Controller::loadFileFromPath, path, fileID, target(), knownSize);
    }

    // iCloud has no sign-in, and link() fails for it. The assertion leaves just this function, not
    // the test that called it.
    void use(CloudClass cloudClass) {
        service = cloudClass;
        if (service != CloudClass::iCloud) {
            ASSERT_THAT(link(), Succeeds());
        }
    }

    QString target() const { return downloads.filePath("copy.bin"); }
    // Hidden files are listed too, so that a partial download under a dotted name does not go
    // unnoticed.
    QStringList downloadedFiles() const { return QDir(downloads.path()).entryList(QDir::Files | QDir::Hidden); }

    // Without a path, each call overwrites the same source.bin. The file is closed on return, so
    // the content is on disk before the caller uses the name.
    QString fileWith(const QByteArray& content, const QString& path = {}) const {
        QFile file(path.isEmpty() ? uploads.filePath("source.bin") : path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return file.fileName();
    }

    static QByteArray contentOf(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : "no file";
    }

    // Bytes whose pattern repeats at no power of two.
    static QByteArray pattern(qsizetype size) {
        QByteArray bytes(size, 0);
        // Byte 256 is 5 rather than 0, so a lost, repeated or swapped block of 256 changes the
        // content.
        for (qsizetype i = 0; i < size; ++i) bytes[i] = static_cast<char>(i % 251);
        return bytes;
    }

    // The server and keychain stand before the controller because members are destroyed in reverse
    // order, and the controller must go first.
    CloudServer server;
    Keychain keychain{Keychain::Storage::Memory};
    std::unique_ptr<Controller> cloud;
    CloudClass service = CloudClass::Dropbox;
    QObject receiver;
    QTemporaryDir uploads;
    QTemporaryDir downloads;
    std::vector<double> progress;
};

// The same, for each of several backends, which is linked at the start.
class EachCloud : public Cloud, public testing::WithParamInterface<CloudClass> {
public:
    // Keeps what follows the first underscore of the class name, so "A_B" would become "B".
    static std::string nameOf(const testing::TestParamInfo<CloudClass>& info) {
        return cloudClassName(info.param).section('_', 1).toStdString();
    }

protected:
    // If linking fails here, the fatal failure keeps the test body from running.
    void SetUp() override { use(GetParam()); }
};

}  // namespace pg::test
