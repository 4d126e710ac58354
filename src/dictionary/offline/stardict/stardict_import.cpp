#include "dictionary/offline/stardict/stardict_import.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "base/files.h"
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

Failure problem(const QString& reason, std::source_location where = std::source_location::current()) {
    return failure(kDomain, kParameterInvalidity, reason, where);
}

Failure problem(const QString& reason, const Error& cause) {
    return fail(problem(reason).value().causedBy(cause));
}

Status checkArchive(const QString& path) {
    if (path.isEmpty()) return problem("FilePath is nil or length 0");
    if (!path.endsWith(".bz2", Qt::CaseInsensitive)) return problem("filePath does not match extension:.bz2");
    if (const QFileInfo file(path); !file.isFile() || !file.isReadable())
        return problem("Bzip2 from filePath not loaded");
    return tarball::checkBZip2(path);
}

// The base paths of the complete sets, sorted.
Result<QStringList> arrayOfValidStarDictFilePathFromDirectoryPath(const QString& folder) {
    QStringList paths;
    for (QDirIterator walk(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); walk.hasNext();)
        paths.append(walk.next());
    if (paths.size() < 3) return problem("Must contain at least 3 files in Tarball.");

    QStringList bases;
    for (const QString& path : paths) {
        if (!path.endsWith(".ifo")) continue;
        const QString base = path.chopped(4);
        if (paths.contains(base + ".idx") && paths.contains(base + ".dict.dz")) bases.append(base);
    }
    if (bases.isEmpty()) return problem("validPathArray is nil or count 0");
    bases.sort();
    return bases;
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

    StarDictImportResult installAll(const QStringList& bases) {
        share_ = 0.333 / static_cast<double>(bases.size());
        for (const QString& base : bases) {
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

    Status install(const QString& base) {
        begin(ReadingName, base + ".ifo");
        const auto name = dictionaryNameFromIfoFile(fileInHand_);
        report(1);
        if (!name) return fail(name.error());
        if (isDuplicate(*name)) {
            result_.duplicatedDictionaryNames.append(*name);
            return {};
        }

        const QString identifier = strings::GUID();
        const QString draft = workFolder_ + '/' + identifier;
        begin(UnzippingDefinitions, base + ".dict.dz");
        const Status unzipped =
            files::createDirectoryAtPath(draft)
                .and_then([&] { return write_file((draft + '/' + kUnlistedDictionaryMark).toStdString(), ""); })
                .and_then([&] { return tarball::gunzip(fileInHand_, draft + "/dict.dict", budget_); });
        report(2);
        if (!unzipped) return unzipped;

        begin(ConvertingIndex, base + ".idx");
        report(2);
        const QString index = draft + "/dict.idx";
        const Status converted = convertStarDictIdxFile(fileInHand_, index).and_then([&] {
            return openStarDictFileMappingWithIdxFile(index, draft + "/dict.dict").map([](const auto&) {});
        });
        report(3);
        if (!converted) return problem("convertStarDictIdxFile failed", converted.error());

        return files::moveItemAtPath(base + ".ifo", draft + "/dict.ifo")
            .and_then([&] { return files::moveItemAtPath(draft, directory_ + '/' + identifier); })
            .map([&] {
                result_.dictionaries.push_back({*name, identifier});
            });
    }

    const StarDictDataParsingController& importer_;
    const QString workFolder_;
    const QString directory_;
    quint64 budget_;
    const StarDictDataParsingController::Progress& progress_;

    double share_ = 0;
    int setsDone_ = 0;
    StarDictImportStage stage_ = ReadingName;
    QString fileInHand_;
    StarDictImportResult result_;
};

}  // namespace

StarDictImportResult StarDictDataParsingController::phraseModelImportFromTarballBZ2File(
    const QString& path, const QString& directory, const Progress& progress) const {
    const Progress report = [&](StarDictImportStage stage, double fraction) {
        if (progress) progress(stage, fraction);
    };
    const auto archiveFailed = [&](StarDictImportStage stage, const Error& error) {
        return StarDictImportResult{.stage = stage, .errorFileNames = {QFileInfo(path).fileName()}, .error = error};
    };

    report(Decompressing, 0);
    if (const Status sound = checkArchive(path); !sound) return archiveFailed(Decompressing, sound.error());

    report(Extracting, 0);
    if (const Status made = files::createDirectoryAtPath(directory); !made)
        return archiveFailed(Extracting, made.error());
    // On the same volume as the dictionaries, so that installing one is a rename.
    const QTemporaryDir work(QDir(directory).filePath(".import-XXXXXX"));
    if (!work.isValid()) return archiveFailed(Extracting, problem(work.errorString()).value());
    const QString unpacked = work.filePath("archive");
    quint64 budget = largestUnpackedSize;
    const Status extracted =
        tarball::extract(path, unpacked, budget, [&](double fraction) { report(Extracting, fraction); });
    if (!extracted) return archiveFailed(Extracting, problem("UnTar Failed", extracted.error()).value());

    report(FindingSets, 0);
    const auto bases = arrayOfValidStarDictFilePathFromDirectoryPath(unpacked);
    if (!bases) return archiveFailed(FindingSets, bases.error());
    return SetInstaller(*this, work.path(), directory, budget, report).installAll(*bases);
}

}  // namespace pg
