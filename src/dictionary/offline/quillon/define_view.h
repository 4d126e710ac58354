#pragma once

#include "dictionary/offline/quillon/entry_reader.h"

namespace pg::quillon {

// Which Chinese a lookup is about.
enum class DictFlag { Traditional = 0, Simplified = 1 };

// The face of a Quillon package. The word itself decides between the English and the Chinese dictionary. An unknown
// word gives an empty text; files that cannot be opened give an error. Holds nothing open, so any thread may use it.
class QuillonDefineView {
public:
    explicit QuillonDefineView(const QString& package) : package_(package.toStdString()) {}

    static DictID dictIDByWord(const QString& word, DictFlag flag);

    bool isExistWord(const QString& word, DictFlag flag) const;
    // The HTML of the entry with its inflections and derivatives.
    Result<QString> searchWord(const QString& word, DictFlag flag) const;
    // The HTML of its first definition alone.
    Result<QString> searchPreviewWord(const QString& word, DictFlag flag) const;
    // The first definition as text, cut at a semicolon or, failing that, with "...".
    Result<QString> getPreviewWord(const QString& word, DictFlag flag, int maxLength) const;

private:
    Result<std::optional<EntryText>> entryOf(const QString& word, DictID id) const;
    Result<QString> render(DictID id, const std::vector<std::string>& sections) const;

    std::filesystem::path package_;
};

}  // namespace pg::quillon
