/*
 * Turns a region's separate lines into running text by appending to each what joins it to the
 * next. Outside CJK, pieces of one row are first merged into one line; then the line ends are
 * judged, revised for lists and tables in CJK text, and written out.
 */
#include "ocr/engine/page/line_joiner.h"

#include "ocr/engine/page/text_flow.h"

namespace pg::ocr {
namespace {

using joining::LineEnd;

bool are_pieces_of_one_line(const PageLine& a, const PageLine& b) {
    // A single character over one and a half times as high as the next piece's first is a drop
    // capital and stays apart: 60 beside 39 does, 60 beside 40 does not.
    const bool drop_capital = a.chars.size() == 1 && 15 * b.chars.front().box.height() < 10 * a.box.height();
    return joining::stand_side_by_side(a.box, b.box) && !drop_capital;
}

std::vector<PageLine> join_pieces(const std::vector<PageLine>& pieces) {
    std::vector<PageLine> lines{pieces.front()};
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        const PageLine& piece = pieces[i];
        if (!are_pieces_of_one_line(pieces[i - 1], piece)) {
            lines.push_back(piece);
            continue;
        }
        PageLine& line = lines.back();
        // The added space gets a box that fills the gap between the pieces.
        const LineBox before = line.chars.back().box, after = piece.chars.front().box, both = united(before, after);
        line.chars.push_back({{before.right, both.top, after.left, both.bottom}, u" "});
        line.chars.insert(line.chars.end(), piece.chars.begin(), piece.chars.end());
        line.box = united(line.box, piece.box);
    }
    return lines;
}

void write_ending(PageLine& line, LineEnd ending) {
    const LineBox corner{line.box.right, line.box.bottom, line.box.right, line.box.bottom};
    switch (ending) {
        case LineEnd::RunsOn: break;
        // This ending is given only to a line whose last character is a hyphen, so that is what
        // goes.
        case LineEnd::Hyphenated: line.chars.pop_back(); break;
        case LineEnd::Space: line.chars.push_back({corner, u" "}); break;
        case LineEnd::Paragraph:
        case LineEnd::ShortLine: line.chars.push_back({corner, u"\n"}); break;
    }
}

}  // namespace

void join_lines(std::vector<PageLine>& lines, Language language) {
    if (lines.empty()) return;
    if (!is_cjk(language)) lines = join_pieces(lines);

    // The flow refers to the lines through `source`, so it is built after the pieces are joined,
    // and the vector must not change size while it is in use.
    joining::TextFlow flow(lines, language);
    mark_line_ends(flow);
    if (is_cjk(language)) mark_lists_and_tables(flow);
    for (const joining::FlowLine& line : flow.lines) write_ending(*line.source, line.mark);
}

}  // namespace pg::ocr
