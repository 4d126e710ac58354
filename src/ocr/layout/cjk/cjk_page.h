#pragma once

#include <array>
#include <vector>

#include "ocr/core/dib_image.h"
#include "ocr/core/labelling_cache.h"
#include "ocr/core/node_pool.h"
#include "ocr/layout/layout_geometry.h"

// The passes of the CJK layout, for its own sources; others call run_cjk_layout (cjk_layout.h).
//
// Chinese, Japanese and Korean print has no spaces between words, and a page may set its text in rows, in columns,
// or in both. So the layout starts from single characters rather than from rows: every component of the page is a
// character; the strokes that belong to one character are joined; each character then takes the direction of the
// neighbours it is set closest to, and lines grow along that direction. The merging passes after that are generous,
// joining crossing, contained, aligned and broken lines and lines across narrow gaps, and the splitting passes cut
// apart again what they joined across a column gap. Last, each line's character boxes are put right for the
// recogniser.
//
// The passes work on the layout tree itself, which has one block throughout. Vertical lines are held in the vertical
// frame, so every line runs from left to right, and its characters are listed by left edge. A line whose charSize has
// been set to 0 is left out of the merging passes.
namespace pg::ocr::layout {

// Measured only when the direction of the text has to be found; otherwise all 0.
struct CjkSizeEstimate {
    int width = 0;
    int height = 0;
    int tallest = 0;

    int size() const { return std::max(width, height); }
};

struct CjkPage {
    NodePool& pool;
    LayoutNode& block;
    int width;
    int height;
    bool mixed_directions = false;  // horizontal and vertical lines may both occur

    // The page as a line of the given direction sees it.
    int frame_width(bool vertical) const { return vertical ? height : width; }
    int frame_height(bool vertical) const { return vertical ? width : height; }
    // A camera band is too small for rules about pictures and page frames.
    bool is_whole_page() const { return width >= 640 && height >= 200; }

    Siblings<LayoutNode> lines() const { return children(block); }
};

constexpr int longer_side(const LayoutRect& box) {
    return std::max(box.width(), box.height());
}
constexpr int shorter_side(const LayoutRect& box) {
    return std::min(box.width(), box.height());
}
constexpr int centre_x(const LayoutRect& box) {
    return (box.left + box.right) / 2;
}
constexpr int centre_y(const LayoutRect& box) {
    return (box.top + box.bottom) / 2;
}

// Whether the larger of the two is at most `tenths` tenths of the smaller.
constexpr bool within_ratio(int a, int b, int tenths) {
    return 10 * std::max(a, b) <= tenths * std::min(a, b);
}

inline bool has_one_char(const LayoutNode& line) {
    return line.firstChild && !line.firstChild->next;
}
inline bool has_at_most(const LayoutNode& line, int characters) {
    const LayoutNode* beyond = line.firstChild;
    for (int i = 0; i < characters && beyond; ++i) beyond = beyond->next;
    return beyond == nullptr;
}

std::vector<LayoutNode*> child_list(LayoutNode& node);

// Makes one character of each two neighbours that overlap by more than a column.
void mergeOverlappingNeighbours(NodePool& pool, LayoutNode& line);

// Moves the characters of `from` into `into`, frees `from`, and fits the box of `into`.
void merge_line(NodePool& pool, LayoutNode& from, LayoutNode& into);

void renew_char_size(LayoutNode& line);
void renew_char_sizes(const CjkPage& page);

int meanCharHeight(const LayoutNode& line);

// The commonest height of the longer lines; at least 24.
int typicalLineHeight(const LayoutNode& block);

// Stable, lowest first, by the children's boxes on the page.
void sortChildrenByBottom(LayoutNode& node, int page_height);

// ---- The raw material: one line that holds every component of the page as a character

// Adds the block and that line, without the specks, rules and blots. The characters are in the order of their
// bottom edges, each tagged with its pixel count.
LayoutNode& extractComponents(const DibImage& binary, NodePool& pool, bool rule_mode, LabellingCache* labellings);

// Frees the lines under 10 pixels, and the characters of one pixel, in either direction.
void dropTinyNodes(const CjkPage& page);

// Frees the characters that cover much of a large page.
void dropHugeComponents(const CjkPage& page, LayoutNode& line, bool vertical_frame);

// Makes one character of overlapping components of comparable size.
void mergeOverlappingChars(NodePool& pool, LayoutNode& line);

// ---- Whole characters, each with its direction
//
// Before characters can tell their direction from their neighbours, they must be whole: the strokes of many are not
// connected. `line` is the one line that holds all components.

// The commonest width and height. Also puts the components in the order of their bottom edges.
CjkSizeEstimate estimateCharSize(const CjkPage& page, LayoutNode& line);

// Joins pieces that together have the typical shape, and pieces that lie in one another. May raise estimate.tallest.
void join_character_pieces(NodePool& pool, LayoutNode& line, CjkSizeEstimate& estimate);

inline constexpr int kNoGap = 999;

struct Neighbour {
    LayoutNode* node = nullptr;
    int gap = kNoGap;  // 1 when adjacent
};

struct Neighbours {
    Neighbour below, above, left, right;

