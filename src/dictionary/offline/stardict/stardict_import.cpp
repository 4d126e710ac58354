#include "dictionary/offline/stardict/stardict_import.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "base/files.h"
#include "dictionary/offline/stardict/headword_variants.h"
#include "dictionary/offline/stardict/tarball.h"
#include "foundation/files.h"
#include "foundation/strings.h"
#include "ocr/controller/stardict_requests.h"
#include "platform/qt_error.h"

namespace pg {
namespace {

using enum StarDictImportStage;

constexpr char kDomain[] = "StarDictDataParsingController";
constexpr qint64 kLargestInformationFile = 1 << 20;
constexpr qsizetype kMostFilesInAFolder = 10'000;

Failure problem(const QString& reason, std::source_location where = std::source_location::current()) {
    return failure(kDomain, kParameterInvalidity, reason, where);
}

Failure problem(const QString& reason, const Error& cause) {
    return fail(problem(reason).value().caused_by(cause));
}

Failure noWholeSet(std::source_location where = std::source_location::current()) {
    return failure(kDomain, kNoWholeStarDictSet,
                   strings::localizedFromTable("MLS_NoStarDictSet", "PGDataExchangeController"), where);
}

Status checkArchive(const QString& path) {
    if (path.isEmpty()) return problem("FilePath is nil or length 0");
    if (!path.endsWith(".bz2", Qt::CaseInsensitive)) return problem("filePath does not match extension:.bz2");
    if (const QFileInfo file(path); !file.isFile() || !file.isReadable())
        return problem("Bzip2 from filePath not loaded");
    return tarball::checkBZip2(path);
}

// A set's definitions: compressed, as archives usually hold them, or as they are. Only a file that was listed among
// the set's counts: a pipe of that name, which a listing leaves out, is never taken.
QString definitionsOf(const QString& base, const QStringList& listed) {
    return listed.contains(base + ".dict.dz") ? base + ".dict.dz" : base + ".dict";
}

// A file of a set is read only when it is a plain file inside the folder that the user chose: a link that leads out
// of it would show another file as a dictionary, and a pipe or a device would keep the import waiting for ever. The
// file is opened without waiting, and what was opened is what is checked. The answer is where the file really is.
Result<QString> plainFileInside(const QString& path, const QString& folder) {
    const QString real = QFileInfo(path).canonicalFilePath();
    const QString inside = QFileInfo(folder).canonicalFilePath();
    const auto refused = [&] {
        return failure(kDomain, kNotAPlainFile,
                       strings::localizedFromTable("MLS_NotAPlainFile", "PGDataExchangeController")
                           .arg(QFileInfo(path).fileName()));
    };
    if (real.isEmpty() || inside.isEmpty() || !real.startsWith(inside + u'/')) return refused();
    const int file = ::open(QFile::encodeName(real).constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (file < 0) return refused();
    struct stat status {};
    const bool isPlain = ::fstat(file, &status) == 0 && S_ISREG(status.st_mode);
    ::close(file);
    if (!isPlain) return refused();
    return real;
}

// The complete sets among the files listed in a folder.
struct FoundSets {
    QStringList bases;   // the sets' paths without their endings, sorted
    QStringList listed;  // the files they were found among
    QString folder;      // that the user chose, or that an archive was unpacked into
};

Result<FoundSets> completeSets(const QStringList& paths, const QString& folder) {
    QStringList bases;
    for (const QString& path : paths) {
        if (!path.endsWith(".ifo")) continue;
        const QString base = path.chopped(4);
        if (paths.contains(base + ".idx") && (paths.contains(base + ".dict.dz") || paths.contains(base + ".dict")))
            bases.append(base);
    }
    if (bases.isEmpty()) return noWholeSet();
    bases.sort();
    return FoundSets{bases, paths, folder};
}

// The files in a folder and its subfolders, as many as an archive may hold at most.
Result<QStringList> filesUnder(const QString& folder) {
    QStringList paths;
    for (QDirIterator walk(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); walk.hasNext();) {
        if (paths.size() == kMostFilesInAFolder) return problem("the folder holds too many files");
        paths.append(walk.next());
    }
    return paths;
}

Result<FoundSets> arrayOfValidStarDictFilePathFromDirectoryPath(const QString& folder) {
    const auto paths = filesUnder(folder);
    if (!paths) return fail(paths.error());
    if (paths->size() < 3) return noWholeSet();
    return completeSets(*paths, folder);
}

// The set of one chosen ".ifo", whose other files lie beside it.
Result<FoundSets> setOfInformationFile(const QString& path) {
    const QFileInfo chosen(path);
    QStringList paths;
    for (const QFileInfo& file : chosen.dir().entryInfoList(QDir::Files | QDir::Hidden))
        if (file.completeBaseName().startsWith(chosen.completeBaseName())) paths.append(file.filePath());
    auto found = completeSets(paths, chosen.path());
    if (!found) return found;
    const QString base = chosen.filePath().chopped(4);
    if (!found->bases.contains(base)) return noWholeSet();
    found->bases = QStringList{base};
    return found;
}

Result<QString> dictionaryNameFromIfoFile(const QString& path) {
    QFile file(path);
    const QString text = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.read(kLargestInformationFile)) : "";
    if (text.isEmpty()) return problem("stringOfIfoFile is nil or length 0");

    // Keys are found whatever their case; the values, the dictionary's name among them, keep theirs.
    static const QRegularExpression separator("[=\n]");
    const QStringList tokens = text.split(separator);
    const auto valueOf = [&](const char* key) {
        const auto found = std::ranges::find_if(tokens, [key](const QString& token) {
            return token.compare(QLatin1String(key), Qt::CaseInsensitive) == 0;
        });
        return found == tokens.end() || std::next(found) == tokens.end() ? QString() : *std::next(found);
    };
    if (valueOf("idxoffsetbits").trimmed() == "64") return problem("an index with 64-bit offsets is not supported");
    if (const QString name = valueOf("bookname"); !name.isEmpty()) return name;
    return problem(QString("indexOfBookName(%1) is NSNotfound or indexOfBookName + 1 >= arrayOfToken.count(%2)")
                       .arg(tokens.indexOf(QRegularExpression("bookname", QRegularExpression::CaseInsensitiveOption)))
                       .arg(tokens.size()));
}

// One import, from the unpacked files on.
class SetInstaller {
public:
    SetInstaller(const StarDictDataParsingController& importer, QString workFolder, QString directory, quint64 budget,
                 const StarDictDataParsingController::Progress& progress)
        : importer_(importer),
          workFolder_(std::move(workFolder)),
          directory_(std::move(directory)),
          budget_(budget),
          progress_(progress) {}

