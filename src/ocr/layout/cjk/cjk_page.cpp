/*
 * Provides the tools that the CJK passes share: merging the characters of two lines, measuring
 * character and line heights, and sorting children by their place on the page. They change the
 * tree in place, and merging relies on characters that are listed by left edge.
 */
#include "ocr/layout/cjk/cjk_page.h"

#include <array>
#include <utility>

#include "ocr/layout/layout_tree.h"

namespace pg::ocr::layout {
namespace {

constexpr int kLeastLineHeight = 24;

int reference_width(const LayoutNode& block) {
    int width = -1;
    int characters = -1;
    for (const LayoutNode& line : children(block)) {
        // A line takes over if it is at least as wide and has at least half the characters, so
        // after a line of 40 a wider picture of one component is passed over.
        if (line.box.width() < width || 2 * childCount(line) < characters) continue;
        width = line.box.width();
        characters = childCount(line);
    }
    return width;
}

}  // namespace

std::vector<LayoutNode*> child_list(LayoutNode& node) {
    std::vector<LayoutNode*> list;
    for (LayoutNode& child : children(node)) list.push_back(&child);
    return list;
}

void mergeOverlappingNeighbours(NodePool& pool, LayoutNode& line) {
    for (LayoutNode& character : children(line)) {
        LayoutNode* next = character.next;
        if (!next || next->box.left >= character.box.right) continue;
        // The union goes into the next character, so a chain collapses in one walk: 0-10, 8-20 and
        // 18-30 end as 0-30.
        next->box = united(next->box, character.box);
        pool.freeChar(&character);
    }
}

void merge_line(NodePool& pool, LayoutNode& from, LayoutNode& into) {
    mergeChildrenByLeft(from, into);
    mergeOverlappingNeighbours(pool, into);
    pool.freeLine(&from);
    fitBoxToChildren(into);
}

void renew_char_size(LayoutNode& line) {
    line.charSize = typicalChildHeight(line);
}

void renew_char_sizes(const CjkPage& page) {
    for (LayoutNode& line : page.lines()) renew_char_size(line);
}

int meanCharHeight(const LayoutNode& line) {
    return line.firstChild ? NodePool::meanChildSize(&line).height : 0;
}

int typicalLineHeight(const LayoutNode& block) {
    constexpr int kBins = 100;
    std::array<int, kBins> counts{};
    std::array<int, kBins> sums{};
    const int least_width = reference_width(block) / 4;
    for (const LayoutNode& line : children(block)) {
        const int bin = line.box.height() / 3;
        if (bin >= kBins || line.box.width() < least_width) continue;
        ++counts[bin];
        sums[bin] += line.box.height();
    }

    int mode = 0;
    int runner_up = 0;
    // Ties go to the taller bin, and the runner-up is the mode displaced last, not the second
    // commonest height.
    for (int bin = 0; bin < kBins; ++bin)
        if (counts[bin] >= counts[mode]) runner_up = std::exchange(mode, bin);
    // A lone or far-off mode is rather a headline.
    if (mode - runner_up > 6 || counts[mode] == 1) {
        // With ten lines in bin 10 and ten in bin 20, the mode is 20 and over 6 bins away, so the
        // equal runner-up, bin 10, is chosen.
        int chosen = counts[runner_up] == 1 || counts[runner_up] == counts[mode] ? runner_up : mode;
        for (int bin = 1; counts[runner_up] == 1 && bin < mode - 1; ++bin)
            if (counts[bin - 1] == 1 && counts[bin] == 1) chosen = bin;
        mode = chosen;
    }
    // An empty block has a sum of 0, so the floor of 24 is the answer.
    return std::max(kLeastLineHeight, sums[mode] / std::max(counts[mode], 1));
}

void sortChildrenByBottom(LayoutNode& node, int page_height) {
    std::vector<LayoutNode*> sorted = child_list(node);
    std::ranges::stable_sort(sorted, {}, [&](const LayoutNode* child) { return page_box(*child, page_height).bottom; });
    // Each child goes to the front, so walking backwards leaves the list in sorted order.
    for (auto child = sorted.rbegin(); child != sorted.rend(); ++child)
        NodePool::relink(*child, &node, nullptr, node.firstChild);
}

}  // namespace pg::ocr::layout
