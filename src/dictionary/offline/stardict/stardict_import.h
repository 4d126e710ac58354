#pragma once

#include <QStringList>
#include <functional>

#include "base/result.h"
#include "dictionary/offline/stardict/tarball.h"
#include "dictionary/preferences.h"

namespace pg {

enum class StarDictImportStage {
    Decompressing = 1,
    Extracting = 2,
    FindingSets = 3,
    ReadingName = 4,
    UnzippingDefinitions = 5,
    ConvertingIndex = 6,  // and installing
};

struct StarDictImportResult {
    // Where the archive failed; once its sets were found, where the last of them ended, whatever became of the others.
    StarDictImportStage stage = StarDictImportStage::Decompressing;
    std::vector<StarDictDictionaryModel> dictionaries;  // installed, and for the caller to register
    QStringList duplicatedDictionaryNames;
    QStringList errorFileNames;  // the archive, or the file at fault in each set that failed
    std::optional<Error> error;  // set when something failed and nothing was installed
    qint64 wordCount = 0;        // the headwords of the dictionaries installed
};

// A file that an installed dictionary folder holds until the caller has listed the dictionary and taken it away. A
// folder that still holds it and that no listed dictionary names was left by an import that was stopped on its way.
inline constexpr char kUnlistedDictionaryMark[] = ".unlisted";

// The code of an import that found no whole set of files (an .ifo, an .idx, and a .dict.dz or .dict of one name).
inline constexpr int kNoWholeStarDictSet = 15;
// The code of a set that has a file which is no plain file inside the chosen folder: a link that leads out of it, a
// pipe or a device.
inline constexpr int kNotAPlainFile = 16;

// Imports StarDict dictionaries. A dictionary is a set of files of one base name: ".ifo", ".idx" and ".dict.dz" or an
// uncompressed ".dict"; a ".syn" beside them is left alone. Each set is installed whole or not at all, nothing else
// stays behind, and the files it came from are not touched. The work, and every callback, is on the caller's thread.
class StarDictDataParsingController {
public:
    using Progress = std::function<void(StarDictImportStage stage, double fraction)>;

    // Asked with each dictionary's name, as its information file writes it; a duplicate is skipped.
    std::function<bool(const QString& name)> hasDuplicateDictionaryWithName;
    // The most that one archive may unpack to.
    quint64 largestUnpackedSize = quint64{4} << 30;

    // Each dictionary gets a folder in `directory`, named by a new GUID, with "dict.ifo", "dict.idx" and "dict.dict".
    StarDictImportResult phraseModelImportFromTarballBZ2File(const QString& path, const QString& directory,
                                                             const Progress& progress = {}) const;

    // The same for whatever the user chose: a ".bz2" tarball, a ".tar.gz", ".tgz" or ".zip" archive, a folder of
    // unpacked sets (the distribution's folder of dictionaries, say), or the ".ifo" of one unpacked set.
    StarDictImportResult phraseModelImportFromPath(const QString& path, const QString& directory,
                                                   const Progress& progress = {}) const;

private:
    StarDictImportResult importArchive(const QString& path, tarball::Packing packing, const QString& directory,
                                       const Progress& progress) const;
    StarDictImportResult importUnpacked(const QString& path, const QString& directory, const Progress& progress) const;
};

}  // namespace pg
