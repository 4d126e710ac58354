/*
 * Builds a table by copying a template from the tag file and putting a line's fields into its
 * cells. The first call of row writes what stands before the repeated row and keeps that row's
 * position in rowStart_; later calls write the row alone, and the last line adds the end of the
 * table. filledRow goes through the template cell by cell, and fieldHTML makes the text or picture
 * for one of them. All positions are in undecoded bytes, and piece decodes what is copied.
 */
#include "dictionary/offline/quillon/table_rows.h"

#include <QStringList>
#include <charconv>

#include "dictionary/offline/quillon/entry_reader.h"
#include "dictionary/offline/quillon/inline_text.h"

namespace pg::quillon {
namespace {

using Templates = TableRows::Templates;

constexpr std::size_t kNowhere = std::string_view::npos;
constexpr std::string_view kCellEnd = "</td>";
constexpr std::string_view kRowEnd = "</tr>";

// Templates are laid out with white space of fixed lengths, which these strides from the start of an end tag pass.
constexpr std::size_t kShortStride = 6;
// The end tag of a cell is five bytes long, so the short stride passes one byte of white space and
// this one six.
constexpr std::size_t kLongStride = 11;
constexpr std::size_t kTableEndLength = 16;

// A piece of a template; positions beyond its end are its end.
QString piece(std::string_view text, std::size_t from, std::size_t to = kNowhere) {
    // Clamping here lets callers add strides to a position without checking the length. An empty
    // or reversed range gives an empty string.
    to = std::min(to, text.size());
    return from < to ? convertedText(text.substr(from, to - from), LegacyEncoding::ShiftJIS) : QString();
}

// The byte in front of a tag is white space, and is left out.
QString pieceBefore(std::string_view text, std::size_t tag) {
    return tag > 0 ? piece(text, 0, tag - 1) : QString();
}

QStringList fieldsOf(std::string_view content, TagRunFormat format) {
    content = content.substr(0, content.find_first_of(kLineEnd));
    QStringList fields;
    // "a||||c" gives "a", an empty field and "c", whereas "a||" gives only "a", because nothing is
    // left after the separator. The last field ends where the content does.
    for (std::size_t start = 0; start < content.size();) {
        const std::size_t end =
            std::min(format.find(content, "||", start > 0 ? start : format.widthOf(content[0])), content.size());
        fields.append(decodeText(content.substr(start, end - start), format.encoding));
        start = end + 2;
    }
    return fields;
}

// `cell` runs from "<td" to just before "</td>", and has "Format" at `format`.
QString fieldHTML(std::string_view cell, std::size_t format, const QStringList& fields) {
    constexpr std::string_view kName = "Name=\"";
    // Without a "Name" in front of "Format" the number stays 0. Fields count from 0, so number 2
    // of "a||b||c" is "c"; a number past the last field gives an empty string.
    unsigned number = 0;
    if (const std::size_t name = cell.find(kName); name < format)
        std::from_chars(cell.data() + name + kName.size(), cell.data() + cell.size(), number);
    const QString field = fields.value(number);

    const std::string_view attributes = cell.substr(format);
    const std::string_view value = attributes.substr(std::min(attributes.size(), std::size("Format=\"") - 1));
    if (value.starts_with('T')) return withoutMarkup(field);
    if (!value.starts_with('I') || field.isEmpty()) return {};

    constexpr std::string_view kStyle = "Style=";
    const QString picture = "<img src=\"" + field.toHtmlEscaped();
    const std::size_t tagEnd = attributes.find("><");
    const std::size_t style = attributes.find(kStyle);
    // npos is the largest value, so the second test also covers a cell without "Style". Otherwise
    // the style is copied along with the bracket that closes the tag.
    if (tagEnd == kNowhere || style > tagEnd) return picture + "\">";
    return picture + "\" " + piece(attributes, style + kStyle.size(), tagEnd + 1);
}

QString filledRow(std::string_view rest, const QStringList& fields, Templates templates) {
    const bool isRowTemplate = templates == Templates::Row;
    QString html;
    for (;;) {
        const std::size_t start = rest.find("<td");
        // When no complete cell is left, the remainder of the row is copied as it stands.
        if (start == kNowhere || rest.find(kCellEnd, start) == kNowhere) return html + piece(rest, 0);
        html += pieceBefore(rest, start);
        rest.remove_prefix(start);

        const std::size_t end = rest.find(kCellEnd);
        const std::string_view cell = rest.substr(0, end);
        const std::size_t format = cell.find("Format");
        const std::size_t variable = cell.find("><var:");
        const std::size_t stride = isRowTemplate && format != kNowhere ? kLongStride : kShortStride;
        if (format == kNowhere) {
            html += piece(rest, 0, end + kCellEnd.size());
        } else if (variable != kNowhere) {
            // The copy runs up to the bracket in front of the variable, and the field takes the
            // place of the variable's opening tag. What follows is copied from the variable's
            // closing tag on.
            html += piece(cell, 0, variable + 1) + fieldHTML(cell, format, fields);
            const std::string_view variableEnd = isRowTemplate ? "></" : "\"></";
            if (const std::size_t at = rest.find(variableEnd, variable); at < end)
                html += piece(rest, at + variableEnd.size() - 2, end + (isRowTemplate ? kLongStride : kCellEnd.size()));
        }
        // The stride may reach past the end of the last cell, hence the limit. It is above zero,
        // so each turn shortens `rest` and the loop ends.
        rest.remove_prefix(std::min(rest.size(), end + stride));
    }
}

}  // namespace

QString TableRows::row(const TagMark& mark, std::string_view content, bool isLastLine) {
    const bool usesHeaders = templates_ == Templates::Header;
    const auto& choices = usesHeaders ? tags_.headerTemplates : tags_.rowTemplates;
    const std::size_t choice = usesHeaders ? mark.styleIndex : mark.classNumber;
    if (choice >= choices.size()) return {};
    const std::string_view whole = choices[choice];

    QString html;
    if (!rowStart_) {
        // With headings, the repeated row begins behind the end of the heading row. Otherwise it
        // begins at its own "tr" tag, which is then repeated with every line.
        const std::size_t at = whole.find(usesHeaders ? kRowEnd : "<tr>");
        if (at == kNowhere) return {};
        html = usesHeaders ? piece(whole, 0, at + kRowEnd.size()) : pieceBefore(whole, at);
        rowStart_ = usesHeaders ? at + kShortStride : at;
    }

    const std::size_t rowEnd = whole.size() - (usesHeaders ? std::min(whole.size(), kTableEndLength) : 0);
    // rowStart_ was measured in the first line's template. A later line may choose a shorter one,
    // so the position is limited to what this template has.
    const std::string_view cells = whole.substr(0, rowEnd).substr(std::min(*rowStart_, rowEnd));
    html += filledRow(cells, fieldsOf(content, {mark.charset}), templates_);
    return isLastLine ? html + piece(whole, rowEnd) : html;
}

}  // namespace pg::quillon
