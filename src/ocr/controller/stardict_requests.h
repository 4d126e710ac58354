#pragma once

#include <QStringList>

#include "ocr/lexicon/stardict_index.h"

// The engine's StarDict index, for callers that hold Qt's strings. Nothing here touches recognition, so nothing waits
// for it. Every error has code 2 and a reason that names the path or the phrase.
namespace pg {

// Turns a StarDict ".idx" file into the sorted index that lookups need.
Status convertStarDictIdxFile(const QString& sourceIdxFilePath, const QString& targetIdxFilePath);

// An open dictionary; it is closed with its last copy. Any thread may use it.
class StarDictFileMapping {
public:
    // The entry for a headword in any case.
    Result<QString> dictionaryResultFromStarDictWithSourcePhrase(const QString& sourcePhrase) const;
    // Up to three entries.
    Result<QStringList> dictionaryResultArrayFromStarDictWithSourcePhrase(const QString& sourcePhrase) const;
    // Its headwords, for completion.
    const ocr::StarDictIndex& index() const { return index_; }

private:
    friend Result<StarDictFileMapping> openStarDictFileMappingWithIdxFile(const QString&, const QString&);
    explicit StarDictFileMapping(ocr::StarDictIndex index) : index_(std::move(index)) {}

    Result<QString> definition(const ocr::StarDictEntry& entry) const;

    ocr::StarDictIndex index_;
};

Result<StarDictFileMapping> openStarDictFileMappingWithIdxFile(const QString& idxFilePath, const QString& dictFilePath);

}  // namespace pg
