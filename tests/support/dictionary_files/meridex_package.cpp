/*
 * Packs dictionary entries into scrambled binary files, by two separate routes. The bilingual
 * route sorts the entries into groups, appends their records to a data file and keeps the offset
 * of each, then writes a key file whose tables hold group ends and those offsets. The data must
 * come first, since the key file also needs the sizes of the largest record and group. The
 * Japanese route feeds entries to a packer that collects texts, matches and senses, and lays them
 * out as one index file once the last entry is in.
 */
#include "tests/support/dictionary_files/meridex_package.h"

#include <algorithm>
#include <map>
#include <numeric>

#include "base/byte_writer.h"
#include "dictionary/offline/legacy_encoding.h"
#include "dictionary/offline/meridex/japanese_dictionary.h"
#include "tests/support/dictionary_files/imported_files.h"

namespace pg::test {
namespace {

using namespace meridex;
using Words = std::vector<std::uint32_t>;

// Readers get these two from the key file, where they stand XORed with its tag. Of the next two
// only the low bytes enter the third seed, 0x0D and 0x04.
constexpr std::uint32_t kSeedA = 0x11223344;
constexpr std::uint32_t kSeedB = 0x55667788;
constexpr std::uint32_t kDataSeed = 0x0A0B0C0D;
constexpr std::uint32_t kKeySeed = 0x01020304;

void write(const QString& path, const ByteWriter& content) {
    writeBytes(path, QByteArrayView(content.bytes()).toByteArray());
}

std::string inGB(const QString& text) {
    return encodeText(text, LegacyEncoding::GB18030).value();
}

// Answers the offset.
std::uint32_t appendScrambled(ByteWriter& data, ByteWriter plain, std::uint32_t seed) {
    // The offset is part of the mask, so it has to be taken before anything is appended.
    const auto offset = static_cast<std::uint32_t>(data.size());
    // Whole words are scrambled, so 5 bytes grow to (5 + 3) / 4 * 4 = 8.
    plain.pad_to((plain.size() + 3) / 4 * 4);
    // At offset 48 with kSeedB the first word is XORed with 0x55667788 + 48 = 0x556677B8, and the
    // next with one more. Equal records at different offsets therefore differ in the file.
    for (std::uint32_t j = 0; 4 * j < plain.size(); ++j)
        data.u32le(load_u32le(&plain.bytes()[4 * j]) ^ (offset + seed + j));
    return offset;
}

// Turns counts into ends: {2, 0, 3} becomes {2, 2, 5}, where an empty group ends where the one
// before it does.
Words runningTotals(Words counts) {
    std::partial_sum(counts.begin(), counts.end(), counts.begin());
    return counts;
}

class JapanesePacker {
public:
    JapanesePacker() {
        for (ByteWriter* texts : {&headwords_, &readings_, &explanations_}) texts->u8(0);  // offset 0 means none
    }

    std::uint32_t senseCount() const { return senseCount_; }

    // Both match tables point to the index of the entry's first sense, so they are filled before
    // senseCount_ moves on.
    void add(const JapaneseEntry& entry) {
        const std::uint32_t headword = addText(headwords_, entry.headword);
        const std::uint32_t reading = addText(readings_, entry.reading);
        byHeadword_.insert({folded(entry.headword), {headword, senseCount_}});
        if (reading != 0) byReading_.insert({folded(entry.reading), {reading, senseCount_}});

        Words& senses = senses_[senseCount_];
        for (const auto& sense : entry.senses) {
            // The type takes the top byte and the labels fill the bytes below from the lowest up,
            // so there is room for three. Type 1 with labels 2 and 3 gives 0x01000302.
            std::uint32_t labels = entry.type << 24;
            for (std::size_t i = 0; i < sense.labels.size(); ++i) labels |= sense.labels[i] << 8 * i;
            // Only the first sense carries the text offsets. The zeros in the later ones show that
            // they still belong to the same entry.
            const bool isFirst = senses.empty();
            senses.insert(senses.end(), {isFirst ? reading : 0, isFirst ? headword : 0, labels,
                                         addText(explanations_, sense.explanation)});
            ++senseCount_;
        }
    }

