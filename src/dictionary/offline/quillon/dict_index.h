#pragma once

#include <map>

#include "base/mapped_file.h"
#include "dictionary/offline/quillon/headword_keys.h"

namespace pg::quillon {

// One index of a dictionary, with the records that it points to. Record files are mapped as they are needed, so an
// object is for one thread. Whatever cannot be read counts as not found.
class DictIndex {
public:
    struct Entry {
        std::uint32_t position = 0;
        RecordPointer pointer;
        std::string headword;
    };

    static Result<DictIndex> open(const std::filesystem::path& package, DictID id);

    const DictKeyOps& keys() const { return keys_; }

    // An entry equal to the key, else the first after it, else the last.
    std::optional<Entry> DictBinarySearch(std::string_view key);
    // The entry that matches the key best: the very key, else the first that shares the longest prefix with it.
    std::optional<Entry> DictSearch(std::string_view key);

    // A coded record's whole text; a plain record's text after the headword line.
    std::optional<std::string> DictDecodeBody(RecordPointer pointer);

private:
    DictIndex(std::filesystem::path package, DictID id)
        : package_(std::move(package)), id_(id), keys_(id.headwordKind()) {}

    ByteView DictReadRecord(RecordPointer pointer, std::size_t capacity);
    std::optional<Entry> DictReadEntry(std::uint32_t position);
    std::optional<Entry> DictBackScan(const Entry& found, std::string_view key);

    std::filesystem::path package_;
    DictID id_;
    DictKeyOps keys_;
    MappedFile index_;
    std::uint32_t count_ = 0;
    std::uint32_t largestRecord_ = 0;
    std::array<std::optional<DictDecoder>, 2> decoders_;
    std::map<std::uint8_t, MappedFile> recordFiles_;  // by family
};

}  // namespace pg::quillon
