#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "base/files.h"
#include "foundation/files.h"

namespace pg {
namespace {

TEST(Files, CopyMoveAndRemoveWholeFoldersWithoutOverwriting) {
    const QTemporaryDir folder;
    const auto at = [&](const char* name) { return folder.filePath(name); };
    ASSERT_TRUE(files::createDirectoryAtPath(at("a/b")) && write_file(at("a/b/.hidden").toStdString(), "12345"));

    ASSERT_TRUE(files::copyItemAtPath(at("a"), at("copy")) && files::moveItemAtPath(at("copy"), at("moved")));
    EXPECT_EQ(files::folderSize(folder.path()), 10U);
    EXPECT_FALSE(files::moveItemAtPath(at("a/b/.hidden"), at("moved/b/.hidden")));
    EXPECT_FALSE(files::copyItemAtPath(at("a"), at("moved")));
    EXPECT_FALSE(files::removeItemAtPath(at("copy")) || files::removeContentsAtPath(at("copy")));

    ASSERT_TRUE(QFile::link(at("a"), at("moved/link")));
    ASSERT_TRUE(files::removeContentsAtPath(at("moved")));
    EXPECT_TRUE(QDir(at("moved")).exists() && QDir(at("moved")).isEmpty());
    EXPECT_EQ(files::folderSize(at("a")), 5U);
}

TEST(Files, FreeSpaceIsFoundForAPathThatDoesNotExist) {
    EXPECT_GT(files::diskFreeSizeWithPath("no/such/relative/path"), 0U);
    EXPECT_TRUE(files::hasEnoughDiskSpaceWithSize(1));
    EXPECT_FALSE(files::hasEnoughDiskSpaceWithSize(~0ULL));
}

}  // namespace
}  // namespace pg
