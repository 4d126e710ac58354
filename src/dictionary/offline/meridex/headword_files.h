#pragma once

#include <QString>
#include <array>

#include "base/mapped_file.h"

namespace pg::meridex {

enum class Direction { EnglishToChinese, ChineseToEnglish };

// The first word of each file. That of a ".key" file also masks the seeds in its header.
inline constexpr std::uint32_t kEnglishDataTag = 0x4D584544;
inline constexpr std::uint32_t kEnglishKeyTag = 0x4D58454B;
inline constexpr std::uint32_t kChineseDataTag = 0x4D584344;
inline constexpr std::uint32_t kChineseKeyTag = 0x4D58434B;

struct Seeds {
    std::uint32_t a = 0;
    std::uint32_t b = 0;
    std::uint32_t c = 0;
};

// The word at that index of a scrambled table; scrambling is the same operation.
std::uint32_t unscrambleTable(const Seeds& seeds, std::uint32_t word, std::uint32_t index);

struct Record {
    QString phonetic;
    QString body;  // items, each opened by a control code
};

// One direction between English and Chinese: headwords and records in a ".dat" file, and in a ".key" file the
// pointers to the headwords, in groups by their first two letters or their first character. Text is GB18030, and all
// of it is scrambled. Never changes once open.
class HeadwordFiles {
public:
    static constexpr int kMostHomographs = 5;

    // The `code` of the errors of `open`.
    enum OpenError { kNoDataFile = -1, kNoKeyFile = -2, kWrongDataFile = -3, kWrongKeyFile = -4 };

    static Result<HeadwordFiles> open(const QString& folder, Direction direction);

    // The records of the headwords that equal the key, in any case if it is English. Damage is an error.
    Result<std::vector<Record>> find(const std::string& key) const;

private:
    struct Group {
        std::uint32_t first = 0;
        std::uint32_t end = 0;
        std::string prefix;  // what its headwords may leave out
    };
    struct Slot {
        std::string headword;
        std::uint32_t recordOffset = 0;
    };

    bool isEnglish() const { return direction_ == Direction::EnglishToChinese; }
    std::uint32_t tableWord(ByteReader& keys, std::size_t table, std::uint32_t index) const;
    Group searchEnglish(ByteReader& keys, const std::string& key) const;
    Group searchChinese(ByteReader& keys, const std::string& key) const;
    Slot readSlot(ByteReader& keys, ByteReader& data, const Group& group, std::uint32_t entry) const;
    Record readRecord(ByteReader& data, std::uint32_t offset) const;

    Direction direction_{};
    MappedFile data_;
    MappedFile keys_;
    Seeds seeds_;
    std::size_t largestRecord_ = 0;
    std::size_t characterCount_ = 0;  // of the first characters of Chinese headwords
    std::size_t pointerTable_ = 0;
};

// With a to z as A to Z.
std::string inCapitals(std::string text);

}  // namespace pg::meridex
