#pragma once

#include <QString>

#include "base/result.h"
#include "dictionary/engine_type.h"

namespace pg {

// Knows where dictionary data lies. A package is a folder, among the user's or among those that come with the
// program; the user's wins:
//
//     bilingual-de-en/dict.db    quillon/CHS/, quillon/CHT/    meridex/
//
// Imported dictionaries are the user's alone: starDict/<identifier>/ and lingoes/<identifier>/.
// A value; paths are answered without a trailing separator.
class DictionaryDataSourceRepository {
public:
    // "Dictionarys" in the Documents folder, and the dictionaries that the build has made.
    DictionaryDataSourceRepository();
    DictionaryDataSourceRepository(QString userFolder, QString bundledFolder);

    const QString& userFolder() const { return userFolder_; }
    const QString& bundledFolder() const { return bundledFolder_; }

    // The package of a Quillon, Meridex or bilingual dictionary; an error when it is not installed.
    Result<QString> dbPathWithEngineType(DictionaryEngineType type, const QString& fromLanguage,
                                         const QString& toLanguage) const;

    // The folder of an imported dictionary, which need not exist. An identifier that is not a plain file name is an
    // error.
    Result<QString> dbPathOfStarDictWithDictionaryID(const QString& dictionaryID) const;
    Result<QString> dbPathOfLingoesWithDictionaryID(const QString& dictionaryID) const;

    // The folders that hold those.
    QString starDictFolder() const { return userFolder_ + "/starDict"; }
    QString lingoesFolder() const { return userFolder_ + "/lingoes"; }

private:
    QString userFolder_;
    QString bundledFolder_;
};

// Whether the name, put after a folder, stays directly inside it.
bool isPlainFileName(const QString& name);

}  // namespace pg
