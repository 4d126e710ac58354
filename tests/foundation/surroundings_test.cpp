/*
 * Exercises the helpers that touch the program's surroundings: device models, orientation,
 * external links, idle and background handling, reachability, photos, the keychain and waiting.
 * Where an outside service would be involved, the tests mostly put something controllable in its
 * place, such as a probe function, in-memory storage, a folder of fake applications or a URL
 * handler. Many results arrive through the event loop, so the tests keep it running with
 * QTest::qWaitFor or exec() until the callback has come. Objects captured by reference must
 * outlive those callbacks.
 */
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QMimeDatabase>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <thread>

#include "foundation/background_task_controller.h"
#include "foundation/device.h"
#include "foundation/external_links.h"
#include "foundation/idle_switch.h"
#include "foundation/images.h"
#include "foundation/interface_orientation_controller.h"
#include "foundation/keychain_controller.h"
#include "foundation/network_reachability_controller.h"
#include "foundation/photo_library.h"
#include "foundation/waiting.h"
#include "platform/notification_center.h"
#include "tests/support/qt_main/printers.h"

namespace pg {
namespace {

using namespace std::chrono_literals;

TEST(Device, NumbersModelsAndFamilies) {
    // In this table iPhones are numbered from 1000 and iPads from 2000, and the order within a
    // family does not follow the machine string: iPad8,10 has a higher number than iPad11,4. The
    // x86_64 machine gets 1 and the unlisted watch 0.
    const std::pair<const char*, int> cases[] = {{"iPhone3,3", 1004}, {"iPhone12,8", 1000}, {"iPad11,4", 2016},
                                                 {"iPad8,10", 2020},  {"x86_64", 1},        {"Watch1,1", 0}};
    for (const auto& [machine, number] : cases) EXPECT_EQ(device::deviceModelID(machine), number) << machine;
    EXPECT_EQ(device::deviceModelName("iPad2,6"), "iPad Mini");
    // A machine without a known name is shown by its identifier.
    EXPECT_EQ(device::deviceModelName("iPod9,1"), "iPod9,1");
    EXPECT_LE(device::deviceModelID(), 1);

    // The first row names its type and the others take it over, so their braces need none. The
    // columns are model, home indicator and Siri. 1017 and 1018 sit on either side of the change
    // for the indicator, and model 0 has no indicator yet counts as supporting Siri.
    for (const auto& [model, indicator, siri] : {std::tuple(1018, true, true),
                                                 {1017, false, true},
                                                 {2018, false, true},
                                                 {1, true, true},
                                                 {1004, false, false},
                                                 {2002, false, false},
                                                 {3002, false, false},
                                                 {0, false, true}}) {
        EXPECT_EQ(device::hasHomeIndicator(model), indicator) << model;
        EXPECT_EQ(device::isSupportSiri(model), siri) << model;
    }
}

TEST(Orientation, FollowsTheMaskAndTheLock) {
    using enum InterfaceOrientation;
    OrientationPolicy policy;
    VXInterfaceOrientationController screen(policy);
    // 30 is 2 + 4 + 8 + 16, one bit for each of the four orientations; the narrower mask below
    // leaves 2 + 16 = 18.
    EXPECT_EQ(screen.supportedInterfaceOrientations(), 30U);
    screen.setMask(kMaskPortrait | kMaskLandscapeLeft);
    EXPECT_EQ(screen.supportedInterfaceOrientations(), 18U);
    EXPECT_TRUE(screen.shouldAutorotateToInterfaceOrientation(LandscapeLeft, Portrait));
    // The screen refers to this policy and keeps no copy, so a lock set after construction takes
    // effect at once. It forbids turning to another orientation but still allows the current one.
    policy.orientationLock = true;
    EXPECT_FALSE(screen.shouldAutorotateToInterfaceOrientation(LandscapeLeft, Portrait));
    EXPECT_TRUE(screen.shouldAutorotateToInterfaceOrientation(Portrait, Portrait));
}

TEST(Links, BuildTheURLOfEachKind) {
    using enum links::URLType;
    const std::tuple<links::URLType, QString, QString> cases[] = {
        {Mail, "  a@example.org", "mailto:a@example.org"},
        {PhoneCall, "02 1234*5#6", "tel:021234,5,6"},
        {PhoneCall, "12", "tel:"},
        {WebPage, "example.org/a", "http://example.org/a"},
        {WebPage, "https://example.org", "https://example.org"},
        {GoogleMaps, "A&B 中", "https://maps.google.com/maps?ie=utf8&q=A%26B%20%E4%B8%AD"},
        {LinkedIn, *links::parameterForLinkedIn("A B", ""), "https://www.linkedin.com/pub/dir/?first=A%20B&last="},
        {Skype, "name", "skype:name?call"},
        {Mail, "   ", ""},
    };
    // A missing URL is turned into an empty one, so the last row can expect an empty string.
    for (const auto& [type, parameter, url] : cases)
        EXPECT_EQ(links::urlOfType(type, parameter).value_or(QUrl()).toString(QUrl::FullyEncoded), url);
}

// Stands in for the applications that a URL would open.
class Opener : public QObject {
    Q_OBJECT

public:
    QStringList opened;

public slots:
    // QDesktopServices calls this by its name through the meta-object system, so it has to remain
    // a slot called open that takes a QUrl.
    void open(const QUrl& url) { opened << url.toString(QUrl::FullyEncoded); }
};

// A desktop whose only applications are a mail program, a dialler and a text editor.
class DesktopApplications : public testing::Test {
protected:
    // The old values are saved before the constructor body replaces them, so the destructor can
    // restore them for later tests.
    DesktopApplications() : previousDirs_(qgetenv("XDG_DATA_DIRS")), previousHome_(qgetenv("XDG_DATA_HOME")) {
        QDir(data_.path()).mkdir("applications");
        // This cache is where a desktop lists the applications for a type; a URL scheme appears in
        // it as an x-scheme-handler type.
        QFile handlers(data_.filePath("applications/mimeinfo.cache"));
        EXPECT_TRUE(handlers.open(QIODevice::WriteOnly));
        handlers.write(
            "[MIME Cache]\nx-scheme-handler/mailto=mail.desktop;\nx-scheme-handler/tel=dial.desktop;\n"
            "text/plain=editor.desktop;\n");
        // Closing flushes the buffered text, so a lookup by path finds the whole list.
        handlers.close();
        // The types of files are the system's own: they are read before its applications are hidden.
        QMimeDatabase().mimeTypeForFile("warm.txt", QMimeDatabase::MatchExtension);
        qputenv("XDG_DATA_DIRS", data_.path().toUtf8());
        qputenv("XDG_DATA_HOME", data_.filePath("home").toUtf8());
        // The handler catches the URL inside the process, so no real application starts and the
        // test can see what would have been opened.
        for (const char* scheme : kSchemes) QDesktopServices::setUrlHandler(scheme, &opener, "open");
    }
    ~DesktopApplications() override {
        for (const char* scheme : kSchemes) QDesktopServices::unsetUrlHandler(scheme);
        qputenv("XDG_DATA_DIRS", previousDirs_);
        qputenv("XDG_DATA_HOME", previousHome_);
    }

