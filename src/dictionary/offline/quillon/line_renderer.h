#pragma once

#include "dictionary/offline/quillon/inline_text.h"
#include "dictionary/offline/quillon/table_rows.h"

namespace pg::quillon {

// Makes HTML of one section of an entry, line by line, as the tag file says.
class CDictAnalyse {
public:
    static QString AnalyzeDictData(std::string_view text, const TagFile& tags, const QString& dictionaryID);

private:
    CDictAnalyse(std::string_view text, const TagFile& tags, const QString& dictionaryID);

    // Nothing when the mark has no way of showing a line.
    std::optional<QString> line(const TagMark& mark, std::string_view content, bool isLast);
    std::optional<QString> block(const TagMark& mark, std::string_view content);
    QString heading(const QString& headword);

    const TagFile& tags_;
    InlineText inlineText_;
    TableRows table_;
    bool hasSeveralHeadwords_;
    bool hasShownHeading_ = false;
};

}  // namespace pg::quillon