    // Call it after the last add(), because the closing row takes the index that the next sense
    // would get. The body is built as if it began at offset 0 of the file, with room left for the
    // header, so its size at any moment is a file offset.
    ByteWriter file(std::uint32_t firstChineseSense) {
        senses_[senseCount_] = {1, 1, 0, 0};  // ends the last entry
        ByteWriter body;
        body.pad_to(172 + 12);
        // A row is 2 + 10 = 12 bytes, and row 0 stays blank, so label n lies at 172 + 12 * n: "名"
        // at 184, "動" at 196.
        for (const char16_t label : {u'名', u'動', u'b'}) body.u16le(label).pad_to(body.size() + 10);
        body.pad_to(172 + 384);

        std::map<std::size_t, std::uint32_t> header = {{0, kJapaneseTag}, {12, 64}, {28, 127}, {32, 60}, {108, 8}};
        header[40] = load_u32le(kKey) ^ kJapaneseKeyMasks[0];
        header[44] = load_u32le(kKey + 4) ^ kJapaneseKeyMasks[1];
        header[76] = firstChineseSense;
        // Notes where the next table starts, so it must be called just before that table is
        // appended.
        const auto begin = [&](std::size_t field) { return header[field] = static_cast<std::uint32_t>(body.size()); };

        // The map keeps characters in order, which groups the low bytes by high byte. If U+3042
        // starts two headwords and U+3044 one, highBytes[0x30] is 2, lowBytes is {0x42, 0x44} and
        // the totals of starts are {0, 2, 3}: the first match of each character, then the end.
        std::map<char16_t, std::uint32_t> firstCharacters;
        for (const auto& match : byHeadword_) ++firstCharacters[match.first[0]];
        Words highBytes(256), lowBytes, starts{0};
        for (const auto& [character, count] : firstCharacters) {
            ++highBytes[character >> 8];
            lowBytes.push_back(character & 0xFF);
            starts.push_back(count);
        }
        header[8] = lowBytes.size() << 16;
        // The three tables share this base, though the word index starts again at 0 in each.
        const std::uint32_t characterTables = begin(128);
        for (const Words& table : {runningTotals(highBytes), lowBytes, runningTotals(starts)})
            appendTable(body, table, characterTables);

        begin(120);
        appendMatches(body, byHeadword_);
        const std::uint32_t kanaMatches = begin(124);
        appendMatches(body, byReading_);

        // A slot for each pair of first kana, 95 * 95 + 95 being the highest. "かさ" (U+304B,
        // U+3055) counts in slot 95 * 11 + 21 = 1066; a reading of one kana uses 0 for the second.
        // Readings must start with kana to stay within the table.
        Words kanaIndex(95 * 96 + 1);
        for (const auto& [kana, match] : byReading_)
            ++kanaIndex[95 * (kana[0] - 0x3040) + (kana[1] ? kana[1] - 0x3040 : 0)];
        header[48] = kanaIndex.size();
        begin(132);
        appendTable(body, runningTotals(kanaIndex), kanaMatches);

        begin(116);
        // The mask starts anew with each entry, offset by the index of its first sense.
        for (const auto& [first, words] : senses_) appendTable(body, words, first + kanaMatches);
        for (const auto& [field, texts] : {std::pair{52, &headwords_}, {56, &readings_}, {112, &explanations_}}) {
            begin(field);
            body.append(texts->bytes());
        }

        ByteWriter whole;
        // The fields come in ascending order, so padding only moves forward. The body then follows
        // from the header's end, its own placeholder bytes dropped.
        for (const auto& [offset, value] : header) whole.pad_to(offset).u32le(value);
        return whole.append(ByteView(body.bytes()).subspan(whole.size()));
    }

private:
    using Matches = std::multimap<std::u16string, std::pair<std::uint32_t, std::uint32_t>>;

    static constexpr std::uint8_t kKey[] = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88};

