/*
 * Runs one set of expectations against several cloud backends and spells out where they differ.
 * The tests place files through the server or upload them through the controller, then compare
 * listings, downloads and error codes with what the server holds. Later steps often rely on
 * earlier ones: a fault, an expired token or a shortened timeout stays in force until the test
 * changes it.
 */
#include <QCryptographicHash>

#include "foundation/strings.h"
#include "tests/cloud/cloud_fixture.h"
#include "tests/support/endless_answer/endless_answer.h"

namespace pg::test {
namespace {

using enum CloudClass;
using testing::ElementsAre;

// Holds for the local container of iCloud as well. WebService leaves iCloud out, as its tests need
// sign-in, tokens, shared links or broken connections.
class AnyCloud : public EachCloud {};
class WebService : public EachCloud {};
INSTANTIATE_TEST_SUITE_P(, AnyCloud, testing::Values(Dropbox, GoogleDrive, iCloud, OneDrive), EachCloud::nameOf);
INSTANTIATE_TEST_SUITE_P(, WebService, testing::Values(Dropbox, GoogleDrive, OneDrive), EachCloud::nameOf);

// Reads the file through the hash in pieces, so the 200 MB files are not loaded whole.
QByteArray digestOf(const QString& path) {
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Md5);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly) && hash.addData(&file));
    return hash.result();
}

