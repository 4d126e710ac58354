#pragma once

#include "dictionary/offline/legacy_encoding.h"
#include "dictionary/offline/quillon/dict_index.h"

namespace pg::quillon {

inline constexpr std::string_view kLineEnd = "\r\n";
inline constexpr std::string_view kEndMark = "~!";
// Stands in front of each byte of a phonetic transcription.
inline constexpr char kPhoneticPrefix = '\xFA';

LegacyEncoding encodingByID(CodeKind kind);

// The sections of an English entry, by the marks that open them.
enum class EntrySection {
    Main,
    Inflections,  // "~O"
    Derivatives,  // "~Y"
    Synonyms,     // "~*"
};

// An entry in the dictionary's code page: lines that begin with "~" and a mark letter and end with CR LF, then "~!".
class EntryText {
public:
    // Gives the lines of an English entry their labels, and its phonetics their notation.
    EntryText(DictID id, std::string_view record);

    // Ends with "~!"; empty when the entry has no such section. Any section of a Chinese entry is the whole of it.
    std::string section(EntrySection section) const;

private:
    DictID id_;
    std::string text_;
};

// An open dictionary, for one thread.
class DictHandle {
public:
    static Result<DictHandle> DictOpen(const std::filesystem::path& package, DictID id);

    // The first entry whose headword is the word, but for ASCII case and a homograph number.
    std::optional<DictIndex::Entry> find(std::string_view word);
    bool DictExists(std::string_view word) { return find(word).has_value(); }

    std::optional<EntryText> DictCursorBuildText(const DictIndex::Entry& entry);
    // The body that the dictionary's second index holds for a coded entry.
    std::optional<std::string> DictCursorFindSecond(const DictIndex::Entry& entry) const;

private:
    DictHandle(std::filesystem::path package, DictID id, DictIndex index)
        : package_(std::move(package)), id_(id), index_(std::move(index)) {}

    std::filesystem::path package_;
    DictID id_;
    DictIndex index_;
};

}  // namespace pg::quillon
