#pragma once

#include <QStringList>

#include "dictionary/offline/quillon/dict_files.h"
#include "dictionary/offline/quillon/tag_file.h"

namespace pg::quillon {

// The HTML of one entry. It stands alone: the dictionary's style sheet and the package's pictures are inside it, and
// a picture that the package lacks is left out.
class CDictView {
public:
    // Fails when the dictionary's tag file cannot be read. The style sheet may be missing.
    static Result<CDictView> Create(const std::filesystem::path& package, DictID id);

    // Adds the main text, or a further section as a new paragraph.
    void AddDictData(std::string_view text);

    // The content of the page's body.
    QString GetHtml() const;

private:
    CDictView(std::filesystem::path package, DictID id, TagFile tags)
        : package_(std::move(package)), id_(id), tags_(std::move(tags)) {}

    QString styleSheet() const;
    QString withPictures(const QString& html) const;

    std::filesystem::path package_;
    DictID id_;
    TagFile tags_;
    QStringList sections_;
};

}  // namespace pg::quillon
