#pragma once

#include "base/result.h"
#include "dictionary/preferences.h"

namespace pg {

class VXDictionaryTranslationController;

enum class SpecialDictionaryType { StarDict = 1, Lingoes = 2 };

// The user's dictionaries of one format: the list in the preferences and the folders on the disk, kept in step. A
// change is saved before it returns, or undone. A light handle that any thread may use.
class ImportedDictionaries {
public:
    ImportedDictionaries(VXDictionaryTranslationController& dictionary, SpecialDictionaryType type)
        : dictionary_(dictionary), type_(type) {}

    SpecialDictionaryType type() const { return type_; }
    const VXSpecialDictionaryPreference& preference() const { return list(); }

    // Holds a folder for each dictionary, named by its identifier.
    QString commonFolder() const;

    // Lists a dictionary whose folder is complete. On failure the folder is removed.
    Status add(const BaseSpecialDictionaryModel& model);
    // A folder that cannot be removed does not keep the dictionary in the list.
    Status remove(const QString& dictionaryID);
    void removeFolder(const QString& dictionaryID) const;
    // Removes what an import killed on its way leaves: its work folders (".import-" and a suffix), and the folders of
    // dictionaries it installed and never listed. For the start, while no import runs.
    void removeAbandonedWork() const;

private:
    QString unlistedMarkOf(const QString& dictionaryID) const;
    VXSpecialDictionaryPreference& list() const;
    Status save();

    VXDictionaryTranslationController& dictionary_;
    SpecialDictionaryType type_;
};

}  // namespace pg
