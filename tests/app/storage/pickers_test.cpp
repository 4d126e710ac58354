/*
 * Drives the storage-space picker and the file picker with simulated clicks and keys, and checks
 * what they report, what stays on the cloud server and what lies on the local disk. One cloud
 * controller is pointed at the test server and handed to the pickers, which are pushed on one
 * navigation window. The pickers' signals append to two lists in the fixture, so a test reads its
 * outcome there in the order of the choices. A test on a cloud space that needs an account links
 * it and fills the server before it opens the file picker, and sets a server fault just before the
 * step that should meet it.
 */
#include <gmock/gmock.h>

#include <QDir>

#include "app/storage/file_select_view_controller.h"
#include "app/storage/space_select_view_controller.h"
#include "cloud/cloud_controller.h"
#include "platform/home_folders.h"
#include "platform/keychain.h"
#include "tests/support/cloud_server/cloud_server.h"
#include "tests/support/qt_main/printers.h"
#include "tests/support/ui/user.h"
#include "ui/kit/alert_view.h"
#include "ui/kit/busy_view.h"
#include "ui/kit/navigation_controller.h"

namespace pg::test {
namespace {

using Space = VXStorageSpaceType;
using testing::ElementsAre;

// A missing file yields a text of its own instead of an empty array, so an expectation can tell it
// from a file that exists but is empty.
QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : "no file";
}

class Pickers : public testing::Test {
protected:
    Pickers() {
        server.actAsBrowser();
        cloud.setParameters(server.parameters());
        window.resize(414, 736);
        // This plain controller lies at the bottom of the stack, so a picker has something to go
        // back to. A stack size of 1 later in the tests means that the pickers have left.
        window.push(std::make_unique<VXViewController>());
        user.attach(&window);
    }

    // Runs while the members are still alive, so it sees the screen as the test left it. A visible
    // text that still contains "MLS_" is a key that was not translated, and fails the test it was
    // found in.
    ~Pickers() override { EXPECT_THAT(user.texts().filter("MLS_"), testing::IsEmpty()); }

    bool isBusy() const { return user.visible<VXBusyView>() != nullptr; }
    void waitUntilIdle() const {
        // A failed ASSERT leaves just this helper, not the test that called it, so the test goes
        // on with a busy screen after the failure is recorded.
        ASSERT_TRUE(eventually([&] { return !isBusy(); }));
    }

    // A test may call this more than once. The slots of the earlier and the later picker append to
    // the same list, so it holds the choices of the whole test in order.
    void openSpaces() {
        const StorageSpaceOptions options{.spaceTypeSelectArray = {Space::Dropbox, Space::iTunes, Space::iCloud,
                                                                   Space::GoogleDrive, Space::OneDrive}};
        auto* picker = window.push(std::make_unique<VXStorageSpaceSelectViewController>(cloud, options));
        QObject::connect(picker, &VXStorageSpaceSelectViewController::spaceSelected,
                         [this](Space space) { spaces << space; });
        waitUntilIdle();
    }

    // The window takes over the picker, so the returned pointer is good only as long as the picker
    // lives there. Shared files start from an empty root path, the cloud spaces from
    // "/Polyglossarium".
    VXStorageFileSelectViewController* openFiles(Space space) {
        const StorageFileOptions options{
            .spaceType = space,
            .query = {.defaultRootFilePath = space == Space::iTunes ? "" : "/Polyglossarium",
                      .extensionFileNames = {"crxf", "vxbm"},
                      .sectionTitleDictionary = {{"crxf", "Cards"}, {"vxbm", "Bookmarks"}},
                      .cardCountFromFilePath = [](const QString&) { return 12; }},
            .multiSelection = true,
            .autoDownload = true};
        auto* picker = window.push(std::make_unique<VXStorageFileSelectViewController>(cloud, options));
        QObject::connect(picker, &VXStorageFileSelectViewController::didSelectedFileArray, [this](const auto& files) {
            // Appending makes one signal with three files and three signals with one file look
            // alike to a test, which waits for the size of the list.
            for (const VXStorageFileSelectRowModel& file : files) picked << file.path;
        });
        waitUntilIdle();
        return picker;
    }