    StarDictImportResult installAll(const FoundSets& found) {
        found_ = &found;
        share_ = 0.333 / static_cast<double>(found.bases.size());
        for (const QString& base : found.bases) {
            if (const Status status = install(base); !status) {
                result_.errorFileNames.append(QFileInfo(fileInHand_).fileName());
                result_.error = status.error();
            }
            ++setsDone_;
        }
        result_.stage = stage_;
        if (!result_.dictionaries.empty()) result_.error.reset();
        return result_;
    }

private:
    void begin(StarDictImportStage stage, const QString& file) {
        stage_ = stage;
        fileInHand_ = file;
    }

    // A set has three equal shares of the whole.
    void report(int sharesDone) const { progress_(stage_, share_ * (3 * setsDone_ + sharesDone)); }

    // Names differ by more than their case, as they did when they were kept in small letters.
    bool isDuplicate(const QString& name) const {
        const auto sameName = [&name](const StarDictDictionaryModel& model) {
            return model.displayName.compare(name, Qt::CaseInsensitive) == 0;
        };
        return std::ranges::any_of(result_.dictionaries, sameName) ||
               (importer_.hasDuplicateDictionaryWithName && importer_.hasDuplicateDictionaryWithName(name));
    }

    // Where the file really is, once it is known to be a plain file of the set's folder.
    Result<QString> member(StarDictImportStage stage, const QString& path) {
        begin(stage, path);
        return plainFileInside(path, found_->folder);
    }

    Status install(const QString& base) {
        const auto information = member(ReadingName, base + ".ifo");
        if (!information) return fail(information.error());
        const auto name = dictionaryNameFromIfoFile(*information);
        report(1);
        if (!name) return fail(name.error());
        if (isDuplicate(*name)) {
            result_.duplicatedDictionaryNames.append(*name);
            return {};
        }

        const QString identifier = strings::GUID();
        const QString draft = workFolder_ + '/' + identifier;
        const auto definitions = member(UnzippingDefinitions, definitionsOf(base, found_->listed));
        if (!definitions) return fail(definitions.error());
        const Status unzipped =
            files::createDirectoryAtPath(draft)
                .and_then([&] { return write_file((draft + '/' + kUnlistedDictionaryMark).toStdString(), ""); })
                .and_then([&] { return tarball::gunzip(*definitions, draft + "/dict.dict", budget_); });
        report(2);
        if (!unzipped) return unzipped;

        const auto indexFile = member(ConvertingIndex, base + ".idx");
        if (!indexFile) return fail(indexFile.error());
        report(2);
        const QString index = draft + "/dict.idx";
        // The spellings of a headword are looked up one by one; the words counted are the dictionary's own.
        const QString withVariants = draft + "/variants.idx";
        const qint64 variants = stardict::writeIndexWithVariants(*indexFile, withVariants).value_or(0);
        qint64 words = -variants;
        const Status converted = convertStarDictIdxFile(variants > 0 ? withVariants : *indexFile, index).and_then([&] {
            return openStarDictFileMappingWithIdxFile(index, draft + "/dict.dict").map([&](const auto& opened) {
                for (std::size_t length = 0; length <= ocr::StarDictIndex::kLongestWord; ++length)
                    words += static_cast<qint64>(opened.index().run(length).size());
            });
        });
        QFile::remove(withVariants);
        report(3);
        if (!converted) return problem("convertStarDictIdxFile failed", converted.error());

        // Copied, not moved: the set may be the user's own files.
        return files::copyItemAtPath(*information, draft + "/dict.ifo")
            .and_then([&] { return files::moveItemAtPath(draft, directory_ + '/' + identifier); })
            .map([&] {
                result_.dictionaries.push_back({*name, identifier});
                result_.wordCount += words;
            });
    }

