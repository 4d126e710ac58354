#pragma once

#include <optional>

#include "dictionary/offline/meridex/headword_files.h"
#include "dictionary/offline/meridex/result_mask.h"

namespace pg::meridex {

// English to simplified Chinese and back; the word itself decides which. Never changes once open.
class EnglishDictionary {
public:
    // One direction is enough. With neither, the error's code is the sum of their two codes.
    static Result<EnglishDictionary> IniDict(const QString& folder);

    // The entries of the word or, for English, of its stem, with IPA symbols in their readings. Empty for none.
    Result<QString> lookupEnglishWithPhonetics(const ResultMask& mask, const QString& word) const;

private:
    Result<std::vector<Record>> findWithStems(const std::string& key) const;

    std::optional<HeadwordFiles> english_;
    std::optional<HeadwordFiles> chinese_;
};

}  // namespace pg::meridex
