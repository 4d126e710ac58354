/*
 * Turns an engine type or a dictionary identifier into the folder that holds its data. Packages
 * get a fixed or language-built name, which is looked for under the user's folder and then the
 * bundled one, and must exist. Imported dictionaries get a path below the user's folder without a
 * look at the disk. In both cases the name must pass isPlainFileName() before a path is answered.
 */
#include "dictionary/data_source_repository.h"

#include <QFileInfo>

#include "base/install_paths.h"
#include "dictionary/language_identifiers.h"
#include "dictionary/lookup_error.h"
#include "platform/home_folders.h"

namespace pg {
namespace {

constexpr char kDomain[] = "DictionaryDataSourceRepository";

// Types without a package folder, such as Google, give nothing, which dbPathWithEngineType() turns
// into an error.
std::optional<QString> packageName(DictionaryEngineType type, const QString& fromLanguage, const QString& toLanguage) {
    switch (type) {
        case DictionaryEngineType::Quillon: return "quillon";
        case DictionaryEngineType::Meridex: return "meridex";
        case DictionaryEngineType::Collins:
            // The order of the languages counts: German to English is "bilingual-de-en", and the
            // opposite direction is a separate package.
            return QString("bilingual-%1-%2")
                .arg(LanguageIDs::languageIDbyLanguageID(fromLanguage),
                     LanguageIDs::languageIDbyLanguageID(toLanguage));
        default: return std::nullopt;
    }
}

// The identifier becomes part of a path, so one such as "../x" is refused here, before the two are
// joined.
Result<QString> importedFolder(const QString& parent, const QString& dictionaryID) {
    if (!isPlainFileName(dictionaryID)) return invalidParameter(kDomain, "dictionaryID is not a folder name");
    return parent + '/' + dictionaryID;
}

}  // namespace

// The names "." and ".." hold no separator but still lead out of the folder or back to it, so they
// are ruled out by themselves.
bool isPlainFileName(const QString& name) {
    return !name.isEmpty() && name != "." && name != ".." && !name.contains('/') && !name.contains(QChar::Null);
}

DictionaryDataSourceRepository::DictionaryDataSourceRepository()
    : DictionaryDataSourceRepository(home::documents() + "/Dictionarys",
                                     QString::fromStdString(share_directory() / "dictionaries")) {}

DictionaryDataSourceRepository::DictionaryDataSourceRepository(QString userFolder, QString bundledFolder)
    : userFolder_(std::move(userFolder)), bundledFolder_(std::move(bundledFolder)) {}

Result<QString> DictionaryDataSourceRepository::dbPathWithEngineType(DictionaryEngineType type,
                                                                     const QString& fromLanguage,
                                                                     const QString& toLanguage) const {
    const auto name = packageName(type, fromLanguage, toLanguage);
    if (!name) return invalidParameter(kDomain, QString("unknown engineType:%1, break.").arg(static_cast<int>(type)));
    // The order of the roots is what lets a user's package hide a bundled one of the same name.
    for (const QString& root : {userFolder_, bundledFolder_}) {
        const QString path = root + '/' + *name;
        // Only a directory counts; a plain file of that name in the user's folder does not stop
        // the search from going on to the bundled one.
        if (isPlainFileName(*name) && QFileInfo(path).isDir()) return path;
    }
    return invalidParameter(kDomain, "dbPath does not exist");
}

Result<QString> DictionaryDataSourceRepository::dbPathOfStarDictWithDictionaryID(const QString& dictionaryID) const {
    return importedFolder(starDictFolder(), dictionaryID);
}

Result<QString> DictionaryDataSourceRepository::dbPathOfLingoesWithDictionaryID(const QString& dictionaryID) const {
    return importedFolder(lingoesFolder(), dictionaryID);
}

}  // namespace pg
