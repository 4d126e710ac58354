#pragma once

#include <QString>

#include "base/mapped_file.h"

namespace pg {

// An imported Lingoes dictionary: four files in one folder, all numbers 32-bit little-endian.
//
//     dict.inflated   the data of the ".ld2" file
//     dict.idx        a record a headword, by length and then by letters: the headword in UTF-8, its definition's
//                     offset and length, the count of its references (one byte) and their offset in dict.crossref
//     dict.idxheader  the definitions' charset, a count, and for each headword length the length and the offsets of
//                     its first and last byte in dict.idx
//     dict.crossref   the offsets and lengths of referenced definitions
//
// Once open it never changes, so any thread may use it.
class LingoesLd2Reader {
public:
    // Makes the four files from a ".ld2" file, in a folder that exists. A failure leaves none of them. A file that
    // would unpack to far more than its own size is refused.
    static Status parse(const QString& ld2Path, const QString& folder);

    static Result<LingoesLd2Reader> open(const QString& folder);

    // The definition, followed by those that it refers to; empty for an unknown word. Only A to Z match in any case.
    Result<QString> lookup(const QString& headword) const;

private:
    static Status parseWithinMemory(const QString& ld2Path, const QString& folder);

    MappedFile header_;
    MappedFile index_;
    MappedFile crossReferences_;
    MappedFile inflated_;
};

}  // namespace pg
