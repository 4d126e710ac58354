#pragma once

#include "dictionary/offline/quillon/tag_file.h"

namespace pg::quillon {

// A run without its line end, with its numeric character references resolved. Nothing is escaped.
QString convertedText(std::string_view run, LegacyEncoding encoding);

// Text that cannot open a tag. "&" stays, for entries spell some characters as entities.
QString withoutMarkup(QString text);

// Makes HTML of the text inside an entry's lines. A code that is never closed is left out, and its text stays.
class InlineText {
public:
    // `dictionaryID` is the eight digits in the class names of the dictionary's style sheet.
    InlineText(const TagFile& tags, QString dictionaryID) : tags_(tags), dictionaryID_(std::move(dictionaryID)) {}

    // Such as <div class="font_00010301_5">.
    QString opener(const char* tag, const QString& classSuffix) const;
    QString opener(const char* tag, int classNumber) const { return opener(tag, QString::number(classNumber)); }

    QString AnalyzeInlineText(std::string_view run, TagRunFormat format) const;
    QString AnalyzePhoneticText(std::string_view run, TagRunFormat format, MarkType label) const;

private:
    struct Code;
    struct RunState;

    std::optional<Code> codeAt(std::string_view rest, TagRunFormat format, RunState& state) const;
    std::optional<Code> nestedMarkAt(std::string_view rest, RunState& state) const;

    const TagFile& tags_;
    QString dictionaryID_;
};

}  // namespace pg::quillon
