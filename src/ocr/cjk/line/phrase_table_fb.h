#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/mapped_file.h"
#include "ocr/cjk/classifier/character_set.h"
#include "ocr/core/code.h"

namespace pg::ocr::cjk {

// For each character, those that most often stand before it ("front") or after it ("back") in a word.
//
// The file is a table of little-endian 32-bit offsets, one for each key and one more, followed by the lists:
// double-byte codes, lead byte first, the most frequent first. Immutable, and safe to share between threads.
class PhraseTableFB {
public:
    enum class Side { Front, Back };

    // The classifier prefers no more than this many codes.
    static constexpr int kLongestList = 36;

    // A table in which no character has a neighbour.
    PhraseTableFB() = default;

    // Recognition can do without the table, so a missing file gives an empty one. A damaged file is an error.
    static Result<PhraseTableFB> load(const std::filesystem::path& data_directory, CharacterSet set, Side side);

    std::vector<Code> neighbours_of(Code code) const;

    static std::string file_name(CharacterSet set, Side side);

    // The bytes of a table. Long lists are cut, and those of characters that have no key are left out.
    using Lists = std::map<Code, std::vector<Code>>;
    static Bytes encode(CharacterSet set, const Lists& lists);

private:
    MappedFile file_;
    CharacterSet set_ = CharacterSet::Traditional;
};

}  // namespace pg::ocr::cjk
