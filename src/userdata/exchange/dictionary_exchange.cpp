/*
 * Installs dictionaries from StarDict and Lingoes files and tells the user what kept any of them
 * out. Both importers go through their paths one by one, collect duplicates, failed files and
 * advice in a Findings, and let it write the report at the end. A file that fails, even for want
 * of memory, does not stop those after it. StarDict files may hold several dictionaries and name
 * them themselves, while a Lingoes file is one dictionary named after the file.
 */
#include "userdata/exchange/dictionary_exchange.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <map>

#include "base/files.h"
#include "dictionary/offline/lingoes/lingoes_engine.h"
#include "dictionary/offline/stardict/stardict_import.h"
#include "dictionary/offline/stardict/tarball.h"
#include "foundation/files.h"

namespace pg {
namespace {

// What the user can do about a failure, where that is known; else nothing.
QString remedyFor(const Error& error) {
    // Matches the code only within the StarDict parser's own error domain, since other domains may
    // use the same numbers.
    const auto isOf = [&error](int code) {
        return error.findErrorWithConditionDict({{"StarDictDataParsingController", {code}}}) != nullptr;
    };
    if (isOf(tarball::kNoRoomOnDisk)) return exchangeText("MLS_NoRoomForDictionary");
    if (isOf(kNoWholeStarDictSet)) return exchangeText("MLS_NoStarDictSet");
    if (isOf(tarball::kDefinitionsUnreadable)) return exchangeText("MLS_DefinitionsUnreadable");
    // Here the error's own message serves as the advice.
    if (isOf(kNotAPlainFile)) return QString::fromStdString(error.alertMessage());
    return {};
}

// What kept dictionaries out during one import.
struct Findings {
    QStringList duplicateDictionaries;
    std::map<QString, QStringList> errorFilesWithStatus;  // by the name of the activity that failed
    QStringList remedies;                                 // each once, in the order they were met
    // Stays unset in a Lingoes import, whose success message therefore has no word count.
    std::optional<qint64> wordCount;                      // of the dictionaries installed, where it is known

    void addErrorFile(const QString& path) {
        errorFilesWithStatus[strings::localized("MLS_Import")] << QFileInfo(path).fileName();
    }

