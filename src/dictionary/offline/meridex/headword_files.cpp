/*
 * Finds the records of a headword in a pair of mapped files whose words and text are masked.
 * `open` checks the tags, derives the seeds and works out where the tables lie; the rest depends
 * on these values. `find` narrows the search to one group by the key's first letters or character,
 * then does a binary search over the group's pointers, unmasking a slot at each step, and reads a
 * record for each equal headword. Readers are made for each search, and a failed read is reported
 * at its end.
 */
#include "dictionary/offline/meridex/headword_files.h"

#include <algorithm>
#include <bit>

#include "dictionary/offline/legacy_encoding.h"

namespace pg::meridex {
namespace {

constexpr char kDomain[] = "MeridexDictCore";

constexpr std::size_t kDataHeaderSize = 48;
constexpr std::size_t kLetterGroupTable = 60;
// One word for each pair of letters: 4 * 676 = 2704 bytes, so the pointers start at 2764.
constexpr std::size_t kEnglishPointerTable = kLetterGroupTable + 4 * 26 * 26;
constexpr std::size_t kLeadByteTable = 64;
constexpr std::size_t kTrailByteList = kLeadByteTable + 4 * 128;

constexpr std::size_t kSlotSize = 260;
constexpr std::uint8_t kWholeHeadwordFlag = 1;
constexpr std::uint8_t kLeastIndirectFlags = 2;

// Up to `size` bytes of the ".dat" file, whose words are masked with consecutive numbers.
Bytes unscrambled(ByteReader& data, std::uint32_t offset, std::size_t size, std::uint32_t seed) {
    data.seek(offset);
    const ByteView stored = data.bytes(std::min(size, data.remaining()));
    Bytes bytes(stored.begin(), stored.end());
    // The mask counts up by one every 4 bytes and is applied lowest byte first. At offset 100 with
    // seed 5, bytes 0 to 3 take theirs from 105 and bytes 4 to 7 from 106. Since the count starts
    // at `offset`, reading must begin exactly where a slot or record does.
    for (std::uint32_t i = 0; i < bytes.size(); ++i) bytes[i] ^= (offset + seed + i / 4) >> 8 * (i % 4);
    return bytes;
}

// What is not a letter goes to one end: bytes below 'a', such as a hyphen or the zero after a
// one-letter key, count as A, and those above 'z' as Z.
int letterNumber(char byte) {
    if (byte >= 'A' && byte <= 'Z') return byte - 'A';
    return std::clamp<int>(byte, 'a', 'z') - 'a';
}

}  // namespace

std::uint32_t unscrambleTable(const Seeds& seeds, std::uint32_t word, std::uint32_t index) {
    const std::uint32_t masks[] = {seeds.b, seeds.c, seeds.a};
    // The masks take turns, and each full turn rotates them one bit further: index 7 uses c,
    // rotated by 2.
    return word ^ std::rotr(masks[index % 3], static_cast<int>(index / 3 % 32));
}

// Meant for English text only. The second byte of a GB18030 character may lie between 'a' and 'z',
// and changing it would make another character.
std::string inCapitals(std::string text) {
    for (char& byte : text)
        if (byte >= 'a' && byte <= 'z') byte -= 'a' - 'A';
    return text;
}

Result<HeadwordFiles> HeadwordFiles::open(const QString& folder, Direction direction) {
    HeadwordFiles files;
    files.direction_ = direction;
    const bool isEnglish = files.isEnglish();
    const std::string base = folder.toStdString() + (isEnglish ? "/ecdict" : "/cedict");
    const auto dataFile = MapDataFile(base + ".dat");
    if (!dataFile) return fail(kDomain, kNoDataFile, dataFile.error().reason);
    const auto keyFile = MapDataFile(base + ".key");
    if (!keyFile) return fail(kDomain, kNoKeyFile, keyFile.error().reason);
    files.data_ = *dataFile;
    files.keys_ = *keyFile;

    ByteReader data = dataFile->reader();
    data.require(data.u32le() == (isEnglish ? kEnglishDataTag : kChineseDataTag), "it is of another kind");
    const std::uint32_t dataSeed = data.u32le();
    // This one check covers the tag and the seed as well as the length of the header.
    if (!data.seek(kDataHeaderSize).ok()) return fail(kDomain, kWrongDataFile, data.status().error().reason);

    // The Chinese header is the English one with one more word after the tag.
    ByteReader keys = keyFile->reader();
    const std::uint32_t tag = keys.u32le();
    keys.require(tag == (isEnglish ? kEnglishKeyTag : kChineseKeyTag), "it is of another kind");
    if (!isEnglish) files.characterCount_ = keys.u32le();
    const std::uint32_t largestGroup = keys.u32le();
    const std::uint32_t keySeed = keys.u32le();
    // The fields are read in file order, so each skip and read here fixes the place of the next.
    const std::uint32_t largestRecord = keys.skip(8).u32le();
    const std::uint32_t maskedA = keys.skip(8).u32le();
    const std::uint32_t maskedB = keys.u32le();
    // The Chinese trail bytes, one a character, are followed by a group table with one word more
    // than there are characters: n + 4 * (n + 1) bytes. With 1000 characters the pointers start at
    // 576 + 5000 + 4 = 5580.
    files.pointerTable_ = isEnglish ? kEnglishPointerTable : kTrailByteList + 5 * files.characterCount_ + 4;
    if (!keys.seek(files.pointerTable_).ok()) return fail(kDomain, kWrongKeyFile, keys.status().error().reason);

    files.largestRecord_ = largestRecord;
    // The third seed is made of the lowest bytes of four header values. Those ending in 11, 22, 33
    // and 44 (hexadecimal) give 0x44332211.
    files.seeds_ = {maskedA ^ tag, maskedB ^ tag,
                    (dataSeed & 0xFF) | (largestGroup & 0xFF) << 8 | (keySeed & 0xFF) << 16 | largestRecord << 24};
    return files;
}

// `table` is an offset in bytes but `index` counts words. The mask depends on the index within the
// table, not on the place in the file.
std::uint32_t HeadwordFiles::tableWord(ByteReader& keys, std::size_t table, std::uint32_t index) const {
    return unscrambleTable(seeds_, keys.seek(table + std::size_t{4} * index).u32le(), index);
}

HeadwordFiles::Group HeadwordFiles::searchEnglish(ByteReader& keys, const std::string& key) const {
    const int first = letterNumber(key[0]);
    const int second = letterNumber(key[1]);
    const std::uint32_t number = 26 * first + second;
    // The table holds the end of each group, which is also the start of the next. "CAT" has the
    // number 26 * 2 + 0 = 52, so its group runs from word 51 to word 52, with the prefix "CA".
    return {number == 0 ? 0 : tableWord(keys, kLetterGroupTable, number - 1),
            tableWord(keys, kLetterGroupTable, number),
            {static_cast<char>('A' + first), static_cast<char>('A' + second)}};
}

HeadwordFiles::Group HeadwordFiles::searchChinese(ByteReader& keys, const std::string& key) const {
    // Headwords that begin with ASCII are filed with the first character.
    std::uint32_t number = 0;
    std::string prefix;
    if (const auto lead = static_cast<std::uint8_t>(key[0]); lead >= 0x80) {
        // The words of this table are not masked. Each holds the end of its lead byte's run in the
        // list of trail bytes: for 0x81 the run lies between the words at 64 and 68.
        const std::size_t entry = kLeadByteTable + 4 * (lead - 0x80);
        const std::uint32_t first = lead == 0x80 ? 0 : keys.seek(entry - 4).u32le();
        const std::uint32_t end = keys.seek(entry).u32le();
        if (!keys.require(first <= end && end <= characterCount_, "the table of lead bytes is damaged")) return {};
        const std::size_t place = keys.seek(kTrailByteList + first).text(end - first).find(key[1]);
        if (place == std::string_view::npos) return {};
        // The place in the list of trail bytes is the character's number, and the group table goes
        // by the same number.
        number = first + static_cast<std::uint32_t>(place);
        prefix = key.substr(0, 2);
    }
    // Only a key that begins with ASCII can get here with too large a number, namely when there
    // are no characters at all.
    if (number >= characterCount_) return {};
    const std::size_t groupTable = kTrailByteList + characterCount_;
    return {tableWord(keys, groupTable, number), tableWord(keys, groupTable, number + 1), prefix};
}

HeadwordFiles::Slot HeadwordFiles::readSlot(ByteReader& keys, ByteReader& data, const Group& group,
                                            std::uint32_t entry) const {
    const Bytes bytes = unscrambled(data, tableWord(keys, pointerTable_, entry), kSlotSize, seeds_.a);
    ByteReader fields(bytes, data_.name());
    Slot slot;
    slot.recordOffset = fields.u32le();
    const std::uint8_t flags = fields.u8();
    // Unless the flag is set, the stored text lacks the prefix: "PLE" in the group "AP" is
    // "APPLE".
    slot.headword = (flags & kWholeHeadwordFlag ? "" : group.prefix) + std::string(fields.terminated_text());
    // `fields` ends with this method, so its failure is passed on to `data`, which `find` asks.
    data.require(fields.ok(), "a headword is damaged");

    if (isEnglish()) slot.headword = inCapitals(slot.headword);
    // Such a slot points to a block of records in the ".key" file, of which only the first is ever shown.
    if (flags >= kLeastIndirectFlags)
        slot.recordOffset = keys.seek(slot.recordOffset).u32le() ^ (seeds_.a + (slot.recordOffset << 8));
    return slot;
}

Record HeadwordFiles::readRecord(ByteReader& data, std::uint32_t offset) const {
    const Bytes bytes = unscrambled(data, offset, largestRecord_ + 1, seeds_.b);
    ByteReader fields(bytes, data_.name());
    // The braces fix the order of the two reads, and the phonetic text must come first.
    Record record{decodeText(fields.terminated_text(), LegacyEncoding::GB18030),
                  decodeText(fields.terminated_text(), LegacyEncoding::GB18030)};
    data.require(fields.ok(), "a record is damaged");
    return record;
}

Result<std::vector<Record>> HeadwordFiles::find(const std::string& key) const {
    // searchEnglish and searchChinese take key[0] for granted.
    if (key.empty()) return {};
    ByteReader keys = keys_.reader();
    ByteReader data = data_.reader();
    const std::string wanted = isEnglish() ? inCapitals(key) : key;
    const Group group = isEnglish() ? searchEnglish(keys, key) : searchChinese(keys, key);
    keys.require(group.first <= group.end, "the table of groups is damaged");

    std::uint32_t low = group.first;
    // Finds the first headword not below the wanted one, so the pointers of a group must be in
    // byte order of their headwords. A failed read ends the loop, since its slot says nothing
    // about the order.
    for (std::uint32_t high = group.end; low < high && keys.ok() && data.ok();) {
        const std::uint32_t middle = low + (high - low) / 2;
        if (readSlot(keys, data, group, middle).headword < wanted)
            low = middle + 1;
        else
            high = middle;
    }

    std::vector<Record> records;
    // Equal headwords stand side by side, so the first different one ends the list.
    for (std::uint32_t entry = low; entry < group.end && records.size() < kMostHomographs; ++entry) {
        const Slot slot = readSlot(keys, data, group, entry);
        if (slot.headword != wanted) break;
        records.push_back(readRecord(data, slot.recordOffset));
    }
    if (!keys.ok()) return keys.failure();
    if (!data.ok()) return data.failure();
    return records;
}

}  // namespace pg::meridex
