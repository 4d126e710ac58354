/*
 * Runs the zip controller end to end on real files: packing a folder, unpacking it and refusing
 * bad input. The fixture gives each test its own temporary folder, with source, archive and
 * destination paths that do not exist until something creates them. Archives come from the
 * controller or from minizip directly, which lets a test choose the entry names freely.
 */
#include <minizip/zip.h>

#include <QProcess>
#include <QTemporaryDir>

#include "base/files.h"
#include "foundation/zip_controller.h"
#include "tests/foundation/file_fixtures.h"

namespace pg {
namespace {

using namespace test;

class Zip : public testing::Test {
protected:
    // An archive as another program would write it: each entry holds its own name, uncompressed.
    void writeForeignArchive(const std::vector<std::string>& names) const {
        zipFile file = zipOpen64(qPrintable(archive), APPEND_STATUS_CREATE);
        for (const std::string& name : names) {
            zipOpenNewFileInZip(file, name.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, 0, 0);
            if (!name.ends_with('/')) zipWriteInFileInZip(file, name.data(), name.size());
            zipCloseFileInZip(file);
        }
        zipClose(file, nullptr);
    }
    Status unzip(const QString& password = {}) const {
        return VXZipController::unzipWithSrcFile(archive, destination, password);
    }

    QTemporaryDir folder;
    const QString source = folder.filePath("source");
    const QString archive = folder.filePath("archive.zip");
    const QString destination = folder.filePath("deep/destination");
    VXZipController zip;
};

TEST_F(Zip, AFolderGoesThroughAProtectedArchiveAndBack) {
    const FileTree packed{{"c.txt", "c"},
                          {"a/辞書.dat", noise(200'000)},
                          {"empty", ""},
                          {"zeros", std::string(1 << 20, '\0')},
                          {"MyCache/deeper/kept", "k"}};
    writeTree(source, packed);
    writeTree(source, {{"a/.hidden", "h"}, {"MyCache/skipped", "s"}});
    // The sum is 1 + 200,000 + 0 + 1 bytes plus the zeros. The hidden file does not count, nor
    // does the one directly in MyCache, which the filter matches despite its capital; the one in
    // its subfolder does.
    EXPECT_EQ(VXZipController::contentSizeWithSrcDir(source, {"cache"}), 200'002 + (1 << 20));

    std::vector<double> progress;
    const auto record = [&](double share) { progress.push_back(share); };
    const auto expectProgressFromZeroToOne = [&] {
        EXPECT_TRUE(std::ranges::is_sorted(progress) && progress.front() == 0 && progress.back() == 1);
        progress.clear();
    };
    ASSERT_TRUE(zip.zipWithSrcDir(source + '/', {"cache"}, archive, "pässword", record));
    expectProgressFromZeroToOne();
    EXPECT_NE(read_file(archive.toStdString())->find("a<++>辞書.dat"), std::string::npos);

    EXPECT_FALSE(unzip() || unzip("wrong"));
    EXPECT_FALSE(QFileInfo::exists(destination));
    ASSERT_TRUE(VXZipController::unzipWithSrcFile(archive, destination, "pässword", record));
    expectProgressFromZeroToOne();
    EXPECT_EQ(readTree(destination), packed);
}

TEST_F(Zip, AnotherProgramReadsOurProtectedArchive) {
    writeTree(source, {{"a/辞書", noise(200'000)}});
    ASSERT_TRUE(zip.zipWithSrcDir(source, {}, archive, "secret"));
    // Python's zipfile decrypts only the traditional zip cipher, so the archive must use that. It
    // gives <++> no meaning, so the entry comes out as one file with the mark in its name.
    const QString script = "import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2], pwd=b'secret')";
    ASSERT_EQ(QProcess::execute(PYTHON, {"-c", script, archive, destination}), 0);
    EXPECT_EQ(readTree(destination), (FileTree{{"a<++>辞書", noise(200'000)}}));
}

TEST_F(Zip, AHostileArchiveIsRefusedWithNothingWritten) {
    const std::string absolute = folder.filePath("escaped").toStdString();
    // The check must hold after <++> becomes a slash: the third name turns into a/../../escaped,
    // which climbs above the destination, and the fourth into /escaped, which is absolute.
    for (const std::string& name : {absolute, {"../escaped"}, {"a<++>..<++>..<++>escaped"}, {"<++>escaped"}, {"../"}}) {
        writeForeignArchive({"harmless", name});
        EXPECT_FALSE(unzip()) << name;
        // The one file left is the archive itself, so even the harmless entry ahead of the bad one
        // was not written.
        EXPECT_EQ(readTree(folder.path()).size(), 1U) << name;
    }
}

// Each entry's size may be within bounds while all of them are not; the archive's whole is what counts.
TEST_F(Zip, AnArchiveThatUnpacksToMoreThanTheBudgetIsRefused) {
    const std::vector<std::string> names = {std::string(200, 'a'), std::string(200, 'b'), std::string(200, 'c')};
    writeForeignArchive(names);
    // Each entry stores its 200-byte name, so the whole is 600 bytes: a budget of 599 refuses it
    // and exactly 600 is enough.
    EXPECT_FALSE(VXZipController::unzipWithSrcFile(archive, destination, {}, {}, 599));
    EXPECT_FALSE(QFileInfo::exists(destination));
    ASSERT_TRUE(VXZipController::unzipWithSrcFile(archive, destination, {}, {}, 600));
    EXPECT_EQ(readTree(destination).size(), 3U);
}

TEST_F(Zip, UnpackingTouchesOnlyWhatTheArchiveHolds) {
    const FileTree before{{"mine<++>too", "mine"}, {"sub/replaced", "old"}};
    writeTree(destination, before);
    writeForeignArchive({"sub/", "sub/replaced", "a..b"});
    const std::string intact = read_file(archive.toStdString()).value();

    std::string damaged = intact;
    // The entry's name runs straight into its stored content here, so offset 4 is the content's
    // first byte; changing it breaks the CRC and leaves the name good.
    damaged[damaged.find("a..ba..b") + 4] = 'x';
    for (const std::string& bytes : {damaged, intact.substr(0, intact.size() / 2), std::string()}) {
        ASSERT_TRUE(write_file(archive.toStdString(), bytes));
        EXPECT_FALSE(unzip());
        // The entry for sub/replaced is sound and precedes the damaged one, yet the old text must
        // survive: a failed run may not replace files halfway.
        EXPECT_EQ(readTree(destination), before);
    }

    ASSERT_TRUE(write_file(archive.toStdString(), intact) && unzip("not needed"));
    EXPECT_EQ(readTree(destination),
              (FileTree{{"mine<++>too", "mine"}, {"sub/replaced", "sub/replaced"}, {"a..b", "a..b"}}));
}

TEST_F(Zip, PackingReportsFailureAndCancellationButNotAnEmptyFolder) {
    EXPECT_FALSE(zip.zipWithSrcDir(source, {}, archive));
    QDir().mkpath(source);
    EXPECT_TRUE(zip.zipWithSrcDir(source, {}, archive) && unzip());

    writeTree(source, {{"a", "1"}, {"b", "2"}});
    const Status cancelled = zip.zipWithSrcDir(source, {}, archive, {}, [&](double share) {
        EXPECT_LT(share, 1);
        if (share > 0) zip.cancel();
    });
    EXPECT_EQ(cancelled.error().code, VXZipController::kCancelled);

    // The callback deletes b while packing is under way; that must fail the whole run and leave no
    // archive, not even the one from the earlier success.
    EXPECT_FALSE(zip.zipWithSrcDir(source, {}, archive, {}, [&](double) { QFile::remove(source + "/b"); }));
    EXPECT_FALSE(QFileInfo::exists(archive));
}

}  // namespace
}  // namespace pg