TEST_P(AnyCloud, KeepsFilesUnderAwkwardNames) {
    const QString folder = "/Ada's 単語帳";
    ASSERT_THAT(createFolder(folder), Succeeds());
    // Making a folder that exists is an error for the web services, but iCloud accepts it.
    if (service == iCloud) {
        EXPECT_THAT(createFolder(folder), Succeeds());
    } else {
        EXPECT_THAT(createFolder(folder), FailsWith(VXCloudErrorAlreadyExists));
    }

    // The names hold characters with a meaning in URLs, queries, quoted strings or paths, and
    // letters beyond ASCII. One file has no content at all, as an empty transfer is a case of its
    // own.
    const QStringList names{"A.txt", "a2 + b&c=d.txt", "b 100%41 #1?.txt", "back\\slash's.txt",
                            "empty", "書籤 😀.vxbm",    "한국어.vxbm"};
    // The name leads the content, so two files that were mixed up would not compare equal.
    const auto contentFor = [](const QString& name) { return name == "empty" ? "" : name.toUtf8() + pattern(70'000); };
    QStringList paths;
    for (const QString& name : names) {
        ASSERT_THAT(upload(name, folder, fileWith(contentFor(name))), Succeeds()) << name.toStdString();
        paths << folder + '/' + name;
    }
    const Result<VXCloudMetadata> listing = list(folder);
    ASSERT_THAT(listing, Succeeds());
    EXPECT_THAT(listing->contents, testing::UnorderedElementsAreArray(paths));
    // These two must also keep the order, in which the names above are already written. For iCloud
    // and OneDrive the order is left open.
    if (service == Dropbox || service == GoogleDrive) {
        EXPECT_EQ(listing->contents, paths);
    }

    for (const QString& name : names) {
        ASSERT_THAT(download(folder + '/' + name), Succeeds()) << name.toStdString();
        // Compared as a plain condition, so that a mismatch does not print 70,000 bytes.
        EXPECT_TRUE(contentOf(target()) == contentFor(name)) << name.toStdString();
        EXPECT_THAT(remove(folder + '/' + name), Succeeds());
    }
    EXPECT_THAT(server.names(service, folder), testing::IsEmpty());
    // The downloads all went to one target, so a second entry would be a leftover partial file.
    EXPECT_THAT(downloadedFiles(), ElementsAre("copy.bin"));
}

TEST_P(AnyCloud, NamesWhatIsMissingOrMalformed) {
    const Result<VXCloudMetadata> listing = list("/nowhere");
    ASSERT_THAT(listing, FailsWith(VXCloudErrorNotFound));
    // The domain ends in the operation that failed, so the error tells which request it came from.
    EXPECT_THAT(listing.error().domain, testing::MatchesRegex("VX[A-Za-z]+Operation_LoadMetadata"));
    EXPECT_THAT(download("/nothing.txt"), FailsWith(VXCloudErrorNotFound));
    EXPECT_THAT(remove("/nothing.txt"), FailsWith(VXCloudErrorNotFound));
    EXPECT_THAT(upload("a.txt", "/", uploads.filePath("missing")), FailsWith(VXCloudErrorOperationFailed));
    // The root may not be removed, and "/a/../../b" climbs above it: a, back to the root, then one
    // level too many.
    for (const char* path : {"", "/", "relative", "/a/../../b"})
        EXPECT_THAT(remove(path), FailsWith(VXCloudErrorParameterInvalidity)) << path;
    EXPECT_THAT(upload("../a.txt", "/", fileWith("a")), FailsWith(VXCloudErrorParameterInvalidity));
    // None of the failed downloads may leave even an empty file behind.
    EXPECT_THAT(downloadedFiles(), testing::IsEmpty());
}

TEST_P(AnyCloud, TreatsATakenNameInItsOwnWay) {
    server.putFile(service, "/f/a.txt", "old");
    const Result<VXCloudPlacedItem> second = upload("a.txt", "/f", fileWith("new"));
    // Google Drive keeps both files under one name, so the path alone becomes ambiguous and the ID
    // from the upload must pick the right one.
    if (service == GoogleDrive) {
        ASSERT_THAT(second, Succeeds());
        EXPECT_THAT(download("/f/a.txt"), FailsWith(VXCloudErrorMoreThanOne));
        EXPECT_THAT(download("/f/a.txt", second->metadata.uniqueID), Succeeds());
        EXPECT_EQ(contentOf(target()), "new");
    } else if (service == OneDrive) {
        // OneDrive replaces the old file, and the path it reports is that of the folder, not of
        // the file.
        EXPECT_EQ(second.value().path, "/drive/root:/f");
        EXPECT_EQ(server.file(service, "/f/a.txt"), "new");
    } else {
        // Dropbox and iCloud refuse the second file and leave the first untouched.
        EXPECT_THAT(second, FailsWith(VXCloudErrorAlreadyExists));
        EXPECT_EQ(server.file(service, "/f/a.txt"), "old");
        EXPECT_THAT(server.names(service, "/f"), ElementsAre("a.txt"));
    }
}

TEST_P(AnyCloud, StreamsTwoHundredMegabytes) {
    QFile source(uploads.filePath("large.bin"));
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    // Writes 200 blocks of 1,000,000 bytes, so the test itself never holds the whole file.
    for (const QByteArray block = pattern(1'000'000); source.pos() < 200'000'000;) source.write(block);
    source.close();

    takePeakMemory();
    const qint64 before = takePeakMemory();
    ASSERT_THAT(upload("large.bin", "/", source.fileName()), Succeeds());
    // Drops the values of the upload, which would break the check further down that progress only
    // rises.
    progress.clear();
    ASSERT_THAT(download("/large.bin"), Succeeds());
    // The baseline was read before the upload, so the figure covers both directions.
    const qint64 added = takePeakMemory() - before;
    RecordProperty("added_bytes", static_cast<int>(added));
#ifndef __SANITIZE_ADDRESS__  // which holds freed memory back
    // The first transfer of a process adds 15 to 35 MB, depending on the load. Holding one chunk of a download, or one
    // piece of an upload, would add more than this.
    EXPECT_LT(added, 50'000'000);
#endif
    EXPECT_EQ(digestOf(target()), digestOf(source.fileName()));
    // What follows concerns downloads fetched in ranges, which are checked for Dropbox and Google
    // Drive.
    if (service == iCloud || service == OneDrive) return;

    using testing::EndsWith;
    std::vector<std::string> ranged;
    // A chunk is 52,428,800 bytes. Three of them end at 157,286,400, and the last request, left
    // open at its end, brings the remaining 42,713,600.
    for (const QString& line : server.requests().filter("bytes=")) ranged.push_back(line.toStdString());
    EXPECT_THAT(ranged, ElementsAre(EndsWith("=0-52428799"), EndsWith("=52428800-104857599"),
                                    EndsWith("=104857600-157286399"), EndsWith("=157286400-")));
    EXPECT_TRUE(std::ranges::is_sorted(progress));
    EXPECT_EQ(progress.back(), 1.0);

    // A server that ignores the range sends bytes that do not belong at the requested offset.
    // Joining them would give a corrupt file, so the download must fail.
    server.setFault(CloudFault::IgnoreRange);
    const auto notWhole = download("/large.bin");
    EXPECT_THAT(notWhole, FailsWith(VXCloudErrorChunkUnreadable));
    EXPECT_EQ(QString::fromStdString(notWhole.error().alertMessage()),
              strings::localizedFromTable("MLS_DownloadNotWhole", "VXCloudController"));
}

TEST_F(Cloud, ADropboxFileOfKnownSizeIsFetchedWithoutAQuestion) {
    use(Dropbox);
    server.putFile(Dropbox, "/a.bin", "content");
    // The size 7 is the length of "content". With a size of 0, as in the second download, the
    // controller has to ask the server first.
    ASSERT_THAT(download("/a.bin", {}, 7), Succeeds());
    EXPECT_TRUE(server.requests().filter("get_metadata").isEmpty());
    ASSERT_THAT(download("/a.bin"), Succeeds());
    EXPECT_EQ(server.requests().filter("get_metadata").size(), 1);
}

TEST_P(WebService, CopiesMovesSharesAndPreviews) {
    const QString source = "/from/it's 絵.png";
    // OneDrive reports this path without its leading slash.
    const QString reported = service == OneDrive ? source.mid(1) : source;
    server.putFile(service, source, "picture");
    ASSERT_THAT(createFolder("/to"), Succeeds());

    const Result<QString> link = ask<QString>(&Controller::sharedlinkFile, source);
    ASSERT_THAT(link, Succeeds());
    EXPECT_TRUE(link->contains("/shared/"));
    EXPECT_EQ(link->endsWith("?key=k0&dl=1"), service == Dropbox);

    const Result<QString> preview =
        ask<QString>(&Controller::loadThumbnail, source, VXCloudThumbnailSize::Large, target());
    ASSERT_THAT(preview, Succeeds());
    // OneDrive answers with a web address, while the others store the picture at the target and
    // return its path.
    EXPECT_TRUE(service == OneDrive ? preview->startsWith("http") : contentOf(*preview) == "picture");

    const auto copied = ask<VXCloudPlacedItem>(&Controller::copyFrom, source, QString("/副本's.png"));
    ASSERT_THAT(copied, Succeeds());
    // The path of the placed item is that of the source; the new name is found in the metadata.
    EXPECT_EQ(copied->path, reported);
    EXPECT_EQ(copied->metadata.fileName, "副本's.png");
    ASSERT_THAT(ask<VXCloudPlacedItem>(&Controller::moveFrom, source, QString("/to/移動's.png")), Succeeds());
    EXPECT_EQ(server.file(service, "/副本's.png"), "picture");
    EXPECT_EQ(server.file(service, "/to/移動's.png"), "picture");
    EXPECT_THAT(server.names(service, "/from"), testing::IsEmpty());

    const QStringList root = list("/").value().contents;
    EXPECT_TRUE(root.contains("/副本's.png"));
    // The root listing of OneDrive leaves out the folder, though it shows the file copied beside
    // it.
    EXPECT_EQ(root.contains("/to"), service != OneDrive);
}

TEST_P(WebService, KeepsItsAccountUntilItIsWithdrawn) {
    // The link made in SetUp must come back from the keychain, and the expired token then forces a
    // renewal within the next request.
    restart();
    server.expireTokens();
    const auto account = ask<VXCloudAccountInfo>(&Controller::loadAccountInfo);
    ASSERT_THAT(account, Succeeds());
    EXPECT_EQ(account->displayName, CloudServer::kDisplayName);
    EXPECT_EQ(account->userID, service == Dropbox ? "dbid:1" : CloudServer::kEmail);
    EXPECT_EQ(account->totalBytes, 5'000'000'000);

    restart();  // The server has replaced the refresh token.
    // Succeeds only if the replaced refresh token was stored during the renewal above, since this
    // controller knows nothing but the keychain.
    server.expireTokens();
    EXPECT_THAT(upload("a.txt", "/", fileWith("whole")), Succeeds());
    EXPECT_EQ(server.file(service, "/a.txt"), "whole");

    server.revokeTokens();
    EXPECT_THAT(list("/"), FailsWith(VXCloudErrorAuthResult));
    // A withdrawn grant cannot be renewed, so the controller forgets the account instead of
    // failing again on each request.
    EXPECT_FALSE(cloud->isLinkedWithCloudClass(service));

    ASSERT_THAT(link(), Succeeds());
    EXPECT_THAT(ask<void>(&Controller::unlink), Succeeds());
    // Shows that unlinking cleared the stored account too, not just the one in memory.
    restart();
    EXPECT_FALSE(cloud->isLinkedWithCloudClass(service));
}

TEST_P(WebService, LosesNoFileToABrokenTransfer) {
    server.putFile(service, "/a.bin", pattern(3'000'000));
    // An older download stands at the target. The failures below must neither truncate nor replace
    // it.
    fileWith("previous", target());

    server.setFault(CloudFault::CutBody);
    EXPECT_THAT(download("/a.bin"), FailsWith(kURLErrorNetworkConnectionLost));
    EXPECT_THAT(upload("b.bin", "/", fileWith(pattern(3'000'000))), FailsWith(kURLErrorNetworkConnectionLost));
    server.setFault(CloudFault::Full);
    EXPECT_THAT(upload("b.bin", "/", fileWith("b")), FailsWith(VXCloudErrorSpaceNotEnough));
    server.setFault(CloudFault::Forbidden);
    // A refusal without a code of its own comes through as the bare HTTP status.
    EXPECT_THAT(upload("b.bin", "/", fileWith("b")), FailsWith(403));

    // Shortens the limit to 300 ms, so that the two stalled requests end quickly.
    cloud->setParameter(300, kCloudTimeoutMilliseconds);
    server.setFault(CloudFault::StallBody);
    EXPECT_THAT(download("/a.bin"), FailsWith(kURLErrorTimedOut));
    server.setFault(CloudFault::Stall);
    EXPECT_THAT(list("/"), FailsWith(kURLErrorTimedOut));
    cloud->setParameter({}, kCloudTimeoutMilliseconds);

    server.setFault(CloudFault::None);
    // No trace of b.bin may remain on the server after its three failed uploads.
    EXPECT_THAT(list("/").value().contents, ElementsAre("/a.bin"));
    EXPECT_EQ(contentOf(target()), "previous");
    EXPECT_THAT(downloadedFiles(), ElementsAre("copy.bin"));
}

}  // namespace
}  // namespace pg::test
