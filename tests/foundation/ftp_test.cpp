#include <QProcess>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>

#include "foundation/files.h"
#include "foundation/ftp_controller.h"
#include "foundation/zip_controller.h"
#include "platform/home_folders.h"
#include "tests/foundation/file_fixtures.h"

namespace pg {
namespace {

using namespace std::chrono_literals;
using namespace test;

class Ftp : public testing::Test, public VXFTPDownloadDelegate {
protected:
    void SetUp() override {
        qputenv("no_proxy", "*");
        ASSERT_TRUE(files::removeContentsAtPath(home::documents()) && files::removeContentsAtPath(home::temporary()));
        writeTree(served.path(), {{"package.dat", content}});
        server.start(PYTHON, {FTP_SERVER, served.path()});
        ASSERT_TRUE(server.waitForReadyRead(60'000)) << server.readAllStandardError().toStdString();
        host = "127.0.0.1:" + server.readLine().trimmed();
    }

    void TearDown() override {
        server.closeWriteChannel();
        server.waitForFinished();
    }

    void downloadOperationDidProgress(const VXFTPDownloadOperation&, qint64 downloaded, qint64) override {
        if (!firstProgress) firstProgress = downloaded;
        progressed.release();
    }

    void downloadOperationDidStop(const VXFTPDownloadOperation& download, FTPError error) override {
        outcome = error;
        message = download.errorMessage();
    }

    FTPError download(const QString& url, const QString& password = "secret", std::chrono::seconds patience = 60s) {
        firstProgress.reset();
        VXFTPDownloadOperation operation(url, "reader", password);
        operation.setDelegate(this);
        operation.setStallTimeout(patience);
        operation.start();
        return outcome.value();
    }

    QString package() const { return host + "/package.dat"; }
    void misbehave(const std::string& how) const { writeTree(served.path(), {{"package.dat." + how, ""}}); }
    void behave(const QString& how) const { QFile::remove(served.filePath("package.dat." + how)); }
    bool hasArrived() const { return readTree(home::documents()) == FileTree{{"package.dat", content}}; }

    const std::string content = noise(400'000);
    QTemporaryDir served;
    QProcess server;
    QString host;
    std::optional<qint64> firstProgress;
    std::optional<FTPError> outcome;
    QString message;
    QSemaphore progressed;
};

TEST_F(Ftp, AnInterruptedDownloadResumesToTheSameBytes) {
    misbehave("short");
    EXPECT_EQ(download(package()), FTPError::EndedEarly);
    EXPECT_TRUE(readTree(home::documents()).empty());

    behave("short");
    EXPECT_EQ(download("  FTP://" + package()), FTPError::None);
    EXPECT_EQ(firstProgress, 200'000);
    EXPECT_TRUE(hasArrived());
    EXPECT_TRUE(readTree(home::temporary()).empty());
}

TEST_F(Ftp, ACompletePartialFileIsNotFetchedAndAnOversizedOneStartsOver) {
    writeTree(home::temporary(), {{"package.dat.tmp", content}});
    EXPECT_EQ(download(package()), FTPError::None);
    EXPECT_TRUE(hasArrived() && !firstProgress);

    ASSERT_TRUE(files::removeContentsAtPath(home::documents()));
    writeTree(home::temporary(), {{"package.dat.tmp", "x" + content}});
    EXPECT_EQ(download(package()), FTPError::None);
    EXPECT_TRUE(hasArrived() && firstProgress == 0);
}

TEST_F(Ftp, AnArchiveIsUnpackedAndOneThatCannotBeIsKept) {
    const QTemporaryDir source;
    const FileTree tree{{"Dictionarys/words.db", "words"}};
    writeTree(source.path(), tree);
    ASSERT_TRUE(VXZipController().zipWithSrcDir(source.path(), {}, served.filePath("good one.zip")));
    writeTree(served.path(), {{"bad.zip", "no archive"}});

    EXPECT_EQ(download(host + "/good%20one.zip"), FTPError::None);
    EXPECT_EQ(download(host + "/bad.zip"), FTPError::StoringFailed);
    EXPECT_EQ(readTree(home::documents()), tree);
    EXPECT_EQ(readTree(home::temporary()), (FileTree{{"bad.zip", "no archive"}}));
}

TEST_F(Ftp, EachFailureHasItsCode) {
    for (const QString& url :
         QStringList{" ", "http://" + package(), host + "/", host + "/..", host + "/..%2Fa", host + "/a%0Ab"})
        EXPECT_EQ(download(url), FTPError::UnusableURL) << url.toStdString();
    EXPECT_EQ(download(host + "/missing.dat"), FTPError::ConnectionFailed);
    EXPECT_EQ(download(package(), "mistaken"), FTPError::ConnectionFailed);
    EXPECT_TRUE(message.startsWith("\nftp:") && !message.contains("mistaken"));

    writeTree(home::documents(), {{"package.dat", "the user's own"}});
    EXPECT_EQ(download(package()), FTPError::StoringFailed);
    ASSERT_TRUE(QFile::link("/dev/full", home::temporary() + "/package.dat.tmp"));
    EXPECT_EQ(download(package()), FTPError::StoringFailed);
    EXPECT_TRUE(message.startsWith("\nfile:"));

    misbehave("sizeless");
    EXPECT_EQ(download(package()), FTPError::SizeUnknown);
}

TEST_F(Ftp, AStalledTransferCanBeCancelledAndOtherwiseTimesOut) {
    misbehave("stall");
    {
        VXFTPController controller;
        controller.downloadWithURL(package(), "reader", "secret", this);
        ASSERT_TRUE(progressed.tryAcquire(1, 60'000));
        controller.cancelOperationWithDownloadURL(package());
        EXPECT_TRUE(QTest::qWaitFor([&] { return controller.currentOperationCount() == 0; }, 20'000));
    }
    EXPECT_FALSE(outcome);
    EXPECT_GT(QFileInfo(home::temporary() + "/package.dat.tmp").size(), 0);

    EXPECT_EQ(download(package(), "secret", 2s), FTPError::ReadFailed);
}

}  // namespace
}  // namespace pg
