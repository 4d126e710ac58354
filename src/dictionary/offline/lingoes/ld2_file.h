#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include "base/byte_reader.h"

// Reads the ".ld2" files of Lingoes dictionaries.
namespace pg::lingoes {

enum class LingoesCharset : std::uint32_t { Undecided = 0, Utf8 = 1, Utf16 = 2, Utf16Other = 3 };

// Some of the inflated bytes.
struct Extent {
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
};

struct LingoesIndexEntry {
    QByteArray headword;  // UTF-8
    Extent definition;
    std::vector<Extent> references;  // the definitions of the entries that it refers to
};

struct Ld2Content {
    Bytes inflated;
    LingoesCharset definitionCharset = LingoesCharset::Utf8;
    std::vector<LingoesIndexEntry> entries;  // in the file's order; every extent lies inside `inflated`
};

// Fails on any offset, count or size that does not fit, and on any block that does not inflate.
Result<Ld2Content> readLd2(ByteReader file);

// What one sample of text looks like; plain ASCII could be either.
LingoesCharset detectCharset(ByteView sample);

// The text up to its first zero; what is malformed becomes U+FFFD.
QString convertText(ByteView bytes, LingoesCharset charset);

}  // namespace pg::lingoes
