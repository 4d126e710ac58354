#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <csignal>

#include "base/files.h"
#include "tests/support/temp_dir.h"

namespace pg::test {
namespace {

// Each way of crashing, a stack overflow on any of our threads among them, leaves a report for the user alone, whose
// first line names the signal and whose next ones are the call stack; the program still ends by that signal.
TEST(CrashReport, AnyCrashLeavesAReport) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizer reports crashes itself";
#endif
    const struct {
        const char* kind;
        int signal;
    } cases[] = {
        {"overflow", SIGSEGV},
        {"overflow-in-queue", SIGSEGV},
        {"overflow-in-background", SIGSEGV},
        {"overflow-in-engine-helper", SIGSEGV},
        {"bad-write", SIGSEGV},
        {"divide", SIGFPE},
        {"abort", SIGABRT},
    };
    for (const auto& c : cases) {
        const TempDir folder;
        const QString report = QString::fromStdString(folder.path() / "CrashReport.txt");
        QProcess child;
        child.start(QCoreApplication::applicationDirPath() + "/test_crashing_program", {report, c.kind});
        ASSERT_TRUE(child.waitForFinished(30'000)) << c.kind;
        EXPECT_EQ(child.exitStatus(), QProcess::CrashExit) << c.kind;
        EXPECT_EQ(child.exitCode(), c.signal) << c.kind;

        QFile file(report);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.kind << " left no report";
        const QList<QByteArray> lines = file.readAll().split('\n');
        EXPECT_EQ(lines.value(0), sigdescr_np(c.signal)) << c.kind;
        EXPECT_GE(lines.size(), 4) << c.kind;
        struct stat status {};
        ASSERT_EQ(stat(QFile::encodeName(report).constData(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0600) << c.kind;
    }
}

// A report of an earlier crash that everyone could read, or a link of the report's name, is replaced by a new report
// for the user alone: the link's target is left as it was.
TEST(CrashReport, TheReportIsANewFileWhateverWasThere) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizer reports crashes itself";
#endif
    for (const bool isLink : {false, true}) {
        const TempDir folder;
        const QString report = QString::fromStdString(folder.path() / "CrashReport.txt");
        const QString other = QString::fromStdString(folder.path() / "other.txt");
        ASSERT_TRUE(write_file(other.toStdString(), "another file"));
        ASSERT_TRUE(
            QFile::setPermissions(other, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
        ASSERT_TRUE(isLink ? QFile::link(other, report) : QFile::copy(other, report));
        QProcess child;
        child.start(QCoreApplication::applicationDirPath() + "/test_crashing_program", {report, "abort"});
        ASSERT_TRUE(child.waitForFinished(30'000));

        struct stat status {};
        ASSERT_EQ(lstat(QFile::encodeName(report).constData(), &status), 0);
        EXPECT_TRUE(S_ISREG(status.st_mode)) << isLink;
        EXPECT_EQ(status.st_mode & 0777, 0600) << isLink;
        EXPECT_TRUE(read_file(report.toStdString()).value().starts_with(sigdescr_np(SIGABRT))) << isLink;
        EXPECT_EQ(read_file(other.toStdString()).value(), "another file") << isLink;
    }
}

}  // namespace
}  // namespace pg::test
