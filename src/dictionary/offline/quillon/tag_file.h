#pragma once

#include <vector>

#include "base/byte_reader.h"
#include "dictionary/offline/legacy_encoding.h"

namespace pg::quillon {

// How the bytes of a piece of text are read.
struct TagRunFormat {
    LegacyEncoding encoding = LegacyEncoding::WindowsLatin1;

    // The bytes of the character that begins with this one, as far as the search for codes cares.
    std::size_t widthOf(char byte) const {
        const bool isDoubleByte = encoding == LegacyEncoding::Big5 || encoding == LegacyEncoding::GBK;
        return isDoubleByte && static_cast<unsigned char>(byte) >= 0x80 ? 2 : 1;
    }

    // Like `run.find`, but only at the start of a character, so that a trail byte is never taken for a code.
    std::size_t find(std::string_view run, std::string_view code, std::size_t from = 0) const;
};

enum class MarkKind : std::int32_t {
    EndOfEntry = -1,
    Block = 0,
    LatinBlock = 1,
    Phonetic = 2,
    Plain = 3,
    Latin = 9,  // only inside a line
    TableRow = 12,
};

enum class MarkType : std::int32_t {
    Line = 1,
    DropDown = 2,
    SecondDropDown = 3,
    Headword = 4,
    KKPhonetics = 6,
    DJPhonetics = 7,
    FirstBlock = 8,
    SecondBlock = 9,
    ThirdBlock = 10,
    Bare = 11,
    MainNote = 14,
    SubNote = 15,
};

// What "~" and a letter mean, at the start of a line or inside one.
struct TagMark {
    char letter = 0;
    bool isPaired = false;  // inside a line, it encloses the text up to its twin
    MarkKind kind{};
    MarkType type{};
    int styleIndex = 0;
    int classNumber = 0;
    LegacyEncoding charset{};

    TagRunFormat runFormat() const;
};

// A dictionary's ".tag" file.
struct TagFile {
    static Result<TagFile> LoadTagFile(ByteReader file);

    const TagMark* firstMark(char letter) const;

    bool hasTables = false;  // version 2
    std::vector<TagMark> marks;
    std::vector<std::string> headerTemplates;
    std::vector<std::string> rowTemplates;
};

}  // namespace pg::quillon
