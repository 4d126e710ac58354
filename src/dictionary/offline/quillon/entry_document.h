#pragma once

#include <QString>
#include <optional>

#include "dictionary/offline/quillon/dict_files.h"
#include "dictionary/offline/quillon/tag_file.h"

namespace pg::quillon {

// The HTML page of one entry. It stands alone: the dictionary's style sheet and the package's pictures are inside it,
// and a picture that the package lacks is left out.
class CDictView {
public:
    // When the dictionary's tag file cannot be read, the page has an empty body. The style sheet may be missing.
    static CDictView Create(const std::filesystem::path& package, DictID id);

    // Adds the main text, or a section of the entry, which begins a new paragraph. Empty text adds nothing.
    void AddDictData(std::string_view text, bool isSection = false);

    // The whole page: its head, with the style sheet, and its body.
    QString GetHtml() const;

private:
    CDictView(std::filesystem::path package, DictID id, std::optional<TagFile> tags)
        : package_(std::move(package)), id_(id), tags_(std::move(tags)) {}

    QString styleSheet() const;
    QString withPictures(const QString& html) const;

    std::filesystem::path package_;
    DictID id_;
    std::optional<TagFile> tags_;
    QString body_;
};

}  // namespace pg::quillon
