#pragma once

#include "dictionary/offline/quillon/tag_file.h"

namespace pg::quillon {

// Makes one HTML table of an entry's table lines, from the templates of the tag file. A cell of a template such as
//
//     <td class="price"><var:field Name="2" Format="T"></var:field></td>
//
// takes the line's field of that number, as text ("T") or as the name of a picture ("I").
class TableRows {
public:
    enum class Templates {
        Row,     // a template is the table's start and one row
        Header,  // a template is a whole table: a row of headings, one row, and an end of 16 bytes
    };

    TableRows(const TagFile& tags, Templates templates) : tags_(tags), templates_(templates) {}

    // `content` holds fields separated by "||". The first row brings the start of the table with it. A row without a
    // usable template shows nothing.
    QString row(const TagMark& mark, std::string_view content, bool isLastLine);

private:
    const TagFile& tags_;
    Templates templates_;
    std::optional<std::size_t> rowStart_;  // in the template; known once the table is open
};

}  // namespace pg::quillon
