/*
 * Cuts a section of an entry into lines and renders each by the mark that opens it. The
 * constructor scans the whole text for repeated "~B" and "~A" first, because the choice of table
 * templates and the grouping of headwords must be settled before the first line is written.
 * AnalyzeDictData then takes one line after another off the front, and line sends it to a block,
 * to inline or phonetic text, or to the table. One analyser serves the whole section, since the
 * table and the headings remember what they have already shown.
 */
#include "dictionary/offline/quillon/line_renderer.h"

#include "dictionary/offline/quillon/entry_reader.h"

namespace pg::quillon {
namespace {

constexpr std::size_t kNowhere = std::string_view::npos;

// The code page of a line is not known before its mark is. Any byte above ASCII may lead a character whose trail byte
// looks like "~"; none leads a line end.
std::size_t findMark(std::string_view text, std::string_view mark, std::size_t from = 0) {
    // Stopping one byte short of the end means that a mark that is found has its letter behind it,
    // which AnalyzeDictData reads unchecked. In Big5 the pair 0xA1 0x7E is stepped over as one
    // character, though its second byte is "~".
    for (std::size_t at = from; at + 1 < text.size(); ++at) {
        if (text.substr(at).starts_with(mark)) return at;
        if (static_cast<unsigned char>(text[at]) >= 0x80 && text[at + 1] != '\r' && text[at + 1] != '\n') ++at;
    }
    return kNowhere;
}

bool occursTwice(std::string_view text, std::string_view mark) {
    const std::size_t first = findMark(text, mark);
    return first != kNowhere && findMark(text, mark, first + mark.size()) != kNowhere;
}

}  // namespace

CDictAnalyse::CDictAnalyse(std::string_view text, const TagFile& tags, const QString& dictionaryID)
    : tags_(tags),
      inlineText_(tags, dictionaryID),
      table_(tags, occursTwice(text, "~B") ? TableRows::Templates::Header : TableRows::Templates::Row),
      hasSeveralHeadwords_(occursTwice(text, "~A")) {}

QString CDictAnalyse::AnalyzeDictData(std::string_view text, const TagFile& tags, const QString& dictionaryID) {
    CDictAnalyse analyser(text, tags, dictionaryID);
    QString html;
    for (std::size_t at = findMark(text, "~"); at != kNowhere; at = findMark(text, "~")) {
        const char letter = text[at + 1];
        text.remove_prefix(at + 2);
        // The content keeps its line end and any blank lines after it: "~Aword\r\n~B" gives
        // "word\r\n", and the text left over begins with "~B". The test for the end mark below
        // needs exactly that. Without a line end, the content is all that is left.
        const std::string_view content = text.substr(0, text.find_first_not_of(kLineEnd, text.find_first_of(kLineEnd)));
        text.remove_prefix(content.size());

        // Marks may share a letter. One that returns nothing leaves the line to the next with that
        // letter, while an empty string counts as shown and ends the search.
        for (const TagMark& mark : tags.marks) {
            if (mark.letter != letter) continue;
            if (mark.kind == MarkKind::EndOfEntry || letter == '!') return html;
            if (const auto shown = analyser.line(mark, content, text.starts_with(kEndMark))) {
                html += *shown;
                break;
            }
        }
    }
    return html;
}

std::optional<QString> CDictAnalyse::line(const TagMark& mark, std::string_view content, bool isLast) {
    switch (mark.kind) {
        case MarkKind::Block:
        case MarkKind::LatinBlock: return block(mark, content);
        case MarkKind::Phonetic:
            return inlineText_.opener("div", mark.styleIndex) +
                   inlineText_.AnalyzePhoneticText(content, mark.runFormat(), mark.type) + "</div>";
        case MarkKind::Plain:
            return inlineText_.opener("div", mark.styleIndex) +
                   inlineText_.AnalyzeInlineText(content, mark.runFormat()) + "</div>";
        case MarkKind::TableRow: return table_.row(mark, content, isLast);
        default: return std::nullopt;
    }
}

std::optional<QString> CDictAnalyse::block(const TagMark& mark, std::string_view content) {
    const QString text = inlineText_.AnalyzeInlineText(content, mark.runFormat());
    const QString division = inlineText_.opener("div", mark.classNumber) + text + "</div>";
    switch (mark.type) {
        case MarkType::Line: return division + "\r\n";
        case MarkType::DropDown:
        case MarkType::SecondDropDown:
            // The identifier travels in the tag argument, because opener puts the class right
            // behind it.
            return inlineText_.opener("div  id=\"dropdownid\"", mark.classNumber) + text + "</div>";
        // With tables the headword is hidden by an empty string; returning nothing would let
        // another mark of the same letter show the line.
        case MarkType::Headword: return tags_.hasTables ? QString() : heading(division);
        case MarkType::FirstBlock:
        case MarkType::SecondBlock:
        case MarkType::ThirdBlock: return division;
        case MarkType::Bare: return text;
        default: return std::nullopt;
    }
}

// Each headword opens a group. The view runs no scripts, so every group is shown and there is no button to fold them.
QString CDictAnalyse::heading(const QString& headword) {
    // The exchange yields false for the first headword only. That one is written out and opens a
    // "div"; when there are several, each later one closes the "div" before it and opens its own,
    // without repeating the headword.
    if (std::exchange(hasShownHeading_, true) && hasSeveralHeadwords_)
        return "</div>\r\n<div class=\"group\" style=\"display:block;\">";
    return headword + "<div><img src=\"images/line.png\"/></div>" +
           QString("\r\n<div class=\"%1\" style=\"display:block;\">").arg(hasSeveralHeadwords_ ? "simple" : "group");
}

}  // namespace pg::quillon