    // Makes the sort key: upper case, with katakana moved to hiragana, as U+30AB to U+304B. "カ"
    // and "か" thus sort together, while the stored text keeps its own form.
    static std::u16string folded(const QString& text) {
        std::u16string units = text.toUpper().toStdU16String();
        for (char16_t& unit : units) unit -= unit >= 0x30A1 && unit <= 0x30FF ? 0x60 : 0;
        return units;
    }

    // The high bit of the length byte marks a text whose units share one high byte, which is then
    // stored once; this leaves 127 as the longest length. "かさ" becomes 82 30 5A 77. The other form
    // cycles through 7 key bytes, not 8, because the high byte uses the key byte after the low
    // one's.
    static std::uint32_t addText(ByteWriter& texts, const QString& text) {
        if (text.isEmpty()) return 0;
        const auto offset = static_cast<std::uint32_t>(texts.size());
        const bool isCompact = std::ranges::all_of(text, [&](QChar unit) { return unit.row() == text[0].row(); });
        texts.u8(text.size() | (isCompact ? 0x80 : 0));
        if (isCompact) texts.u8(text[0].row());
        for (int i = 0; i < text.size(); ++i) {
            texts.u8(text[i].cell() ^ kKey[isCompact ? i % 8 : i % 7]);
            if (!isCompact) texts.u8(text[i].row() ^ kKey[i % 7 + 1]);
        }
        return offset;
    }

    // Zero stays zero; other words are XORed with a mask that depends on their index, then lowered
    // by their position times 256. With base 0, a first word of 1 becomes 1 ^ 0x44332211 =
    // 0x44332210.
    static void appendTable(ByteWriter& body, const Words& words, std::uint32_t base) {
        for (std::uint32_t i = 0; i < words.size(); ++i) {
            std::uint32_t mask = 0;
            for (std::uint32_t byte = 0; byte < 4; ++byte) mask |= ((i + kKey[(4 * i + byte) % 7]) & 0xFF) << 8 * byte;
            body.u32le(words[i] == 0 ? 0 : (words[i] ^ mask) - ((base + i) << 8));
        }
    }

    static void appendMatches(ByteWriter& body, const Matches& matches) {
        for (const auto& [text, match] : matches)
            body.u32le(match.first ^ load_u32le(kKey)).u32le(match.second ^ load_u32le(kKey + 4));
    }

    ByteWriter headwords_;
    ByteWriter readings_;
    ByteWriter explanations_;
    Matches byHeadword_;
    Matches byReading_;
    std::map<std::uint32_t, Words> senses_;  // by the index of each entry's first
    std::uint32_t senseCount_ = 0;
};

}  // namespace

