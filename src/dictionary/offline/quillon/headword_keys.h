#pragma once

#include <limits>

#include "dictionary/offline/quillon/dict_files.h"

namespace pg::quillon {

// The collation of one kind of headword. Headwords and keys are bytes in the kind's code page; either may end in "@"
// and a homograph number.
//
// The "counted" characters of English are letters and blanks; those of Chinese are the double-byte characters.
class DictKeyOps {
public:
    // The score of two texts that run out together; it ranks above every count.
    static constexpr std::size_t kWholeMatch = std::numeric_limits<std::size_t>::max();

    explicit DictKeyOps(CodeKind kind) : kind_(kind) {}

    // The key of a word as typed; nothing for a word that cannot be a headword of this kind.
    std::optional<std::string> NormalizeKey(std::string_view word) const;

    // Negative when the headword sorts before the key, zero when they are equal.
    int CompareKeys(std::string_view headword, std::string_view key) const;

    // Where the counted character after the first `count` starts, or the length of the key.
    std::size_t KeyCharOffset(std::string_view key, std::size_t count) const;

    // How many leading counted characters are equal.
    std::size_t CommonPrefixNoCase(std::string_view headword, std::string_view key) const;
    std::size_t CommonPrefixCase(std::string_view headword, std::string_view key) const;
    // How many leading characters of any sort are equal, in any case. English disregards the homograph number.
    std::size_t CommonPrefixKey(std::string_view headword, std::string_view key) const;

    // Whether the headword is the key, but for ASCII case and a homograph number.
    bool isHeadwordOf(std::string_view headword, std::string_view key) const;

private:
    bool isEnglish() const { return kind_ == CodeKind::English; }
    bool isCounted(std::string_view character) const;
    std::vector<std::string_view> characters(std::string_view text) const;
    std::size_t commonCounted(std::string_view headword, std::string_view key, bool foldsCase) const;

    CodeKind kind_;
};

}  // namespace pg::quillon