    std::array<Neighbour, 4> all() const { return {below, above, left, right}; }
    const Neighbour& nearer_vertical() const { return above.gap < below.gap ? above : below; }
    const Neighbour& nearer_horizontal() const { return right.gap < left.gap ? right : left; }
};

// A strict search around a very large character passes over those of less than half its size.
enum class Search { Any, Strict };

// The nearest sibling that faces `character` on each side. The siblings must be in the order of their bottom edges.
Neighbours findNearestNeighbours(const LayoutNode& character, const CjkSizeEstimate& estimate, Search search);

// Sets `vertical` on each character of `line`, which holds all of the page's in the order of their bottom edges.
// Text is set closer along a line than across it; then each character's surroundings vote on it. No box is turned.
void decide_char_directions(const CjkPage& page, LayoutNode& line, const CjkSizeEstimate& estimate);

// ---- Lines grown from the characters

// Grows lines from left to right out of the characters of `heap`, each of one direction, and frees `heap`.
// The lines are left sorted from the top down.
void buildLines(const CjkPage& page, LayoutNode& heap);

// Frees the lines that are one component as wide or as high as the page.
void dropPageFrameLines(const CjkPage& page);

// A lone component that is long across its line is a line of the other direction.
void flipTallSingles(const CjkPage& page, const CjkSizeEstimate& estimate);

// ---- Merging lines that belong together

// The links that one sweep over the lines makes between those that belong together. A line has one link at most, so a
// later one replaces an earlier one. Numbers the lines in their tags.
class LineLinks {
public:
    explicit LineLinks(std::vector<LayoutNode*> lines);
    explicit LineLinks(const CjkPage& page) : LineLinks(child_list(page.block)) {}

    const std::vector<LayoutNode*>& lines() const { return lines_; }

    // Ignored when it would close a circle.
    void link(const LayoutNode& line, const LayoutNode& to);
    // Links them all to the one that comes first in the list.
    void link_together(const std::vector<const LayoutNode*>& lines);
    bool is_linked(const LayoutNode& line) const { return links_[line.tag] != kNone; }

    // The groups of two lines or more, each in list order.
    std::vector<std::vector<LayoutNode*>> groups() const;

    // Merges each group into its first line; false when there is none.
    bool merge_groups(NodePool& pool) const;

private:
    static constexpr int kNone = -1;

