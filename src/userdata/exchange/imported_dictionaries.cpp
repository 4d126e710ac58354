/*
 * Keeps the saved list of dictionaries of one format and their folders on the disk in agreement.
 * The format picks the list, the save call and the common folder; the rest is shared. A change is
 * made in the list first and saved, and the outcome decides what happens to the files. A mark file
 * in a folder tells the later cleanup that an import installed it without listing it.
 */
#include "userdata/exchange/imported_dictionaries.h"

#include <QDir>
#include <QFile>

#include "dictionary/offline/stardict/stardict_import.h"
#include "dictionary/translation_controller.h"
#include "foundation/files.h"

namespace pg {

using enum SpecialDictionaryType;

VXSpecialDictionaryPreference& ImportedDictionaries::list() const {
    return type_ == StarDict ? dictionary_.starDictPreference() : dictionary_.lingoesPreference();
}

Status ImportedDictionaries::save() {
    return type_ == StarDict ? dictionary_.saveStarDictPreference() : dictionary_.saveLingoesPreference();
}

QString ImportedDictionaries::commonFolder() const {
    const DictionaryDataSourceRepository& repository = dictionary_.classOfDataSourceRepository();
    return type_ == StarDict ? repository.starDictFolder() : repository.lingoesFolder();
}

QString ImportedDictionaries::unlistedMarkOf(const QString& dictionaryID) const {
    return commonFolder() + u'/' + dictionaryID + u'/' + kUnlistedDictionaryMark;
}

Status ImportedDictionaries::add(const BaseSpecialDictionaryModel& model) {
    list().addDictionaryModel(model);
    const Status saved = save();
    if (!saved) {
        list().removeDictionaryModelWithID(model.dictionaryID);
        removeFolder(model.dictionaryID);
    } else if (isPlainFileName(model.dictionaryID)) {
        // The mark goes only after the list is saved. A stop between the two leaves a dictionary
        // both listed and marked, and removeAbandonedWork then drops just the mark.
        QFile::remove(unlistedMarkOf(model.dictionaryID));
    }
    return saved;
}

// The list is saved first, so that it never names a dictionary whose files are gone.
Status ImportedDictionaries::remove(const QString& dictionaryID) {
    const VXSpecialDictionaryPreference before = list();
    list().removeDictionaryModelWithID(dictionaryID);
    const Status saved = save();
    if (saved) {
        removeFolder(dictionaryID);
    } else {
        list() = before;
    }
    return saved;
}

void ImportedDictionaries::removeFolder(const QString& dictionaryID) const {
    // The identifier becomes part of a path that is deleted, so one that is not a plain file name
    // removes nothing.
    if (isPlainFileName(dictionaryID)) std::ignore = files::removeItemAtPath(commonFolder() + u'/' + dictionaryID);
}

void ImportedDictionaries::removeAbandonedWork() const {
    const QDir folder(commonFolder());
    // These names begin with a dot, so QDir::Hidden is needed to find them; the loop below leaves
    // it out and does not meet them.
    for (const QString& name : folder.entryList({".import-*"}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
        std::ignore = files::removeItemAtPath(folder.filePath(name));

    // A folder is taken only when its import marked it as not yet listed, so that a list lost with damaged settings
    // never costs the dictionaries themselves.
    const std::vector<BaseSpecialDictionaryModel> listed = list().dictionaryModelArray();
    for (const QString& name : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!QFileInfo::exists(unlistedMarkOf(name))) continue;
        if (std::ranges::count(listed, name, &BaseSpecialDictionaryModel::dictionaryID) > 0) {
            QFile::remove(unlistedMarkOf(name));
        } else {
            removeFolder(name);
        }
    }
}

}  // namespace pg