void writeMeridexDictionary(const QString& package, Direction direction, std::vector<MeridexEntry> entries) {
    using enum MeridexEntry::Slot;
    const bool isEnglish = direction == Direction::EnglishToChinese;
    const auto keyOf = [&](const MeridexEntry& entry) {
        return inGB(isEnglish ? entry.headword.toUpper() : entry.headword);
    };
    // English groups go by the first two letters, with other characters clamped to A or Z: "APPLE"
    // is 26 * 0 + 15 = 15. Chinese groups are the first two GB bytes.
    const auto groupOf = [&](const MeridexEntry& entry) {
        const std::string key = keyOf(entry);
        const auto letter = [](char byte) { return std::clamp<int>(byte, 'A', 'Z') - 'A'; };
        return isEnglish ? 26 * letter(key[0]) + letter(key[1]) : int{load_u16be(bytes_of(key).data())};
    };
    // The group has to come before the key, since clamping breaks byte order: "1Z" is in group 25
    // but sorts before "AA" of group 0. The tables need each group in one run.
    std::ranges::stable_sort(entries, {}, [&](const auto& entry) { return std::pair(groupOf(entry), keyOf(entry)); });

    std::map<int, std::uint32_t> groups;
    for (const MeridexEntry& entry : entries) ++groups[groupOf(entry)];
    // English has a slot for each of the 26 * 26 pairs, empty or not. Chinese lists only the
    // groups in use, after a leading 0 that makes the totals begin with a start.
    Words groupSizes(isEnglish ? 676 : 1), leadBytes(128);
    ByteWriter trailBytes;
    for (const auto& [group, size] : groups) {
        if (isEnglish) {
            groupSizes[group] = size;
            continue;
        }
        groupSizes.push_back(size);
        ++leadBytes[(group >> 8) - 0x80];
        trailBytes.u8(group);
    }

    // The size of the key file up to the pointers: 60 + 4 * 676 for English, and 64 + 4 * 128 + n
    // + 4 * (n + 1) for n Chinese groups. It must change along with the header and tables below,
    // because block addresses build on it.
    const std::size_t tablesEnd = isEnglish ? 2764 : 580 + 5 * groups.size();
    ByteWriter data, blocks;
    data.u32le(isEnglish ? kEnglishDataTag : kChineseDataTag).u32le(kDataSeed).pad_to(48);
    Words pointers;
    std::uint32_t largestRecord = 0;
    for (const MeridexEntry& entry : entries) {
        const ByteWriter record = ByteWriter().text(inGB(entry.phonetic)).u8(0).text(inGB(entry.body)).u8(0);
        largestRecord = std::max<std::uint32_t>(largestRecord, record.size());
        std::uint32_t offset = appendScrambled(data, record, kSeedB);
        if (entry.slot == Indirect) {
            // Blocks follow the pointers in the key file, 40 bytes each. The block takes over the
            // record's offset, and the head in the data file gets the block's address instead.
            const auto block = static_cast<std::uint32_t>(tablesEnd + 4 * entries.size() + blocks.size());
            blocks.u32le(std::exchange(offset, block) ^ (kSeedA + (block << 8))).pad_to(blocks.size() + 36);
        }
        // The two bytes left out are the ones that the group is made from.
        const std::string headword = inGB(entry.headword).substr(entry.slot == WithoutPrefix ? 2 : 0);
        const int flags = entry.slot == Whole ? 1 : entry.slot == Indirect ? 3 : 0;
        pointers.push_back(appendScrambled(data, ByteWriter().u32le(offset).u8(flags).text(headword).u8(0), kSeedA));
    }
    data.pad_to(data.size() + 260);

    const std::uint32_t tag = isEnglish ? kEnglishKeyTag : kChineseKeyTag;
    const std::uint32_t largestGroup = std::ranges::max(groupSizes);
    ByteWriter keys;
    keys.u32le(tag);
    if (!isEnglish) keys.u32le(groups.size());
    keys.u32le(largestGroup).u32le(kKeySeed).u32le(0).u32le(0).u32le(largestRecord).u32le(0).u32le(0);
    keys.u32le(kSeedA ^ tag).u32le(kSeedB ^ tag).pad_to(isEnglish ? 60 : 64);
    if (!isEnglish)
        for (const std::uint32_t end : runningTotals(leadBytes)) keys.u32le(end);
    keys.append(trailBytes.bytes());

    // One low byte of each value: a largest group of 3 and a largest record of 20 give 0x1404030D.
    const ByteWriter seedC = ByteWriter().u8(kDataSeed).u8(largestGroup).u8(kKeySeed).u8(largestRecord);
    const Seeds seeds{kSeedA, kSeedB, load_u32le(seedC.bytes().data())};
    for (const Words& table : {runningTotals(groupSizes), pointers})
        for (std::uint32_t i = 0; i < table.size(); ++i) keys.u32le(unscrambleTable(seeds, table[i], i));

    const QString base = package + (isEnglish ? "/ecdict" : "/cedict");
    write(base + ".dat", data);
    write(base + ".key", keys.append(blocks.bytes()));
}

void writeMeridexJapanese(const QString& package, const std::vector<JapaneseEntry>& japanese,
                          const std::vector<JapaneseEntry>& chinese) {
    JapanesePacker packer;
    for (const JapaneseEntry& entry : japanese) packer.add(entry);
    // Taken between the loops: senses below this index are Japanese, and those from it on are
    // Chinese.
    const std::uint32_t firstChineseSense = packer.senseCount();
    for (const JapaneseEntry& entry : chinese) packer.add(entry);
    write(package + "/jpdict.idx", packer.file(firstChineseSense));
}

}  // namespace pg::test
