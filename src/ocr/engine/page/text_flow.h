#pragma once

#include <cstdlib>

#include "ocr/core/language.h"
#include "ocr/engine/results.h"

namespace pg::ocr::joining {

// How a line leads on to the next.
enum class LineEnd {
    RunsOn,
    Hyphenated,
    Space,
    Paragraph,
    ShortLine,  // ends a paragraph too, but may be an item of a list
};

// A line, measured along the direction of its text: from left to right, or from top to bottom.
struct FlowLine {
    PageLine* source = nullptr;
    bool vertical = false;
    int start = 0;
    int end = 0;
    int size = 0;  // of its characters
    int gap = -1;  // to the next line; -1 when that does not follow it
    bool has_cjk = false;
    bool has_latin = false;
    bool mostly_capitals = false;
    LineEnd mark = LineEnd::RunsOn;

    const LineBox& box() const { return source->box; }
    int length() const { return end - start + 1; }
    int count() const { return static_cast<int>(source->chars.size()); }
    // 0 outside the line.
    char16_t code(int i) const { return i >= 0 && i < count() ? source->chars[i].code() : u'\0'; }
    char16_t last_code() const { return code(count() - 1); }
    int start_of(int i) const { return vertical ? source->chars[i].box.top : source->chars[i].box.left; }
    // Whether two places lie within half of one of its characters.
    bool lines_up(int a, int b) const { return std::abs(a - b) < size / 2; }
};

// The lines of a region with their measures. It points into the lines that it was made from.
struct TextFlow {
    TextFlow(std::vector<PageLine>& page_lines, Language text_language);

    int count() const { return static_cast<int>(lines.size()); }
    // Whether the gap after line i is that of a paragraph's lines, for characters of that size.
    bool is_close(int i, int size) const { return lines[i].gap <= gap_threshold || 10 * lines[i].gap <= 6 * size; }
    bool is_far(int i, int size) const { return !is_close(i, size) || lines[i].gap > 3 * size; }

    Language language;
    bool vertical = false;
    std::vector<FlowLine> lines;
    int gap_threshold = 0;
    int furthest_end = 0;
};

// B starts after A ends, and they share more than half of the smaller height.
bool stand_side_by_side(const LineBox& a, const LineBox& b);

// The same box seen with columns as lines: the first column at the top, and its text running to the right.
constexpr LineBox column_as_line(const LineBox& box) {
    return {box.top, -box.right, box.bottom, -box.left};
}

// Sets every line's mark from how it stands to the next.
void mark_line_ends(TextFlow& flow);

// Ends every line of what looks like a list or a table.
void mark_lists_and_tables(TextFlow& flow);

}  // namespace pg::ocr::joining