    const StarDictDataParsingController& importer_;
    const QString workFolder_;
    const QString directory_;
    quint64 budget_;
    const StarDictDataParsingController::Progress& progress_;

    const FoundSets* found_ = nullptr;
    double share_ = 0;
    int setsDone_ = 0;
    StarDictImportStage stage_ = ReadingName;
    QString fileInHand_;
    StarDictImportResult result_;
};

}  // namespace

StarDictImportResult StarDictDataParsingController::phraseModelImportFromTarballBZ2File(
    const QString& path, const QString& directory, const Progress& progress) const {
    return importArchive(path, tarball::Packing::TarBZip2, directory, progress);
}

StarDictImportResult StarDictDataParsingController::phraseModelImportFromPath(const QString& path,
                                                                              const QString& directory,
                                                                              const Progress& progress) const {
    if (const QFileInfo chosen(path); chosen.isDir() || chosen.suffix().compare("ifo", Qt::CaseInsensitive) == 0)
        return importUnpacked(path, directory, progress);
    return importArchive(path, tarball::packingOfFileName(path).value_or(tarball::Packing::TarBZip2), directory,
                         progress);
}

namespace {

StarDictImportResult failedAt(StarDictImportStage stage, const QString& path, const Error& error) {
    return StarDictImportResult{.stage = stage, .errorFileNames = {QFileInfo(path).fileName()}, .error = error};
}

// A folder for the work, on the same volume as the dictionaries, so that installing one is a rename.
Result<std::unique_ptr<QTemporaryDir>> workFolderIn(const QString& directory) {
    if (const Status made = files::createDirectoryAtPath(directory); !made) return fail(made.error());
    auto work = std::make_unique<QTemporaryDir>(QDir(directory).filePath(".import-XXXXXX"));
    if (!work->isValid()) return problem(work->errorString());
    return work;
}

}  // namespace

StarDictImportResult StarDictDataParsingController::importArchive(const QString& path, tarball::Packing packing,
                                                                  const QString& directory,
                                                                  const Progress& progress) const {
    const Progress report = [&](StarDictImportStage stage, double fraction) {
        if (progress) progress(stage, fraction);
    };

    report(Decompressing, 0);
    // Only bzip2 has a check of its own before unpacking; the other packings are checked as they are unpacked.
    if (packing == tarball::Packing::TarBZip2) {
        if (const Status sound = checkArchive(path); !sound) return failedAt(Decompressing, path, sound.error());
    } else if (const QFileInfo file(path); !file.isFile() || !file.isReadable()) {
        return failedAt(Decompressing, path, problem("the archive cannot be read").value());
    }

    report(Extracting, 0);
    const auto work = workFolderIn(directory);
    if (!work) return failedAt(Extracting, path, work.error());
    const QString unpacked = (*work)->filePath("archive");
    quint64 budget = largestUnpackedSize;
    const Status extracted =
        tarball::extract(path, packing, unpacked, budget, [&](double fraction) { report(Extracting, fraction); });
    if (!extracted) return failedAt(Extracting, path, problem("UnTar Failed", extracted.error()).value());

    report(FindingSets, 0);
    const auto found = arrayOfValidStarDictFilePathFromDirectoryPath(unpacked);
    if (!found) return failedAt(FindingSets, path, found.error());
    return SetInstaller(*this, (*work)->path(), directory, budget, report).installAll(*found);
}

StarDictImportResult StarDictDataParsingController::importUnpacked(const QString& path, const QString& directory,
                                                                   const Progress& progress) const {
    const Progress report = [&](StarDictImportStage stage, double fraction) {
        if (progress) progress(stage, fraction);
    };
    report(FindingSets, 0);
    const auto found =
        QFileInfo(path).isDir() ? arrayOfValidStarDictFilePathFromDirectoryPath(path) : setOfInformationFile(path);
    if (!found) return failedAt(FindingSets, path, found.error());
    const auto work = workFolderIn(directory);
    if (!work) return failedAt(FindingSets, path, work.error());
    return SetInstaller(*this, (*work)->path(), directory, largestUnpackedSize, report).installAll(*found);
}

}  // namespace pg