    // Must come before openFiles() for a space with an account, or the picker shows "No account is
    // logged in." The account is ready once the operation count has fallen back to 0, not when
    // link() returns.
    void link(CloudClass cloudClass) {
        ASSERT_TRUE(cloud.link(cloudClass, {&window, nullptr}));
        ASSERT_TRUE(eventually([&] { return cloud.operationCount() == 0; }));
    }

    CloudServer server;
    Keychain keychain{Keychain::Storage::Memory};
    VXCloudController cloud{keychain};
    User user;
    // Declared after the cloud controller and therefore destroyed before it, so that pickers still
    // on the stack go before the controller they were given.
    VXNavigationController window;
    QList<Space> spaces;
    QStringList picked;
};

TEST_F(Pickers, LogInReportsTheSpaceAndRemembersTheName) {
    // A new settings controller is made for each reading, so the value comes from the settings and
    // not from a picker on the screen.
    const auto remembered = [] {
        return VXSettingsController().stringValueWithKey("VSSSVCSettingKey_GoogleDriveccountName");
    };
    openSpaces();
    user.clickRow("Google Drive");
    ASSERT_TRUE(eventually([&] { return !spaces.isEmpty(); }));
    EXPECT_TRUE(user.sees(CloudServer::kDisplayName));
    EXPECT_EQ(remembered(), CloudServer::kDisplayName);
    user.screenshot("storage-spaces");
    user.clickRow("iCloud Drive");
    user.clickRow("File sharing");
    EXPECT_THAT(spaces, ElementsAre(Space::GoogleDrive, Space::iCloud, Space::iTunes));

    server.setFault(CloudFault::Stall);  // A remembered name needs no request.
    openSpaces();
    EXPECT_TRUE(user.sees(CloudServer::kDisplayName));
    // On a space that is logged in this button logs out, while on one that is not, as in the next
    // test, it starts the log-in. The remembered name becomes empty.
    user.click("MLS_GoogleDrive");
    ASSERT_TRUE(eventually([&] { return remembered() == ""; }));
    EXPECT_FALSE(user.texts().contains("Log out"));
}

TEST_F(Pickers, ASpaceThatIsNotReadyIsNotReported) {
    cloud.setParameter({}, kOneDriveAppKey);
    cloud.setParameter({}, kiCloudContainers);
    openSpaces();
    user.clickRow("OneDrive");
    EXPECT_TRUE(user.sees("application key is missing"));
    user.screenshot("storage-no-key");
    user.press(Qt::Key_Escape);
    user.clickRow("iCloud Drive");
    EXPECT_TRUE(user.sees("Polyglossarium has no iCloud Drive folder"));
    user.press(Qt::Key_Escape);

    server.setConsent(false);
    user.click("MLS_Dropbox");
    waitUntilIdle();
    // Refused consent is the user's own choice and no error, so no alert with an "OK" button may
    // be left standing.
    EXPECT_FALSE(user.texts().contains("OK"));

    server.setConsent(true);
    // The stalled server keeps the busy view up long enough for its cancel button to be clicked.
    // The checks that follow do not wait, so cancelling has to take effect at once.
    server.setFault(CloudFault::Stall);
    user.click("MLS_Dropbox");
    user.click("busyCancel");
    EXPECT_FALSE(isBusy());
    EXPECT_EQ(cloud.operationCount(), 0);
    EXPECT_THAT(spaces, testing::IsEmpty());

    // Going back reports no space.
    int cancelled = 0;
    QObject::connect(dynamic_cast<VXStorageSpaceSelectViewController*>(window.topViewController()),
                     &VXStorageSpaceSelectViewController::didCancel, [&] { ++cancelled; });
    user.press(Qt::Key_Escape);
    EXPECT_EQ(cancelled, 1);
    EXPECT_THAT(spaces, testing::IsEmpty());
}

TEST_F(Pickers, DownloadsFilesOfOneNameApart) {
    link(CloudClass::GoogleDrive);
    // A file's content is the number of names in the folder before it was added: the two Trips
    // hold 0 and 1, Contacts 2, notes 3 and Verbs 4. "210" below therefore proves that Contacts
    // came first and that both Trips arrived as different files, although their names are equal.
    for (const char* name : {"Trip 東京.vxbm", "Trip 東京.vxbm", "Contacts.CRXF", "notes.txt", "Verbs.vxbm"})
        server.putFile(CloudClass::GoogleDrive, QString("/Polyglossarium/") + name,
                       QByteArray::number(server.names(CloudClass::GoogleDrive, "/Polyglossarium").size()));
    VXStorageFileSelectViewController* picker = openFiles(Space::GoogleDrive);
    EXPECT_TRUE(user.texts().contains("Import Files"));
    EXPECT_FALSE(user.texts().contains("notes"));
    user.clickRow("Contacts");
    // Both rows bear the same text, so they are reached by their place in the second section
    // instead of by name.
    for (const int row : {0, 1}) user.click(*user.find<VXTableView>().cellAt({1, row}));
    user.screenshot("storage-files");
    user.click("import");

    ASSERT_TRUE(eventually([&] { return picked.size() == 3; }));
    EXPECT_EQ(contentOf(picked[0]) + contentOf(picked[1]) + contentOf(picked[2]), "210");
    // Going back has to clear away two things: a busy view that is still shown, and the downloaded
    // local copies.
    picker->showCancelBusyView(true);
    EXPECT_TRUE(isBusy());
    picker->goBack();
    EXPECT_TRUE(eventually([&] { return !isBusy() && !QFile::exists(picked[0]); }));
}

TEST_F(Pickers, TheOwnerMayDeleteTheDownloadedCopiesAndKeepThePicker) {
    link(CloudClass::Dropbox);
    server.putFile(CloudClass::Dropbox, "/Polyglossarium/Verbs.vxbm", "verbs");
    VXStorageFileSelectViewController* picker = openFiles(Space::Dropbox);
    user.clickRow("Verbs");
    user.click("import");
    ASSERT_TRUE(eventually([&] { return picked.size() == 1; }));
    ASSERT_EQ(contentOf(picked[0]), "verbs");

    // This removes the local copy alone. The file in the cloud, the picker and its row all stay,
    // in contrast to goBack(), which leaves the picker.
    picker->deleteAllLocalSelectFile();
    EXPECT_FALSE(QFile::exists(picked[0]));
    EXPECT_THAT(server.names(CloudClass::Dropbox, "/Polyglossarium"), ElementsAre("Verbs.vxbm"));
    EXPECT_EQ(window.topViewController(), picker);
    EXPECT_TRUE(user.sees("Verbs"));
}

TEST_F(Pickers, ATroubledDownloadLeavesAWayOutAndReportsNothing) {
    link(CloudClass::Dropbox);
    server.putFile(CloudClass::Dropbox, "/Polyglossarium/Verbs.vxbm", QByteArray(1000, 'v'));
    openFiles(Space::Dropbox);
    user.clickRow("Verbs");
    // Set after the list has been read, so that the fault meets the download and not the listing.
    server.setFault(CloudFault::StallBody);
    user.click("import");
    EXPECT_TRUE(user.sees("Verbs, 50%"));
    user.screenshot("storage-download");
    user.click("busyCancel");
    EXPECT_EQ(cloud.operationCount(), 0);

    server.setFault(CloudFault::CutBody);
    // The row is still selected after the cancelled attempt, so the import can be repeated without
    // choosing the file again.
    user.click("import");
    EXPECT_TRUE(user.sees("The network connection was lost."));
    user.press(Qt::Key_Escape);
    // Nothing was downloaded, so closing the alert leaves the picker as well.
    EXPECT_EQ(window.viewControllers().size(), 1);
    EXPECT_THAT(picked, testing::IsEmpty());

    openFiles(Space::OneDrive);
    EXPECT_TRUE(user.sees("No account is logged in."));
}

TEST_F(Pickers, AFailedDownloadIsToldAndTheOthersStillArrive) {
    link(CloudClass::Dropbox);
    for (const char* name : {"Nouns", "Verbs"})
        server.putFile(CloudClass::Dropbox, QString("/Polyglossarium/%1.vxbm").arg(name), name);
    openFiles(Space::Dropbox);
    user.clickRow("Nouns");
    user.clickRow("Verbs");
    // The first is gone from the service once it has been listed.
    ASSERT_TRUE(cloud.deletePath(CloudClass::Dropbox, "/Polyglossarium/Nouns.vxbm", {&window, nullptr}));
    // The deletion must be complete before the import begins, or the first download could still
    // succeed. The picker is not told of it and keeps its row.
    ASSERT_TRUE(eventually([&] { return cloud.operationCount() == 0; }));
    user.click("import");
    ASSERT_TRUE(eventually([&] { return picked.size() == 1; }));
    EXPECT_EQ(contentOf(picked[0]), "Verbs");
    EXPECT_TRUE(user.visible<VXAlertView>());
}

TEST_F(Pickers, AFileDeletedInTheListIsDeletedInTheCloud) {
    link(CloudClass::Dropbox);
    for (const char* name : {"Verbs.vxbm", "Nouns.vxbm"})
        server.putFile(CloudClass::Dropbox, QString("/Polyglossarium/") + name, "words");
    openFiles(Space::Dropbox);
    user.click("edit");
    user.click("delete Verbs");
    // The row's deletion runs through the cloud and takes time, so the server is polled before the
    // list itself is checked.
    EXPECT_TRUE(
        eventually([&] { return server.names(CloudClass::Dropbox, "/Polyglossarium") == QStringList{"Nouns.vxbm"}; }));
    waitUntilIdle();
    user.click("done");
    EXPECT_TRUE(user.sees("Nouns"));
    EXPECT_FALSE(user.texts().contains("Verbs"));
}

TEST_F(Pickers, ListsAndDeletesSharedFiles) {
    const QDir documents(home::documents());
    // Opening for writing is enough to create the empty files; the temporary QFile closes them at
    // once.
    for (const char* name : {"2024_words.vxbm", "x_y.crxf", "upper.VXBM"})
        ASSERT_TRUE(QFile(documents.filePath(name)).open(QIODevice::WriteOnly));
    openFiles(Space::iTunes);
    EXPECT_TRUE(user.sees("12 cards"));
    // "2024_words.vxbm" is shown as "words", without its leading number, whereas "x_y.crxf" keeps
    // its "x_".
    user.clickRow("words");
    user.click("import");
    // Shared files are reported by their own path in the documents folder, with no download to
    // wait for.
    EXPECT_THAT(picked, ElementsAre(documents.filePath("2024_words.vxbm")));

    user.click("edit");
    user.press(Qt::Key_Escape);  // ends the editing, and stays
    user.click("edit");
    user.screenshot("storage-editing");
    user.click("delete x_y");
    user.click("delete words");
    user.click("done");
    // The button is gone because no listed file is left. "upper.VXBM" is still on the disk but is
    // not listed: extensions are matched by case here, unlike in the cloud list above, which
    // accepts "Contacts.CRXF".
    EXPECT_FALSE(user.visible("edit"));
    EXPECT_THAT(documents.entryList(QDir::Files), ElementsAre("upper.VXBM"));

    // With nobody to tell, going back leaves the picker.
    user.press(Qt::Key_Escape);
    EXPECT_EQ(window.viewControllers().size(), 1);

    server.putFile(CloudClass::iCloud, "/Polyglossarium/notes.txt", "");
    openFiles(Space::iCloud);
    EXPECT_TRUE(user.sees("No crxf ,vxbm files are in this folder.\n(/Polyglossarium)"));
}

}  // namespace
}  // namespace pg::test
