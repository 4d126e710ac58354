/*
 * Opens a dictionary, looks up a word and turns the record found into marked lines that can be cut
 * into sections. A word is normalised to a key, searched for, and accepted only if the nearest
 * entry really has that headword. The entry's pointer then leads to its body, which EntryText
 * rewrites line by line, and section cuts the result at the marks.
 */
#include "dictionary/offline/quillon/entry_reader.h"

namespace pg::quillon {
namespace {

constexpr struct {
    std::string_view mark;
    const char* traditional;
    const char* simplified;
} kLabels[] = {
    {"~OA", "名複:", "名复:"},         {"~OB", "動變:", "动变:"}, {"~OC", "形變:", "形变:"},
    {"~OD", "副變:", "副变:"},         {"~OE", "三單:", "三单:"}, {"~*A", "同義參見:", "同义参见:"},
    {"~*B", "反義參見:", "反义参见:"}, {"~*C", "同義:", "同义:"}, {"~*D", "反義:", "反义:"},
};

// In the order of EntrySection.
constexpr std::string_view kSectionOpeners[] = {"", "\r\n~O", "\r\n~Y", "\r\n~*"};

// The letter after the mark gives way to its label.
std::string labelled(std::string_view line, CodeKind language) {
    // "~OAx" becomes "~O", the label and "x". A third byte that kLabels lacks is dropped without a
    // label. The min below matters for a line of two bytes, where substr(3) would throw.
    std::string text(line.substr(0, 2));
    for (const auto& label : kLabels)
        if (line.starts_with(label.mark))
            text += encodeText(language == CodeKind::Traditional ? label.traditional : label.simplified,
                               encodingByID(language))
                        .value_or("");
    return text.append(line.substr(std::min<std::size_t>(3, line.size())));
}

std::string inPhoneticNotation(std::string_view line) {
    // "~Mab" becomes "~M[", then "a" and "b" each behind the prefix byte, then "]".
    std::string text = std::string(line.substr(0, 2)) + '[';
    for (const char byte : line.substr(2)) text += {kPhoneticPrefix, byte};
    return text + ']';
}

}  // namespace

LegacyEncoding encodingByID(CodeKind kind) {
    switch (kind) {
        case CodeKind::Traditional: return LegacyEncoding::Big5;
        case CodeKind::Simplified: return LegacyEncoding::GBK;
        // The kind is cast from a byte of the identifier, so values with no name end here along
        // with English.
        default: return LegacyEncoding::WindowsLatin1;
    }
}

EntryText::EntryText(DictID id, std::string_view record) : id_(id) {
    const bool isEnglish = id.headwordKind() == CodeKind::English;
    bool isAmongDerivatives = false;
    while (!record.empty()) {
        const std::string_view line = record.substr(0, record.find('\n'));
        // The last line may have no line feed; the min then stops at the end of the record.
        record.remove_prefix(std::min(line.size() + 1, record.size()));

        // The empty mark of a Chinese entry matches no case below, so its lines are copied as they
        // are.
        const std::string_view mark = isEnglish ? line.substr(0, 2) : "";
        // Stays set from the first "~Y" on, and from there the "~M" and "~N" lines are left out.
        isAmongDerivatives = isAmongDerivatives || mark == "~Y";
        if (mark == "~O" || mark == "~*")
            text_ += labelled(line, id.definitionKind());
        else if (mark != "~M" && mark != "~N")
            text_ += line;
        else if (!isAmongDerivatives)
            text_ += inPhoneticNotation(line);
        // The test looks at the whole text, so a line that was left out, or an empty one after
        // other text, adds no second line end.
        if (!text_.ends_with('\n')) text_ += kLineEnd;
    }
    text_ += kEndMark;
}

std::string EntryText::section(EntrySection section) const {
    if (id_.headwordKind() != CodeKind::English) return text_;
    const auto number = static_cast<std::size_t>(section);
    const std::size_t start = text_.find(kSectionOpeners[number]);
    if (start == text_.npos) return {};
    // Later openers are tried in the order of EntrySection, so the sections must stand in that
    // order. For "~Aword\r\n~Ox\r\n~!" the main section is cut before "\r\n~O", and the line end
    // and "~!" are put back. A section with no later opener already ends with "~!".
    for (const std::string_view later : std::span(kSectionOpeners).subspan(number + 1))
        if (const std::size_t end = text_.find(later, start); end != text_.npos)
            return text_.substr(start, end - start).append(kLineEnd).append(kEndMark);
    return text_.substr(start);
}

Result<DictHandle> DictHandle::DictOpen(const std::filesystem::path& package, DictID id) {
    auto index = DictIndex::open(package, id);
    if (!index) return fail(index.error());
    return DictHandle(package, id, std::move(*index));
}

std::optional<DictIndex::Entry> DictHandle::find(std::string_view word) {
    const auto key = word.size() < kKeyCapacity ? index_.keys().NormalizeKey(word) : std::nullopt;
    auto entry = key ? index_.DictSearch(*key) : std::nullopt;
    // DictSearch also answers with an entry that merely shares a prefix, so the headword has to be
    // checked.
    if (!entry || !index_.keys().isHeadwordOf(entry->headword, *key)) return std::nullopt;
    return entry;
}

std::optional<EntryText> DictHandle::DictCursorBuildText(const DictIndex::Entry& entry) {
    const auto record = index_.DictDecodeBody(entry.pointer);
    if (!record) return std::nullopt;
    return EntryText(id_, *record);
}

std::optional<std::string> DictHandle::DictCursorFindSecond(const DictIndex::Entry& entry) const {
    if (entry.pointer.isPlain()) return std::nullopt;
    auto second = DictIndex::open(package_, id_.withFamily(kSecondIndexFamily));
    const auto twin = second ? second->DictBinarySearch(entry.headword) : std::nullopt;
    // The binary search gives a neighbour when the headword is absent; only an equal one, byte for
    // byte, is a twin.
    if (!twin || twin->headword != entry.headword) return std::nullopt;
    return second->DictDecodeBody(twin->pointer);
}

}  // namespace pg::quillon
