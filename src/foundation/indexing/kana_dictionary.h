#pragma once

#include <QStringList>
#include <optional>

#include "base/mapped_file.h"

namespace pg::indexing {

// The kana readings of Japanese words of one to five UTF-16 units, read in place from "vxkkc.dat" (little-endian):
//
//     six 32-bit offsets     the words of n units lie between offsets n - 1 and n
//     word entries           the units, then the 32-bit offset of a reading record; sorted by their units
//     reading records        a count of bytes, then a byte a kana: its distance from ぁ, plus 0x80 at a reading's end
//
// A damaged file finds fewer words, and is never read out of bounds. Any thread may use it.
class KanaDictionary {
public:
    struct Match {
        qsizetype length = 0;
        std::uint32_t readingOffset = 0;
    };

    explicit KanaDictionary(MappedFile file) : file_(std::move(file)) {}

    std::optional<Match> findWord(QStringView word) const;

    // The longest word that the text begins with.
    std::optional<Match> longestMatch(QStringView text) const;

    // In hiragana, the most usual first.
    QStringList readings(const Match& match) const;

private:
    MappedFile file_;
};

// In hiragana: all readings of a text that is one word; otherwise one reading, put together from the first 64 words
// and unknown characters of the text.
QStringList JapaneseReadingOfText(QStringView text, const KanaDictionary& dictionary);

// The same with the program's dictionary; none when that is missing.
QStringList JapaneseReading(QStringView text);

}  // namespace pg::indexing
