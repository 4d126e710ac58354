/*
 * Runs VXLogController against a temporary folder and checks which messages are written, how a
 * line looks, and when a file is begun or pruned. The fixture gives each test its own folder and a
 * silent console. Its content() reads the file that the logger names at that moment, so after a
 * change of file it shows just the new one.
 */
#include <gmock/gmock.h>

#include <QTemporaryDir>

#include "base/files.h"
#include "foundation/log_controller.h"

namespace pg {
namespace {

class Logger : public testing::Test {
protected:
    Logger() {
        log.setToConsole(false);
        log.setFileName("Log", folder.path());
    }
    std::string content() const { return read_file(log.filePath().toStdString()).value(); }
    QStringList entries() const { return QDir(folder.path()).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir folder;
    // Declared after the folder, so the logger is destroyed before its files are deleted.
    VXLogController log;
};

TEST_F(Logger, WritesStampedLinesThatPassTheMask) {
    // 919 is 512 + 256 + 128 + 16 + 4 + 2 + 1: it lets 16 and 1 through and stops 32.
    log.setMask(919);
    // The first name stays in force, as the "-Log" in the path below shows.
    log.setFileName("Ignored", folder.path());
    EXPECT_FALSE(log.logWithMask(32, "dropped") || log.logWithKey("unknown", 1, "dropped"));
    log.startLogCostTime("work");
    // A key is logged just while its timer runs. The %1 has to come out untouched, not be taken
    // for a placeholder.
    EXPECT_TRUE(log.logWithKey("work", 16, "100%1"));
    EXPECT_THAT(log.filePath().toStdString(), testing::MatchesRegex(".*/[0-9]{6}_[0-9]{6}-Log\\.txt"));
    EXPECT_THAT(content(), testing::MatchesRegex("\\[[0-9/]{8} [0-9:]{12}\\] 100%1 - \\(cost: [0-9.]+ s\\)\r\n"));
    log.stopLogCostTime("work");
    EXPECT_FALSE(log.logWithKey("work", 16, "no timer"));

    // A log file that vanishes is created again by the next write.
    QFile::remove(log.filePath());
    log.logWithMask(1, "again");
    EXPECT_THAT(content(), testing::EndsWith("] again\r\n"));
}

TEST_F(Logger, AFullFileIsFollowedByANewOneWithinTheSameSecond) {
    log.logWithMask(1, QString(2 * 1024 * 1024, u'x'));
    log.logWithMask(1, "next");
    ASSERT_EQ(entries().size(), 2);
    EXPECT_GT(QFileInfo(folder.filePath(entries().first())).size(), 2 * 1024 * 1024);
    EXPECT_THAT(content(), testing::MatchesRegex("\\[[^x]*\\] next\r\n"));
}

TEST_F(Logger, PrunesOnlyItsOwnOldestFiles) {
    // These names sort before a current time stamp, so they come first in entries(); neither
    // counts towards the two files kept.
    const QStringList foreign{"000000_000000-Other.txt", "000001-notes"};
    for (const QString& name : foreign) ASSERT_TRUE(write_file(folder.filePath(name).toStdString(), "kept"));
    log.setRemainCount(2);
    QStringList started;
    for (int count = 0; count < 5; ++count) {
        ASSERT_TRUE(log.renewLogFile());
        started << QFileInfo(log.filePath()).fileName();
    }
    EXPECT_EQ(entries(), foreign + started.last(2));
}

}  // namespace
}  // namespace pg
