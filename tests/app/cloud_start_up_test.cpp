/*
 * Opens the storage chooser with Dropbox alone against a test cloud server, and checks that a
 * click on it brings the account's name and the warning that the login ends with the program.
 */
#include "app/storage/space_select_view_controller.h"
#include "tests/support/app/program.h"
#include "tests/support/cloud_server/cloud_server.h"
#include "ui/kit/busy_view.h"

namespace pg::test {
namespace {

TEST_F(Program, LogsInWithTheKeysOfItsSettingsAndSaysWhenNoKeychainKeepsTheLogin) {
    CloudServer server;
    server.storeParameters();
    server.actAsBrowser();
    start();
    const StorageSpaceOptions options{.spaceTypeSelectArray = {VXStorageSpaceType::Dropbox}};
    window().push(std::make_unique<VXStorageSpaceSelectViewController>(services().cloud, options));
    // No row is clicked until the busy view has gone.
    ASSERT_TRUE(eventually([&] { return !user.visible<VXBusyView>(); }));

    user.clickRow("Dropbox");
    EXPECT_TRUE(user.sees(CloudServer::kDisplayName));
    EXPECT_TRUE(user.sees("this login lasts only until you quit"));
    user.screenshot("storage-no-keychain");
}

}  // namespace
}  // namespace pg::test
