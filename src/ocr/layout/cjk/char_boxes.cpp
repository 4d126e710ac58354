/*
 * Corrects character boxes in two opposite ways, both working on columns of the line.
 * mergeColumnRuns marks the columns that the pieces cover and makes one box of each unbroken run.
 * splitWideChars compares each box with the mean width of the line and cuts the wide ones where
 * the ink profile shows a seam. The split looks at the gaps to the previous and next character, so
 * it needs the characters in left-to-right order, as the merge leaves them.
 */
#include "ocr/layout/cjk/cjk_page.h"

#include <cstdlib>

#include "ocr/core/image_ops.h"

namespace pg::ocr::layout {
namespace {

// For each column, the rows from its lowest ink to its highest; the whole height for a column without ink.
std::vector<int> inkExtentProfile(const DibImage& binary, const LayoutRect& box) {
    std::vector<int> extents;
    for (int x = box.left; x <= box.right; ++x) {
        int bottom = box.bottom;
        while (bottom <= box.top && !binary.is_ink(x, bottom)) ++bottom;
        int top = box.top;
        while (top > bottom && !binary.is_ink(x, top)) --top;
        // Counting a blank column as full height keeps it from being marked as thin, and makes a
        // jump where it meets low ink.
        extents.push_back(bottom > box.top ? box.height() : top - bottom + 1);
    }
    return extents;
}

// Columns counted from the box's left edge.
std::vector<int> find_cuts(const DibImage& binary, const LayoutRect& box, int piece_width) {
    const std::vector<int> ink = projection_profile(binary, box, Profile::PerColumn);
    const std::vector<int> extent = inkExtentProfile(binary, box);

    enum class Mark { None, Thin, Cut };
    std::vector<Mark> marks(box.width(), Mark::None);
    const int margin = std::max(1, 2 * piece_width / 3);
    // The margin of at least one column keeps x + 1 within the profiles. In a box 60 high,
    // neighbouring extents of 50 and 15 make a cut; a column with an extent of 12 and 10 inked
    // pixels is thin.
    for (int x = margin; x < box.width() - margin; ++x) {
        if (2 * std::abs(extent[x] - extent[x + 1]) > box.height())
            marks[x] = Mark::Cut;
        else if (3 * extent[x] < box.height() && 4 * ink[x] <= box.height() && 2 * (extent[x] - ink[x]) < ink[x])
            marks[x] = Mark::Thin;
    }
    for (int x = 0; x < box.width(); ++x) {
        if (marks[x] != Mark::Thin) continue;
        int weakest = x;
        // The run ends within the box because its last column is never marked. The run may include
        // cuts, and on equal ink its first column wins.
        for (; marks[x] != Mark::None; ++x)
            if (ink[x] < ink[weakest]) weakest = x;
        marks[weakest] = Mark::Cut;
    }

    // Of two cuts too close together, the one through less ink stays.
    std::vector<int> cuts;
    for (int x = 0; x < box.width(); ++x) {
        if (marks[x] != Mark::Cut) continue;
        const int last = cuts.empty() ? 0 : cuts.back();
        if (3 * (x - last) < 2 * piece_width) {
            if (ink[x] >= ink[last]) continue;
            if (!cuts.empty()) cuts.pop_back();
        }
        cuts.push_back(x);
    }
    return cuts;
}

// Each new piece goes in before the character, and the character itself keeps the last piece, so a
// caller walking the line goes on to the next one without meeting the new pieces.
void splitAtCuts(NodePool& pool, LayoutNode& character, const DibImage& binary, int piece_width) {
    const LayoutRect whole = character.box;
    LayoutRect piece = whole;
    for (const int cut : find_cuts(binary, whole, piece_width)) {
        piece.right = whole.left + cut;
        if (count_ink(binary, piece) > 0)
            pool.addChar(character.parent, character.prev, &character, trim_blank_margins(binary, piece));
        piece.left = piece.right;
    }
    piece.right = whole.right;
    character.box = trim_blank_margins(binary, piece);
}

int mean_char_width(const LayoutNode& line) {
    int sum = 0;
    int count = 0;
    for (const LayoutNode& character : children(line)) {
        // Boxes that may hold several characters would raise the mean and hide themselves.
        if (2 * character.box.width() >= 3 * character.box.height()) continue;
        sum += character.box.width();
        ++count;
    }
    return count > 0 ? sum / count : meanCharHeight(line);
}

// Characters can only have run together in text that is set tight.
bool is_set_tight(const LayoutNode& character) {
    const auto is_close = [&](int gap) { return character.box.span_x() >= 4 * gap; };
    return (character.prev && is_close(character.box.left - character.prev->box.right)) ||
           (character.next && is_close(character.next->box.left - character.box.right));
}

}  // namespace

void mergeColumnRuns(NodePool& pool, LayoutNode& line) {
    // Neighbours may overhang each other a little, so the outermost columns of a piece do not count.
    std::vector<bool> covered(line.box.width() + 1);
    for (const LayoutNode& piece : children(line)) {
        // Pieces spanning 10 to 30 and 27 to 50 cover 12 to 27 and from 29 on, so column 28 parts
        // them; were the second to start at 26, they would merge.
        const int overhang = piece.box.width() <= 5 ? 0 : 2;
        for (int x = piece.box.left + overhang; x < piece.box.right - overhang; ++x) covered[x - line.box.left] = true;
    }
    for (int x = 0; x < line.box.width(); ++x) {
        if (!covered[x]) continue;
        const int first = line.box.left + x;
        while (covered[x]) ++x;
        LayoutNode* whole = nullptr;
        for (LayoutNode& piece : children(line)) {
            if (centre_x(piece.box) < first || centre_x(piece.box) > line.box.left + x) continue;
            if (!whole) {
                // Even a piece that stands alone gets a new node, so pointers to the old
                // characters do not outlive the call. New nodes go to the front, which is why the
                // line is sorted at the end.
                whole = pool.addChar(&line, nullptr, line.firstChild, piece.box);
                whole->vertical = line.vertical;
            }
            whole->box = united(whole->box, piece.box);
            pool.freeChar(&piece);
        }
    }
    NodePool::sortChildrenByLeft(&line);
}

void splitWideChars(NodePool& pool, LayoutNode& line, const DibImage& binary) {
    if (line.vertical) return;
    const int mean_width = mean_char_width(line);
    for (LayoutNode& character : children(line)) {
        // Rounds to the nearest whole number: a width of 75 against a mean of 30 gives 3 pieces, a
        // width of 44 gives 1.
        const int pieces = (10 * character.box.width() / mean_width + 5) / 10;
        if (pieces > 1 && is_set_tight(character)) splitAtCuts(pool, character, binary, character.box.width() / pieces);
    }
}

}  // namespace pg::ocr::layout