    std::vector<LayoutNode*> lines_;
    std::vector<int> links_;
};

// Merges lines that continue one another in the same rows. A line that crosses two stacked lines, as a headline's
// character beside body text does, is joined to neither. `line_size` is the page's usual line height.
void mergeCrossingLines(const CjkPage& page, int line_size);

// Merges short lines that lie within the box of a longer one, on its course.
void mergeContainedLines(const CjkPage& page);

// Merges short lines that lie on the course of a longer one, just before or behind it. Answers whether there were any.
bool chainAlignedLines(const CjkPage& page);

// Merges of the smallest lines (punctuation, small kana, and parts of characters) follow. Those that answer say
// whether they merged anything.

// The one of `lines` that `fragment` lies in or beside; null when there is none, or when it is no fragment.
LayoutNode* findFragmentPartner(const LayoutNode& fragment, const std::vector<LayoutNode*>& lines);

bool joinFragments(const CjkPage& page);

// For short lines that are the upper and the lower halves of the same characters.
bool pairShortLines(const CjkPage& page);

// For one or two small characters well inside a line's box.
void absorbSmallLines(const CjkPage& page);

// For the strokes of the numerals two and three, when a picture has too little text to show the size of a character.
bool stackStrokeLines(const CjkPage& page);

// The columns between two lines side by side, from the last of one to the first of the other.
struct Gap {
    int left, right;

    static Gap between(const LayoutRect& a, const LayoutRect& b) {
        return {std::min(a.right, b.right), std::max(a.left, b.left)};
    }
    int width() const { return right - left; }
    int part_within(int from, int to) const { return std::min(right, to) - std::max(left, from); }
};

// Whether two lines stand side by side, not too far apart, with their facing characters in the same rows.
// Sets the charSize of `b` to 0 when it is far too low for its line.
bool facingCharsAlign(const LayoutNode& a, LayoutNode& b);

// Whether two lines side by side have characters of one size, and enough rows in common, to be one line of text.
bool are_alike_in_row(const LayoutNode& a, const LayoutNode& b);

// Whether `line` runs past the gap, with characters like those of the two lines whose charSizes sum to `size_sum`.
bool lineSpansGap(const LayoutNode& line, const Gap& gap, int size_sum);

// Joins lines across a gap that is narrow, or that the text of the line above or below shows to be no column gap.
void joinAcrossGaps(const CjkPage& page);

// ---- Lines of the other direction

// Takes a line into the frame of the given direction, with its characters sorted anew.
void turn_line(LayoutNode& line, bool vertical, int page_height);

// The node's box as a line of the given direction would see it.
LayoutRect box_in_frame(const LayoutNode& node, bool vertical, int page_height);

// Short lines that follow one another along a long line become one line of its direction. `size` and `vertical_size`
// are the character sizes of the page and of its vertical text. Answers whether any were merged.
bool reorient_short_lines(const CjkPage& page, int size, int vertical_size);

// A character with few neighbours may have chosen the wrong direction. Turns short lines to the direction of their
// surroundings and merges them there. Answers whether anything changed.
bool repairMixedDirections(const CjkPage& page, const CjkSizeEstimate& estimate);

// ---- Cutting apart what joined two columns
//
// The merging passes are generous, and may have joined the lines of two columns. These cut them apart again.

// Cuts `line` at its widest space at or in `gap` that is at least `least_tenths` tenths of a pixel wide. Answers the
// new line, which follows it in the list and holds the right-hand part; null when there is no such space.
LayoutNode* splitLineAtGap(NodePool& pool, LayoutNode& line, const Gap& gap, int least_tenths);

// Carries a gap that two lines leave between them into the lines above and below.
void splitAcrossColumnGaps(const CjkPage& page);

// Cuts off what reaches into the picture from a neighbouring column, at columns that most lines leave empty.
void splitAtGutters(const CjkPage& page);

// Where a stack of long lines has a common left or right edge, cuts the few lines that stick out beyond it: they have
// been joined to the text of the next column.
void splitColumnsByEdges(const CjkPage& page);

// ---- The character boxes of a finished line, put right for the recogniser

// Makes one box of the pieces that stand over one another, and sorts the line.
void mergeColumnRuns(NodePool& pool, LayoutNode& line);

// Cuts boxes that hold touching characters where the ink thins out or changes height. Horizontal lines only.
void splitWideChars(NodePool& pool, LayoutNode& line, const DibImage& binary);

}  // namespace pg::ocr::layout
