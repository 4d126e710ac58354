/*
 * Checks the paths and phrases that callers pass as Qt strings, hands them to the StarDict index
 * as standard strings, and rewraps the index's errors as failures of one domain and code. Opening
 * an index file with its dictionary file gives the mapping; its lookups find entries in the index
 * and read their text through one shared helper. Arguments are checked before the index is called.
 */
#include "ocr/controller/stardict_requests.h"

#include <QFileInfo>

#include "platform/qt_error.h"

namespace pg {
namespace {

// The default argument is evaluated at the call, so a failure carries the place of the check that
// failed, not of this helper.
Failure invalid(const QString& reason, std::source_location where = std::source_location::current()) {
    return failure("VXOCRController", kParameterInvalidity, reason, where);
}

Status checkGiven(const QString& name, const QString& value) {
    if (value.isEmpty()) return invalid(QString("%1:%2 is nil or length 0").arg(name, value));
    return {};
}

Status checkFile(const QString& name, const QString& path) {
    if (const Status given = checkGiven(name, path); !given) return given;
    const QFileInfo file(path);
    if (!file.exists()) return invalid(QString("%1:%2 does not exist.").arg(name, path));
    if (file.isDir()) return invalid(QString("%1:%2 is directory.").arg(name, path));
    return {};
}

}  // namespace

Status convertStarDictIdxFile(const QString& sourceIdxFilePath, const QString& targetIdxFilePath) {
    if (const Status source = checkFile("sourceIdxFilePath", sourceIdxFilePath); !source) return source;
    // The target need not exist yet, so only an empty path is refused.
    if (const Status target = checkGiven("targetIdxFilePath", targetIdxFilePath); !target) return target;

    const Status converted =
        ocr::StarDictIndex::convert(sourceIdxFilePath.toStdString(), targetIdxFilePath.toStdString());
    if (converted) return {};
    const QString reason = QString("error while converting idx file, errorCode:%1").arg(converted.error().code);
    // The failure is opened with value() so that the index's own error can be attached as the
    // cause, then wrapped again.
    return fail(invalid(reason).value().caused_by(converted.error()));
}

Result<StarDictFileMapping> openStarDictFileMappingWithIdxFile(const QString& idxFilePath,
                                                               const QString& dictFilePath) {
    if (const Status index = checkFile("idxFilePath", idxFilePath); !index) return fail(index.error());
    if (const Status entries = checkFile("dictFilePath", dictFilePath); !entries) return fail(entries.error());

    auto index = ocr::StarDictIndex::open(idxFilePath.toStdString(), dictFilePath.toStdString());
    // Only the reason text of the index's error is carried over here.
    if (!index) return invalid(failureReason(index.error()));
    return StarDictFileMapping(std::move(*index));
}

Result<QString> StarDictFileMapping::dictionaryResultFromStarDictWithSourcePhrase(const QString& sourcePhrase) const {
    if (const Status given = checkGiven("sourcePhrase", sourcePhrase); !given) return fail(given.error());
    const auto entry = index_.lookup(sourcePhrase.toStdU16String());
    if (!entry)
        return invalid(QString("error while searching StarDict, errorCode:%1").arg(static_cast<int>(entry.error())));
    return definition(*entry);
}

Result<QStringList> StarDictFileMapping::dictionaryResultArrayFromStarDictWithSourcePhrase(
    const QString& sourcePhrase) const {
    if (const Status given = checkGiven("sourcePhrase", sourcePhrase); !given) return fail(given.error());
    QStringList definitions;
    // One entry whose text cannot be read fails the whole call, and the definitions gathered
    // before it are dropped. Finding nothing is an error too, so a successful result holds at
    // least one definition.
    for (const ocr::StarDictEntry& entry : index_.lookupAll(sourcePhrase.toStdU16String())) {
        const Result<QString> text = definition(entry);
        if (!text) return fail(text.error());
        definitions << *text;
    }
    if (definitions.isEmpty()) return invalid("error while searching StarDict");
    return definitions;
}

Result<QString> StarDictFileMapping::definition(const ocr::StarDictEntry& entry) const {
    const Result<std::string> bytes = index_.copyDefinition(entry);
    if (!bytes) return invalid(failureReason(bytes.error()));
    // The dictionary's bytes are decoded as UTF-8.
    return QString::fromStdString(*bytes);
}

}  // namespace pg