    ExchangeReport report() const {
        QStringList paragraphs;
        if (!duplicateDictionaries.isEmpty())
            paragraphs << exchangeText("MLS_DuplicatedDictionary").arg(u'\n' + duplicateDictionaries.join(u'\n'));
        for (const auto& [activity, fileNames] : errorFilesWithStatus)
            paragraphs << processingFailedText(activity, fileNames);
        paragraphs += remedies;
        // Success means that nothing at all was found: one duplicate among several installed
        // dictionaries already makes the report a failed one, and the word count is then not
        // shown.
        if (paragraphs.isEmpty()) {
            QString message = exchangeText("MLS_ImportSuccessful");
            if (wordCount) message += u'\n' + exchangeText("MLS_ImportedWordCount").arg(QLocale().toString(*wordCount));
            return {.succeeded = true, .message = message};
        }
        return {.message = paragraphs.join("\n\n")};
    }
};

QString nameOf(StarDictImportStage stage) {
    using enum StarDictImportStage;
    switch (stage) {
        case Decompressing: return exchangeText("MLS_ExtractingBZip2");
        case Extracting: return exchangeText("MLS_ExtractingTarball");
        case FindingSets: return exchangeText("MLS_CheckingUntarFiles");
        case ReadingName: return exchangeText("MLS_RetrievingDictionaryName");
        case UnzippingDefinitions: return exchangeText("MLS_ExtractingDZFile");
        case ConvertingIndex: return exchangeText("MLS_ConvertingIdxFile");
    }
    return {};
}

// The three stages of the archive take a fifth each. The later ones count together, over all of its dictionaries.
double overallProgress(StarDictImportStage stage, double fraction) {
    // For a stage whose value is 2, half done, this gives (1 + 0.5) / 5 = 0.3. From ReadingName
    // on, the fraction spans the last two fifths, so 0.5 gives (3 + 1) / 5 = 0.8. Both depend on
    // the order of the enumerators.
    const int stagesDone = static_cast<int>(stage) - 1;
    return stage < StarDictImportStage::ReadingName ? (stagesDone + fraction) / 5 : (3 + 2 * fraction) / 5;
}

}  // namespace

// The user's own folder comes first, then the system-wide one; neither is checked for existence.
QStringList StarDictDataExchangeController::usualFolders() const {
    return {QDir::homePath() + "/.stardict/dic", "/usr/share/stardict/dic"};
}

ExchangeReport StarDictDataExchangeController::importDataFromFilePath(const QStringList& paths) {
    StarDictDataParsingController parser;
    // Looks at the current list each time the parser asks, and ignores case, so "English" and
    // "ENGLISH" count as the same name.
    parser.hasDuplicateDictionaryWithName = [this](const QString& name) {
        return std::ranges::any_of(dictionaries_.preference().dictionaryModelArray(), [&name](const auto& model) {
            return model.displayName.compare(name, Qt::CaseInsensitive) == 0;
        });
    };
    const auto showProgress = [this](StarDictImportStage stage, double fraction) {
        // Runs from 0 again for each path.
        notifyProgressValue(overallProgress(stage, fraction));
    };

    Findings findings;
    for (const QString& path : paths) {
        StarDictImportResult result;
        // A file may hold more than the machine has room for; that file fails, and the import and the program go on.
        try {
            result = parser.phraseModelImportFromPath(path, dictionaries_.commonFolder(), showProgress);
        } catch (const std::bad_alloc&) {
            findings.addErrorFile(path);
            continue;
        }
        findings.duplicateDictionaries += result.duplicatedDictionaryNames;
        // Several files can fail for the same reason; the advice is given once.
        if (const QString remedy = result.error ? remedyFor(*result.error) : QString();
            !remedy.isEmpty() && !findings.remedies.contains(remedy))
            findings.remedies << remedy;
        // Failed files are listed under the stage that the result reports. A file that yields no
        // dictionary, no duplicate and no failed name is listed under FindingSets, or it would
        // pass for a success.
        if (!result.errorFileNames.isEmpty()) {
            findings.errorFilesWithStatus[nameOf(result.stage)] += result.errorFileNames;
        } else if (result.dictionaries.empty() && result.duplicatedDictionaryNames.isEmpty()) {
            findings.errorFilesWithStatus[nameOf(StarDictImportStage::FindingSets)] << QFileInfo(path).fileName();
        }
        for (const StarDictDictionaryModel& model : result.dictionaries) {
            if (!dictionaries_.add(model)) findings.addErrorFile(path);
        }
        // Even a sum of 0 makes the count known. A file that ran out of memory never gets here and
        // adds nothing.
        findings.wordCount = findings.wordCount.value_or(0) + result.wordCount;
    }
    return findings.report();
}

ExchangeReport LingoesDataExchangeController::importDataFromFilePath(const QStringList& paths) {
    Findings findings;
    double done = 0;
    for (const QString& path : paths) {
        // Reports the files finished before this one: four paths give 0, 0.25, 0.5 and 0.75.
        notifyProgressValue(done++ / paths.size());
        // Only the last extension is cut off, so "a.b.ld2" is named "a.b". The name is compared
        // with the known ones before any folder is made.
        const QString displayName = QFileInfo(path).completeBaseName();
        if (dictionaries_.preference().isDictionaryNameExisted(displayName)) {
            findings.duplicateDictionaries << displayName;
        } else if (!installWithinMemory(path, displayName)) {
            findings.addErrorFile(path);
        }
    }
    return findings.report();
}

// Turns a lack of memory into an ordinary failure, so that the caller lists the file and goes on
// to the next.
bool LingoesDataExchangeController::installWithinMemory(const QString& path, const QString& displayName) {
    try {
        return install(path, displayName).has_value();
    } catch (const std::bad_alloc&) {
        return false;
    }
}

Status LingoesDataExchangeController::install(const QString& path, const QString& displayName) {
    const auto model = LingoesDictionaryModel::modelWithDisplayName(displayName, strings::GUID());
    const QString folder = dictionaries_.commonFolder() + u'/' + model.dictionaryID;
    // Each step runs only if the one before it succeeded. The mark is written before parsing
    // starts, so a half-filled folder already carries it.
    const Status parsed =
        files::createDirectoryAtPath(folder)
            .and_then([&] { return write_file((folder + u'/' + kUnlistedDictionaryMark).toStdString(), ""); })
            .and_then([&] { return LingoesDataParsingController::parseInflatedFileFromLd2File(path, folder); });
    // The dictionary is listed only after its files are complete. When parsing fails, its folder
    // is removed and the parsing error itself is returned.
    if (parsed) return dictionaries_.add(model);
    dictionaries_.removeFolder(model.dictionaryID);
    return parsed;
}

}  // namespace pg
