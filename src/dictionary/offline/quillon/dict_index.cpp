/*
 * Finds headwords in a mapped index and fetches the records that its pointers name. A search
 * bisects the index and decodes one headword at each probe. When the headword found is not the
 * very key, a back scan cuts the key to the prefix it shares with its neighbours and picks the
 * best entry for that prefix. Searches and body decoding share one cache of record files, filled
 * on first use.
 */
#include "dictionary/offline/quillon/dict_index.h"

namespace pg::quillon {
namespace {

constexpr std::size_t kIndexHeaderSize = 8;
constexpr std::size_t kHeadwordRecordCapacity = 500;

}  // namespace

Result<DictIndex> DictIndex::open(const std::filesystem::path& package, DictID id) {
    const auto file = MapDataFile(DictFilePath(package, id, ".idx"));
    if (!file) return fail(file.error());
    DictIndex index(package, id);
    index.index_ = *file;
    ByteReader reader = file->reader();
    index.count_ = reader.u32le();
    index.largestRecord_ = reader.u32le();
    reader.records(index.count_, sizeof(RecordPointer));
    if (!reader.ok()) return reader.failure();

    // withFamily replaces the family, so an index of family 0xFF loads the same trees as the main
    // one. A file that cannot be mapped or loaded leaves its slot empty, and the coded records
    // that need it then count as not found.
    for (const bool isSecond : {false, true}) {
        const auto trees =
            MapDataFile(DictFilePath(package, id.withFamily(isSecond ? kSecondDecoderFamily : 0), ".dec"));
        if (!trees) continue;
        if (auto decoder = DictDecoder::load(trees->reader())) index.decoders_[isSecond] = std::move(*decoder);
    }
    return index;
}

ByteView DictIndex::DictReadRecord(RecordPointer pointer, std::size_t capacity) {
    // A file that cannot be mapped is kept as an empty one, so later records of its family do not
    // try it again.
    const auto [file, isNew] = recordFiles_.try_emplace(pointer.family());
    if (isNew)
        file->second =
            MapDataFile(DictFilePath(package_, id_.withFamily(pointer.family()), ".dat")).value_or(MappedFile());
    ByteReader reader = file->second.reader();
    // The low 24 bits of the word in front of a record are its length; the cut at capacity lets a
    // caller read just the beginning.
    const std::size_t length = reader.seek(pointer.offset()).u32le() & 0xFFFFFF;
    return reader.bytes(std::min(length, capacity));
}

std::optional<DictIndex::Entry> DictIndex::DictReadEntry(std::uint32_t position) {
    // Pointers follow the header, four bytes each: position 3 is read at 8 + 4 * 3 = 20.
    const RecordPointer pointer{index_.reader().seek(kIndexHeaderSize + sizeof(RecordPointer) * position).u32le()};
    const ByteView record = DictReadRecord(pointer, kHeadwordRecordCapacity);
    const auto& decoder = decoders_[pointer.usesSecondDecoder()];
    const auto headword = pointer.isPlain() ? plainHeadword(text_of(record))
                          : decoder         ? decoder->HuffDecodeLine(record)
                                            : std::nullopt;
    if (!headword || headword->empty()) return std::nullopt;
    return Entry{position, pointer, *headword};
}

std::optional<std::string> DictIndex::DictDecodeBody(RecordPointer pointer) {
    const ByteView record = DictReadRecord(pointer, largestRecord_);
    if (pointer.isPlain()) return plainBody(text_of(record));
    const auto& decoder = decoders_[pointer.usesSecondDecoder()];
    return decoder ? decoder->HuffDecodeText(record) : std::nullopt;
}

std::optional<DictIndex::Entry> DictIndex::DictBinarySearch(std::string_view key) {
    if (count_ == 0) return std::nullopt;
    // Signed 64-bit bounds let high fall to -1 when the key sorts before the first entry.
    std::int64_t low = 0;
    for (std::int64_t high = count_ - 1; low <= high;) {
        const auto middle = static_cast<std::uint32_t>((low + high) / 2);
        auto entry = DictReadEntry(middle);
        if (!entry) return std::nullopt;
        const int order = keys_.CompareKeys(entry->headword, key);
        if (order == 0) return entry;
        if (order > 0)
            high = std::int64_t{middle} - 1;
        else
            low = middle + 1;
    }
    // low is now the first entry after the key. With five entries and a key beyond them all, low
    // is 5 and the cut gives position 4.
    return DictReadEntry(static_cast<std::uint32_t>(std::min<std::int64_t>(low, count_ - 1)));
}

std::optional<DictIndex::Entry> DictIndex::DictSearch(std::string_view key) {
    const auto found = DictBinarySearch(key);
    return !found || found->headword == key ? found : DictBackScan(*found, key);
}

// In a sorted index the entries on either side of the key's place are taken to share most with it.
// With "car" and "cow" around the key "cat", shared is 2 and the second search is for "ca".
std::optional<DictIndex::Entry> DictIndex::DictBackScan(const Entry& found, std::string_view key) {
    std::size_t shared = keys_.CommonPrefixNoCase(found.headword, key);
    if (found.position > 0) {
        const auto previous = DictReadEntry(found.position - 1);
        if (!previous) return std::nullopt;
        shared = std::max(shared, keys_.CommonPrefixNoCase(previous->headword, key));
    }
    const std::string_view prefix = key.substr(0, keys_.KeyCharOffset(key, shared));
    auto best = prefix.empty() ? std::nullopt : DictBinarySearch(prefix);
    if (!best) return std::nullopt;

    // In order of weight.
    const auto scoresOf = [&](const Entry& entry) {
        return std::array{keys_.CommonPrefixNoCase(entry.headword, prefix),
                          keys_.CommonPrefixKey(entry.headword, prefix),
                          keys_.CommonPrefixCase(entry.headword, prefix)};
    };
    auto bestScores = scoresOf(*best);
    // Entries that score as well may stand before the one found. An equal score replaces the best,
    // so the earliest wins; a smaller first score ends the walk.
    for (std::uint32_t position = best->position; position-- > 0;) {
        auto entry = DictReadEntry(position);
        if (!entry) return std::nullopt;
        const auto scores = scoresOf(*entry);
        if (scores[0] < bestScores[0]) break;
        if (scores < bestScores) continue;
        if (scores == bestScores && entry->headword == prefix) return entry;
        best = std::move(entry);
        bestScores = scores;
    }
    return best;
}

}  // namespace pg::quillon
