/*
 * Looks a word up in one of four English and Chinese dictionaries and returns its entry as HTML or
 * as a short plain text. The characters of the word and the Chinese variant asked for select the
 * dictionary, whose ID then also decides the text encoding, the sections shown and the marks
 * searched. Each public lookup opens the dictionary anew through one shared helper. That helper
 * keeps an unknown word, which is an empty optional, apart from a dictionary that cannot be
 * opened, which is an error.
 */
#include "dictionary/offline/quillon/define_view.h"

#include <algorithm>

#include "dictionary/offline/quillon/entry_document.h"

namespace pg::quillon {
namespace {

bool isEnglish(DictID id) {
    return id.headwordKind() == CodeKind::English;
}

// The line with its mark, but without its number and its end; empty when there is none.
std::string findFirstDefinition(const EntryText& entry, DictID id) {
    const std::string text = entry.section(EntrySection::Main);
    // The order is a preference among marks, not a position in the text: a "~I" line wins over a
    // "~H" line that stands before it.
    for (const char letter : std::string_view(isEnglish(id) ? "IHC" : "J")) {
        const std::string mark{'~', letter};
        // Requiring a line end in front keeps a mark inside a line from matching, and also means
        // that the section's very first line is not considered.
        const std::size_t at = text.find(std::string(kLineEnd) + mark);
        if (at == text.npos) continue;
        std::string_view definition = std::string_view(text).substr(at + kLineEnd.size() + mark.size());
        // "~I1. abc" becomes "~Iabc". The mark is put back because the HTML view receives the line
        // as entry data.
        if (definition.starts_with("1.")) definition.remove_prefix(definition.starts_with("1. ") ? 3 : 2);
        return mark + std::string(definition.substr(0, definition.find(kLineEnd)));
    }
    return {};
}

// Drops whole trailing parts until the text fits: "a；b；c" with a limit of 3 becomes "a；b". Each
// round removes a separator, so the loop ends. With none left, "abcdefgh" and a limit of 6 gives
// "abc...".
QString shortened(QString text, QChar separator, int maxLength) {
    while (text.size() > maxLength && text.contains(separator)) text.truncate(text.lastIndexOf(separator));
    return text.size() > maxLength ? text.left(std::max(0, maxLength - 3)) + "..." : text;
}

}  // namespace

DictID QuillonDefineView::dictIDByWord(const QString& word, DictFlag flag) {
    // One UTF-16 unit above 256 makes the whole word Chinese, so mixed text counts as Chinese,
    // while "café" stays English because é is 233.
    const bool isChinese = std::ranges::any_of(word, [](QChar unit) { return unit.unicode() > 256; });
    if (flag == DictFlag::Simplified) return isChinese ? kSimplifiedToEnglish : kEnglishToSimplified;
    return isChinese ? kTraditionalToEnglish : kEnglishToTraditional;
}

Result<std::optional<EntryText>> QuillonDefineView::entryOf(const QString& word, DictID id) const {
    auto dictionary = DictHandle::DictOpen(package_, id);
    if (!dictionary) return fail(dictionary.error());
    const auto bytes = encodeText(word, encodingByID(id.headwordKind()));
    // A word that cannot be written in the headwords' encoding cannot be in the dictionary, so it
    // counts as not found and no search is made.
    const auto entry = bytes ? dictionary->find(*bytes) : std::nullopt;
    return entry ? dictionary->DictCursorBuildText(*entry) : std::nullopt;
}

Result<QString> QuillonDefineView::render(DictID id, const std::vector<std::string>& sections) const {
    CDictView view = CDictView::Create(package_, id);
    // The flag is false for the first section and true for those that follow it, so the order of
    // the sections matters.
    for (std::size_t i = 0; i < sections.size(); ++i) view.AddDictData(sections[i], i > 0);
    return view.GetHtml();
}

bool QuillonDefineView::isExistWord(const QString& word, DictFlag flag) const {
    // A dictionary that fails to open also answers false here; callers who need to tell the cases
    // apart must use a search.
    return entryOf(word, dictIDByWord(word, flag)).value_or(std::nullopt).has_value();
}

Result<QString> QuillonDefineView::searchWord(const QString& word, DictFlag flag) const {
    const DictID id = dictIDByWord(word, flag);
    return entryOf(word, id).and_then([&](const std::optional<EntryText>& entry) -> Result<QString> {
        using enum EntrySection;
        if (!entry) return QString();
        if (!isEnglish(id)) return render(id, {entry->section(Main)});
        return render(id, {entry->section(Main), entry->section(Inflections), entry->section(Derivatives)});
    });
}

Result<QString> QuillonDefineView::searchPreviewWord(const QString& word, DictFlag flag) const {
    const DictID id = dictIDByWord(word, flag);
    return entryOf(word, id).and_then([&](const std::optional<EntryText>& entry) {
        const std::string line = entry ? findFirstDefinition(*entry, id) : "";
        return line.empty() ? QString() : render(id, {line});
    });
}

Result<QString> QuillonDefineView::getPreviewWord(const QString& word, DictFlag flag, int maxLength) const {
    const DictID id = dictIDByWord(word, flag);
    return entryOf(word, id).map([&](const std::optional<EntryText>& entry) {
        const std::string line = entry ? findFirstDefinition(*entry, id) : "";
        if (line.empty()) return QString();
        // The Chinese side of the pair sets the encoding in both directions: the definitions' side
        // for an English word, the headwords' side for a Chinese one.
        const CodeKind chinese = isEnglish(id) ? id.definitionKind() : id.headwordKind();
        // The two bytes cut off are the mark, which a line that was found always has. Chinese
        // definitions are split at the full-width semicolon, English ones at the ASCII one.
        return shortened(decodeText(line.substr(2), encodingByID(chinese)), isEnglish(id) ? u'；' : u';', maxLength);
    });
}

}  // namespace pg::quillon