    // skype is caught here too although the cache has no application for it, so a refusal comes
    // from the lookup and not from a missing handler.
    static constexpr std::array kSchemes{"mailto", "tel", "skype", "http"};
    Opener opener;

private:
    QTemporaryDir data_;
    QByteArray previousDirs_;
    QByteArray previousHome_;
};

TEST_F(DesktopApplications, AURLOpensOnlyWhereAnApplicationTakesItsScheme) {
    using enum links::URLType;
    EXPECT_TRUE(links::openURLType(Mail, " a@example.org"));
    EXPECT_TRUE(links::openURLType(PhoneCall, "12"));
    // A web page opens although the cache lists nothing for http.
    EXPECT_TRUE(links::openURLType(WebPage, "example.org"));
    EXPECT_FALSE(links::openURLType(Skype, "name"));
    EXPECT_FALSE(links::openURLType(Mail, "   "));
    // The two refused calls must leave no trace: exactly three URLs arrive, in the order of the
    // calls.
    EXPECT_EQ(opener.opened, (QStringList{"mailto:a@example.org", "tel:", "http://example.org"}));
}

TEST_F(DesktopApplications, OpenInNeedsAnApplicationForTheFilesType) {
    EXPECT_TRUE(links::canUseOpenInWithFileExtension("txt"));
    // The type of a PDF is known, but no application is listed for it; the last extension has no
    // listed application either.
    EXPECT_FALSE(links::canUseOpenInWithFileExtension("pdf"));
    EXPECT_FALSE(links::canUseOpenInWithFileExtension("no-such-extension"));
}

TEST(Links, ShortenAnAddressForAMap) {
    // The address is cut after its lane, or after its house number if it has no lane, so floor and
    // room are dropped: 中山路5巷3號2樓 ends at 巷. A line break becomes a single space. The Japanese
    // address comes back whole.
    const std::pair<QString, QString> cases[] = {
        {"中山路5巷3號2樓", "中山路5巷"},
        {"中山路3号2楼", "中山路3号"},
        {"Main\r\nStreet 12-34 Room 5", "Main Street 12-34"},
        {"東京都千代田区 〒123-4567 A", "東京都千代田区 〒123-4567 A"},
    };
    for (const auto& [address, shortened] : cases) EXPECT_EQ(links::googleMapStringFromAddress(address), shortened);

    // The address is shortened in the same way first, and the empty title adds no parameter.
    // Without an address the result is empty, whatever else is given.
    EXPECT_EQ(links::parameterForNaviCon("中山路5巷3號", "App", "", "a b"), "中山路5巷&appName=App&text=a b");
    EXPECT_EQ(links::parameterForNaviCon("", "App", "Title", "Text"), "");
}

TEST(IdleSwitch, StaysOffUntilEveryCallerHasLetGo) {
    // With a bus address that leads nowhere, the switch cannot reach the session's own services,
    // and what is tested is its counting.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent");
    IdleSwitch idle;
    const auto isDisabledAfter = [&](std::initializer_list<bool> calls) {
        // A false takes a hold and a true releases one: after two holds and one release the timer
        // is still disabled.
        for (const bool enable : calls) idle.enableIdle(enable);
        // Pending events run before the state is read, so a change that was posted has arrived.
        QCoreApplication::processEvents();
        return idle.idleTimer().isDisabled();
    };
    EXPECT_TRUE(isDisabledAfter({false, false, true}));
    // The first true releases the last hold and the second is surplus. It must not be saved up, or
    // the single false that follows would fail to disable the timer.
    EXPECT_FALSE(isDisabledAfter({true, true}));
    EXPECT_TRUE(isDisabledAfter({false}));
}

TEST(BackgroundTasks, KeepTheProgramRunningUntilTheGraceTimeEnds) {
    VXBackgroundTaskController keeper(50ms);
    QStringList events;
    EXPECT_TRUE(keeper.addTaskWithKey("upload", [&] { events << "terminated"; }));
    // A key that is in use keeps its first handler, and an empty key is refused.
    EXPECT_FALSE(keeper.addTaskWithKey("upload", [&] { events << "second handler"; }) || keeper.addTaskWithKey(""));
    EXPECT_TRUE(keeper.addTaskWithKey("quiet") && keeper.addTaskWithKey("done", [&] { events << "removed task"; }));
    keeper.removeTaskWithKey("done");

    QWindow window;
    window.show();
    // Closing the last window normally ends a Qt program. The timer set at that moment fires 10 ms
    // later, within the 50 ms of grace, and so proves that the loop still runs.
    waiting::scheduledTimer(&window, 20ms, false, [&](QTimer&) {
        window.close();
        waiting::scheduledTimer(&window, 10ms, false, [&](QTimer&) { events << "still running"; });
    });
    // If the program never ended by itself, this would stop it after a minute with code 1, and the
    // check on exec() would fail instead of hanging.
    waiting::scheduledTimer(&window, 60s, false, [](QTimer&) { QCoreApplication::exit(1); });
    EXPECT_EQ(QGuiApplication::exec(), 0);
    // When the grace time ends, the handler of "upload" runs. "quiet" has none, and "done" was
    // removed beforehand and must stay silent.
    EXPECT_EQ(events, (QStringList{"still running", "terminated"}));
    EXPECT_EQ(keeper.taskCount(), 0);
}

TEST(Reachability, FollowsItsProbeAndAnnouncesChanges) {
    using Reachability = VXNetworkReachabilityController;
    NetworkStatus network = NetworkStatus::NotReachable;
    // The probe reads the variable by reference, so assigning to it later plays a change of
    // network.
    const Reachability::Probe probe = [&](const QString&) { return network; };
    Reachability host("example.org", probe);
    QObject observer;
    int changes = 0;
    NotificationCenter::defaultCenter().addObserver(
        Reachability::kChangedNotification, &observer,
        [&](const Notification& change) { changes += change.sender == &host; });
    ASSERT_TRUE(host.startNotifier(1ms));
    EXPECT_FALSE(Reachability::checkForInternetConnection(probe));

    network = NetworkStatus::ReachableViaCellular;
    EXPECT_TRUE(QTest::qWaitFor([&] { return changes > 0; }));
    // Further probes run in these 10 ms and find the same status, which must not be announced
    // again.
    QTest::qWait(10);
    EXPECT_EQ(changes, 1);
    // An empty name is refused although the probe would report a connection.
    EXPECT_FALSE(Reachability::checkWithHostName("", probe));
    EXPECT_TRUE(Reachability::checkWithHostName("127.0.0.1"));
    // A name is looked up: one that no name server knows cannot be reached, whatever links are up.
    EXPECT_FALSE(Reachability::checkWithHostName("nowhere.invalid"));

    // Reachable at the local Wi-Fi address and nowhere else: this must count as local Wi-Fi but
    // not as an internet connection.
    const Reachability::Probe onlyLinkLocal = [](const QString& address) {
        return address == Reachability::kLocalWiFi ? NetworkStatus::ReachableViaWiFi : NetworkStatus::NotReachable;
    };
    EXPECT_TRUE(Reachability::checkForLocalWiFi(onlyLinkLocal));
    EXPECT_FALSE(Reachability::checkForInternetConnection(onlyLinkLocal));
}

TEST(PhotoLibrary, SavesSideBySideAndGivesFilledThumbnails) {
    QObject receiver;
    const auto poster = [&] {
        // An optional tells "no answer yet" from a null image, which is the valid answer for an
        // empty album.
        std::optional<QImage> answer;
        photos::albums().front().fetchPosterImage(&receiver, [&](const QImage& image) { answer = image; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 60'000));
        return answer.value();
    };
    EXPECT_TRUE(poster().isNull());

    const QImage picture = images::imageWithColor(Qt::red, {601, 200});
    // Two photos saved in immediate succession must get different files; the count of two shows
    // that neither overwrote the other.
    ASSERT_TRUE(photos::savePhoto(picture) && photos::savePhoto(picture));
    EXPECT_EQ(photos::albums().front().assets().size(), 2U);
    EXPECT_EQ(poster().size(), QSize(150, 150));
    // A 3:1 picture fills the square by being cropped, so even the corner is red; scaling it to
    // fit would leave an empty band there. The tolerance allows for lossy compression.
    EXPECT_GT(qRed(poster().pixel(0, 0)), 250);

    QImage thumbnail, strip;
    const photos::Asset asset = photos::albums().front().assets().front();
    asset.fetchThumbnailImage(&receiver, [&](const QImage& image) { thumbnail = image; });
    // Scaling 601 by 200 to a width of 60 gives a height of 19.97, yet the result has to be
    // exactly 60 by 20.
    asset.fetchImageWithTargetSize({60, 20}, &receiver, [&](const QImage& image) { strip = image; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !thumbnail.isNull() && !strip.isNull(); }, 60'000));
    EXPECT_EQ(thumbnail.size(), QSize(150, 150));
    EXPECT_EQ(strip.size(), QSize(60, 20));
}

TEST(KeychainController, UpdatesAndRemovesOnlyWhatExists) {
    using enum KeychainResult;
    Keychain keychain(Keychain::Storage::Memory);
    VXKeychainController controller(keychain);
    std::vector<KeychainResult> results;
    const Keychain::Done record = [&](KeychainResult result) { results.push_back(result); };
    // Updating or removing a tag that was never added answers NotFound and creates nothing, so the
    // add that follows succeeds.
    controller.updateData("first", "tag", &keychain, record);
    controller.removeKeyTag("tag", &keychain, record);
    controller.addData("second", "tag", &keychain, record);
    controller.updateData("third", "tag", &keychain, record);
    // The answers come through the event loop, and they arrive in the order of the calls.
    ASSERT_TRUE(QTest::qWaitFor([&] { return results.size() == 4; }));
    EXPECT_EQ(results, (std::vector{NotFound, NotFound, Success, Success}));

    QByteArray stored;
    controller.getData("tag", &keychain, [&](KeychainResult, const QByteArray& data) { stored = data; });
    // Reading "third" shows that the update replaced the data of the add.
    EXPECT_TRUE(QTest::qWaitFor([&] { return stored == "third"; }));
}

TEST(Waiting, EndsWhenTheConditionHolds) {
    QObject owner;
    int asked = 0;
    bool hasContinued = false;
    // Written on the worker and read on the main thread, hence atomic.
    std::atomic<bool> workerHasSeenIt = false;
    const std::jthread worker(
        [&] { workerHasSeenIt = waiting::waitBlockOnMainThread([&] { return hasContinued; }, 60s); });
    waiting::waitBlock(
        &owner, [&] { return ++asked == 3; }, [&] { hasContinued = true; });
    // waitBlock returns at once. The condition is asked again from the event loop, which runs in
    // the next step, so nothing can have continued yet.
    EXPECT_FALSE(hasContinued);
    EXPECT_TRUE(QTest::qWaitFor([&] { return workerHasSeenIt.load(); }));
    // Once the condition holds, it is not asked again.
    EXPECT_EQ(asked, 3);
}

TEST(Waiting, AWorkerSeesThatItIsAskedToStop) {
    std::atomic<bool> stopped = false;
    const std::unique_ptr<QThread> worker(QThread::create([&] {
        while (!waiting::checkCancel(*QThread::currentThread())) {
        }
        stopped = true;
    }));
    worker->start();
    // The request is kept per thread: the main thread never sees one meant for the worker.
    EXPECT_FALSE(waiting::checkCancel(*QThread::currentThread()));
    // This asks the worker to stop and does not kill it: the loop has to end by itself and go on
    // to set the flag.
    waiting::terminate(*worker);
    // The worker must have finished before its QThread is destroyed, as Qt aborts the program when
    // a running one is deleted.
    EXPECT_TRUE(worker->wait(60'000));
    EXPECT_TRUE(stopped);
}

}  // namespace
}  // namespace pg

#include "surroundings_test.moc"
