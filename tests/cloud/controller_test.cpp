/*
 * Checks behaviour of the controller itself: what it refuses to queue, how it orders and cancels
 * requests, which sign-in answers it accepts, and special rules of Google Drive and iCloud.
 * Several tests call the controller directly with their own delegates instead of through ask(),
 * because they need requests that overlap or that must never report.
 */
#include <QDesktopServices>
#include <QUrlQuery>

#include "foundation/strings.h"
#include "tests/cloud/cloud_fixture.h"

namespace pg::test {
namespace {

using enum CloudClass;
using testing::ElementsAre;

// A browser in which the user has not answered yet.
class IdleBrowser : public QObject {
    Q_OBJECT

public:
    // Replaces whichever handler took http pages before, so a sign-in page is merely collected and
    // stays unanswered until a test passes it on. The handler is called by name, which is why open
    // must be a slot.
    IdleBrowser() { QDesktopServices::setUrlHandler("http", this, "open"); }
    ~IdleBrowser() override { QDesktopServices::unsetUrlHandler("http"); }

    QList<QUrl> pages;

private slots:
    void open(const QUrl& page) { pages << page; }
};

TEST_F(Cloud, RefusesWhatItCannotQueue) {
    // Nothing is linked yet, so the request fails for want of an account.
    EXPECT_THAT(list("/"), FailsWith(VXCloudErrorAuthResult));
    service = iCloud;
    EXPECT_THAT(link(), FailsWith(VXCloudErrorOperationFailed));

    // This controller gets no parameters from the server, so the settings made here are the only
    // ones it has.
    cloud = std::make_unique<Controller>(keychain);
    cloud->setParameter("key", kDropboxAppKey);
    // A key without its secret does not make Dropbox usable.
    for (const CloudClass unset : {Dropbox, GoogleDrive, iCloud, OneDrive}) EXPECT_FALSE(cloud->isConfigured(unset));
    cloud->setParameter("secret", kDropboxAppSecret);
    EXPECT_TRUE(cloud->isConfigured(Dropbox));
}

TEST_F(Cloud, RunsAllBackendsInOneQueue) {
    use(GoogleDrive);
    QList<CloudClass> order;
    auto gone = std::make_unique<QObject>();
    for (const CloudClass next : {GoogleDrive, iCloud, GoogleDrive}) {
        // The loop variable is captured by value, since the loop has ended by the time the handler
        // runs.
        ASSERT_TRUE(cloud->loadMetadata(next, "/", {&receiver, [&order, next](auto) { order << next; }}));
        ASSERT_TRUE(cloud->loadMetadata(next, "/", {gone.get(), [](auto) { ADD_FAILURE(); }}));
    }
    // The receiver goes while its three requests are still queued. They keep their places, hence
    // the count of 6, but their handlers must not be called.
    gone.reset();
    EXPECT_EQ(cloud->operationCount(), 6);
    ASSERT_TRUE(waitFor([&] { return cloud->operationCount() == 0; }));
    // The iCloud request in the middle must not overtake the web request ahead of it.
    EXPECT_THAT(order, ElementsAre(GoogleDrive, iCloud, GoogleDrive));
}

TEST_F(Cloud, FallsSilentAfterACancel) {
    use(Dropbox);
    server.putFile(service, "/a.bin", pattern(3'000'000));
    server.setFault(CloudFault::StallBody);
    fileWith("previous", target());
    int reports = 0;
    // Cancels from inside a progress report of the very download that is being cancelled.
    const auto cancel = [&](double) {
        ++reports;
        cloud->cancelAllOperations();
    };
    ASSERT_TRUE(
        cloud->loadFileFromPath(service, "/a.bin", {}, target(), 0, {&receiver, [&](auto) { ++reports; }, cancel}));
    // Queued behind the stalled download, so the cancel must drop it before it runs.
    ASSERT_TRUE(cloud->deletePath(service, "/a.bin", {&receiver, [&](auto) { ++reports; }}));
    ASSERT_TRUE(waitFor([&] { return reports > 0; }));

    // Proves that the deletion did not happen. It also runs the event loop again, giving a late
    // report the chance to show up in the count.
    EXPECT_THAT(list("/").value().contents, ElementsAre("/a.bin"));
    // The one report is the progress call that did the cancelling.
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(contentOf(target()), "previous");
    EXPECT_THAT(downloadedFiles(), ElementsAre("copy.bin"));
}

TEST_F(Cloud, TakesOnlyTheRedirectOfTheWaitingSignIn) {
    server.setConsent(false);
    const CloudClass first = service;
    // A declined consent has the same code for the three services, but the text differs.
    for (const auto& [cloudClass, reason] :
         {std::pair{Dropbox, "Login canceled"}, {GoogleDrive, "取消登入"}, {OneDrive, "取消登入"}}) {
        service = cloudClass;
        const Status declined = link();
        EXPECT_THAT(declined, FailsWith(VXCloudErrorLoginCanceled));
        EXPECT_EQ(declined.error().reason, reason);
    }
    service = first;
    server.setConsent(true);

    IdleBrowser browser;
    // This sign-in is overtaken by the one for OneDrive below, and its handler must stay silent.
    ASSERT_TRUE(cloud->link(GoogleDrive, {&receiver, [](auto) { ADD_FAILURE(); }}));
    ASSERT_TRUE(waitFor([&] { return browser.pages.size() == 1; }));
    std::optional<Status> outcome;
    ASSERT_TRUE(cloud->link(OneDrive, {&receiver, [&](Status status) { outcome.emplace(status); }}));
    ASSERT_TRUE(waitFor([&] { return browser.pages.size() == 2; }));

    const QString back = "http://127.0.0.1/oauthredirect?code=stolen";
    // An answer without a state is turned away, and the waiting sign-in goes on undisturbed.
    EXPECT_FALSE(cloud->handleOpenURL(back));
    // Both pages are answered, the overtaken one first, yet just OneDrive may end up linked.
    for (const QUrl& page : browser.pages) server.visit(page);
    ASSERT_TRUE(waitFor([&] { return outcome.has_value(); }));
    EXPECT_THAT(*outcome, Succeeds());
    EXPECT_TRUE(cloud->isLinkedWithCloudClass(OneDrive));
    EXPECT_FALSE(cloud->isLinkedWithCloudClass(GoogleDrive));
}

// The answer of an older sign-in page, finished after a newer sign-in began, is refused, and the sign-in that waits
// is told at once, in words the user can act on, rather than waiting for its five minutes to run out.
TEST_F(Cloud, AnAnswerOfAnotherSignInEndsTheWaitingOneAtOnce) {
    IdleBrowser browser;
    std::optional<Status> outcome;
    ASSERT_TRUE(cloud->link(GoogleDrive, {&receiver, [&](Status status) { outcome.emplace(status); }}));
    ASSERT_TRUE(waitFor([&] { return browser.pages.size() == 1; }));
    const auto answered = std::chrono::steady_clock::now();
    // Unlike a redirect with no state at all, one that carries a foreign state ends the waiting
    // sign-in.
    EXPECT_FALSE(cloud->handleOpenURL(QUrl("http://127.0.0.1/oauthredirect?code=late&state=older")));
    ASSERT_TRUE(waitFor([&] { return outcome.has_value(); }));
    EXPECT_LT(std::chrono::steady_clock::now() - answered, std::chrono::seconds(2));
    EXPECT_THAT(*outcome, FailsWith(VXCloudErrorAuthResult));
    EXPECT_EQ(outcome->error().reason,
              strings::localizedFromTable("MLS_SignInAnswerMismatch", "VXCloudController").toStdString());
    EXPECT_FALSE(cloud->isLinkedWithCloudClass(GoogleDrive));
}

TEST_F(Cloud, MakesEveryLevelOfADriveFolder) {
    use(GoogleDrive);
    server.putFile(service, "/a/file", "");
    // Only /a exists beforehand; b and c are both made by this one call.
    EXPECT_EQ(createFolder("/a/b/c").value().path, "/a/b/c");
    // Google Drive allows equal names side by side, so making the existing level again would show
    // up as a second "a".
    EXPECT_THAT(server.names(service, "/"), ElementsAre("a"));
    EXPECT_THAT(server.names(service, "/a/b"), ElementsAre("c"));
    // Copying a folder is refused as an invalid parameter.
    EXPECT_THAT(ask<VXCloudPlacedItem>(&Controller::copyFrom, QString("/a"), QString("/z")),
                FailsWith(VXCloudErrorParameterInvalidity));
    // An unknown ID must not fall back to the path, although a file exists there.
    EXPECT_THAT(download("/a/file", "unknown"), FailsWith(VXCloudErrorNotFound));
}

TEST_F(Cloud, StaysInsideTheContainer) {
    use(iCloud);
    fileWith("private");
    // The link leads from the container to the folder holding source.bin, so a check of the path's
    // text alone would let it pass.
    ASSERT_TRUE(QFile::link(uploads.path(), server.containerFolder() + "/out"));
    EXPECT_THAT(download("/out/source.bin"), FailsWith(VXCloudErrorParameterInvalidity));
    EXPECT_THAT(remove("/out/source.bin"), FailsWith(VXCloudErrorParameterInvalidity));

    server.putFile(service, "/f/a.vxbm", "a");
    // A name of this form is the placeholder for b.vxbm, whose content is not on this machine. The
    // listing leaves it out, and a download reports a failed operation rather than a missing file.
    server.putFile(service, "/f/.b.vxbm.icloud", "");
    EXPECT_THAT(list("/f").value().contents, ElementsAre("/f/a.vxbm"));
    EXPECT_THAT(download("/f/b.vxbm"), FailsWith(VXCloudErrorOperationFailed));
}

}  // namespace
}  // namespace pg::test

#include "controller_test.moc"
